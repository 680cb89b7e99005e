" Checks the asm68 Vim files in real Vim (batch mode): file-type detection, the file-type
" plugin, the syntax groups of every mnemonic form of both processors (from mnemonic_forms),
" and of chosen tokens in the examples. Reads $FORMS, $EXAMPLES, $WORK; writes the failures,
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
        \ ['asm68Location', 'location']]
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

" --- Chosen tokens of the examples: FILE, line, the text whose first column is checked, kind.
let s:tokens = [
      \ ['hello_serial', 1, '*', 'comment'],
      \ ['hello_serial', 31, 'AGAIN', 'label'],
      \ ['hello_serial', 31, 'LDAA', 'mnemonic'],
      \ ['hello_serial', 31, '#', 'immediate'],
      \ ['hello_serial', 33, 'wait', 'comment'],
      \ ['hello_serial', 34, "'Q", 'character'],
      \ ['hello_serial', 44, 'two bytes', 'comment'],
      \ ['hello_serial', 46, 'ABX', 'mnemonic'],
      \ ['hello_serial', 47, '0,X', 'number'],
      \ ['hello_serial', 47, ',X', 'index'],
      \ ['hello_serial', 47, 'X =', 'comment'],
      \ ['hello_serial', 77, 'FCC', 'directive'],
      \ ['hello_serial', 77, '/Hello', 'string'],
      \ ['hello_serial', 77, 'MC6801/', 'string'],
      \ ['hello_serial', 79, "'Press", 'string'],
      \ ['hello_serial', 82, '"Goodbye"', 'string'],
      \ ['acia_hexdump', 46, "#':", 'immediate'],
      \ ['acia_hexdump', 46, "':", 'character'],
      \ ['acia_hexdump', 53, 'the offset', 'comment'],
      \ ['acia_hexdump', 84, "'A-", 'character'],
      \ ['acia_hexdump', 84, "-'9", 'operator'],
      \ ['acia_hexdump', 84, 'left to right', 'comment'],
      \ ['checksum', 56, 'LDD', 'mnemonic'],
      \ ['checksum', 87, '/V1.0/', 'string'],
      \ ]
call writefile(['        LDA A   #%1010          register word, binary',
      \ '        CLR B   $10             no operand after the register word: comment',
      \ "        FCB     $FF,255,%11,'a  every radix",
      \ 'LOOP:   LDX     *+3             the location counter',
      \ '        END     START           END takes no operand',
      \ 'HERE', '        NOP     this is comment', "        CMPA    #' ' a blank"],
      \ s:work . '/forms.asm')
let s:tokens += [
      \ ['forms', 1, 'A ', 'register'], ['forms', 1, '%1010', 'number'],
      \ ['forms', 2, 'B ', 'register'], ['forms', 2, '$10', 'comment'],
      \ ['forms', 3, '$FF', 'number'], ['forms', 3, '255', 'number'], ['forms', 3, '%11', 'number'],
      \ ['forms', 3, "'a", 'character'], ['forms', 3, 'every', 'comment'],
      \ ['forms', 4, 'LOOP', 'label'], ['forms', 4, '*+', 'location'], ['forms', 4, '+3', 'operator'],
      \ ['forms', 4, '3 ', 'number'],
      \ ['forms', 5, 'END', 'directive'], ['forms', 5, 'START', 'comment'],
      \ ['forms', 6, 'HERE', 'label'], ['forms', 7, 'this', 'comment'],
      \ ['forms', 8, "' '", 'character'], ['forms', 8, 'a blank', 'comment'],
      \ ]
for [name, line, text, kind] in s:tokens
  let file = name ==# 'forms' ? s:work . '/forms.asm' : $EXAMPLES . '/' . name . '.asm'
  execute 'edit' fnameescape(file)
  setlocal filetype=asm68
  let col = stridx(getline(line), text) + 1
  if col == 0
    call s:Fail(name . ':' . line . ': no "' . text . '" in: ' . getline(line))
  else
    call s:Expect(name . ':' . line . ' "' . text . '"', line, col, kind)
  endif
endfor

call writefile(s:failures, s:work . '/failures')
call writefile(['done'], s:work . '/finished')
qall!
