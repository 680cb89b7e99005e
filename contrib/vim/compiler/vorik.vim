" SPDX-License-Identifier: MIT
" Vim compiler file for the vorik cross assembler (MC6801/HD6301).
" Put it in ~/.vim/compiler/, then :compiler vorik and :make in a source buffer.
" Set g:vorik_program (or b:vorik_program) to 'halde' for MC6800 sources.

if exists('current_compiler')
  finish
endif
let current_compiler = 'vorik'

if exists(':CompilerSet') != 2
  command -nargs=* CompilerSet setlocal <args>
endif

let s:cpo_save = &cpo
set cpo&vim

" ASM68_DIAGNOSTICS=gnu makes the assembler also write each diagnostic to standard error as
" FILE:LINE: error: TEXT, with LINE counted as Vim counts it; everything else it prints
" (banner, console diagnostics, total) is dropped.
execute 'CompilerSet makeprg=env\ ASM68_DIAGNOSTICS=gnu\ '
      \ . escape(get(b:, 'vorik_program', get(g:, 'vorik_program', 'vorik')), ' \|"') . '\ %:S\ $*'
CompilerSet errorformat=%f:%l:\ %trror:\ %m,%-G%.%#

let &cpo = s:cpo_save
unlet s:cpo_save
