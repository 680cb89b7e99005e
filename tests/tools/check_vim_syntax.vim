" SPDX-License-Identifier: MIT
" Checks the asm68 Vim files in real Vim (batch mode): file-type detection, the file-type
" plugin, the syntax groups of every mnemonic form of both processors (from mnemonic_forms),
" and of the chosen tokens of syntax_tokens.tsv. Reads $FORMS, $EXAMPLES, $EDITORS, $WORK; writes the failures,
" one a line, to $WORK/failures and "done" to $WORK/finished.

let s:failures = []
function! s:Fail(text) abort
  call add(s:failures, a:text)
endfunction

" What a syntax group stands for: the words the Vim, VS Code and manual texts share.
function! s:Kind(line, col) abort
  let name = synIDattr(synID(a:line, a:col, 1), 'name')
  for [prefix, kind] in [['asm68CommentLine', 'comment'], ['asm68Comment', 'comment'],
        \ ['asm68Mnemonic', 'mnemonic'], ['asm68Directive', 'directive'],
        \ ['asm68Register', 'register'], ['asm68Index', 'index'], ['asm68Label', 'label'],
        \ ['asm68Number', 'number'], ['asm68Character', 'character'], ['asm68String', 'string'],
        \ ['asm68Immediate', 'immediate'], ['asm68Operator', 'operator'],
        \ ['asm68Location', 'location'], ['asm68Symbol', 'symbol']]
    if name =~# '^' . prefix
      return kind
    endif
  endfor
  return name ==# '' ? 'none' : 'other:' . name
endfunction

function! s:Expect(where, line, col, kind) abort
  let got = s:Kind(a:line, a:col)
  if got !=# a:kind
    call s:Fail(a:where . ' column ' . a:col . ': ' . got . ', expected ' . a:kind
          \ . ' in: ' . getline(a:line))
  endif
endfunction

" An error anywhere is a failure too, not an early end of the checks.
set hidden
try

" --- File-type detection and the file-type plugin.
let s:work = $WORK
call writefile(['; an x86 source', "\tmov ax, bx", "\tint 21h"], s:work . '/other.asm')
call writefile(['* asmsyntax=asm68', "\tNOP"], s:work . '/marked.asm')
let g:asm68_folders = [$EXAMPLES]
for [file, want] in [[s:work . '/other.asm', 'asm'], [s:work . '/marked.asm', 'asm68'],
      \ [$EXAMPLES . '/hello_serial.asm', 'asm68'], [$EXAMPLES . '/acia_hexdump.asm', 'asm68']]
  execute 'edit' fnameescape(file)
  if &filetype !=# want
    call s:Fail(fnamemodify(file, ':t') . ': file type ' . &filetype . ', expected ' . want)
  endif
endfor
" The ftplugin: comments, and the compiler with halde for the MC6800 example.
execute 'edit' fnameescape($EXAMPLES . '/acia_hexdump.asm')
if &l:comments !=# ':*' || &l:commentstring !=# '* %s'
  call s:Fail('comments ' . &l:comments . ', commentstring ' . &l:commentstring)
endif
if get(b:, 'current_compiler', '') !=# 'vorik' || &l:makeprg !~# '\<halde\>'
  call s:Fail('the MC6800 example makes with: ' . &l:makeprg)
endif
execute 'edit' fnameescape($EXAMPLES . '/hello_serial.asm')
if &l:makeprg !~# '\<vorik\>'
  call s:Fail('an MC6801 example makes with: ' . &l:makeprg)
endif

" --- Every form of each processor, on a line of its own: "\tFORM $10 x".
let s:forms = map(readfile($FORMS), 'split(v:val, "\t")')
for s:cpu in ['6800', '6801']
  enew!
  let b:asm68_cpu = s:cpu
  let s:rows = filter(copy(s:forms), 'v:val[0] ==# s:cpu')
  call setline(1, map(copy(s:rows), 'v:val[2] ==# "dirstr" ? "\t" . v:val[1] . " /A B/ x" : "\t" . v:val[1] . " $10 x"'))
  setlocal filetype=asm68
  let s:n = 0
  for [cpu, form, kind] in s:rows
    let s:n += 1
    let where = cpu . ' ' . form
    let operand = len(form) + 3
    let rest = len(getline(s:n))
    if kind ==# 'not'
      if form =~# ' '
        call s:Expect(where, s:n, 6, s:Kind(s:n, 6) ==# 'register' ? 'not a register' : s:Kind(s:n, 6))
      else
        let got = s:Kind(s:n, 2)
        if got ==# 'mnemonic' || got ==# 'directive'
          call s:Fail(where . ': shown as a ' . got . ' of this processor')
        endif
      endif
      continue
    endif
    call s:Expect(where, s:n, 2, kind =~# '^dir' ? 'directive' : 'mnemonic')
    if form =~# ' '
      call s:Expect(where, s:n, 6, 'register')
    endif
    let after = {'op': 'number', 'dir': 'number', 'noop': 'comment', 'dirnoop': 'comment',
          \ 'dirstr': 'string'}[kind]
    call s:Expect(where, s:n, operand, after)
    call s:Expect(where, s:n, rest, 'comment')
  endfor
endfor

" --- Chosen tokens of the examples and the editors' fixture, from syntax_tokens.tsv.
let s:tokens = map(filter(readfile($EDITORS . '/syntax_tokens.tsv'), 'v:val !~# "^#"'),
      \ 'split(v:val, "\t", 1)')
for [name, line, text, kind] in s:tokens
  let file = (filereadable($EDITORS . '/' . name . '.asm') ? $EDITORS : $EXAMPLES) . '/' . name . '.asm'
  if fnamemodify(bufname('%'), ':p') !=# fnamemodify(file, ':p')
    " A fresh buffer: a reloaded one may keep syntax states of the text before.
    execute 'silent! bwipeout!' fnameescape(file)
    execute 'edit' fnameescape(file)
    setlocal filetype=asm68
  endif
  let col = stridx(getline(str2nr(line)), text) + 1
  if col == 0
    call s:Fail(name . ':' . line . ': no "' . text . '" in: ' . getline(str2nr(line)))
  else
    call s:Expect(name . ':' . line . ' "' . text . '"', str2nr(line), col, kind)
  endif
endfor

catch
  call s:Fail('Vim error: ' . v:exception . ' at ' . v:throwpoint)
endtry

call writefile(s:failures, s:work . '/failures')
call writefile(['done'], s:work . '/finished')
qall!
