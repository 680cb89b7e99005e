" SPDX-License-Identifier: MIT
" Vim file-type plugin for the sources of vorik and halde: comments and the compiler.

if exists('b:did_ftplugin')
  finish
endif
let b:did_ftplugin = 1
let s:cpo_save = &cpo
set cpo&vim

" A comment line has '*' in column 1; the comment field needs no marker.
setlocal comments=:* commentstring=*\ %s
setlocal formatoptions-=t formatoptions+=croql

" :make assembles the buffer with vorik, or with halde for an MC6800 source.
if asm68#cpu() ==# '6800' && !exists('b:vorik_program')
  let b:vorik_program = 'halde'
endif
compiler vorik

let b:undo_ftplugin = 'setlocal comments< commentstring< formatoptions< makeprg< errorformat<'
      \ . ' | unlet! b:vorik_program b:current_compiler'
let &cpo = s:cpo_save
unlet s:cpo_save
