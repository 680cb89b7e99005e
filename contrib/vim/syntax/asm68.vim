" SPDX-License-Identifier: MIT
" Vim syntax file for the sources of vorik (MC6801/HD6301) and halde (MC6800).
" A line is: label in column 1, mnemonic, operand, and the rest of the line as comment; a line
" with '*' in column 1 is a comment line. Which words are mnemonics depends on the processor
" (asm68#cpu(): b:asm68_cpu, a first line naming halde, g:asm68_cpu): '6800' is halde's
" instruction set, anything else vorik's.

if exists('b:current_syntax')
  finish
endif
let s:cpo_save = &cpo
set cpo&vim

syn case ignore

let s:mc6800 = asm68#cpu() ==# '6800'

" Mnemonics by what follows them. The MC6800 words come first, then what vorik adds.
" Without operand: the rest of the line is comment.
let s:no_operand = ['ABA', 'CBA', 'CLC', 'CLI', 'CLV', 'DAA', 'DES', 'DEX', 'INS', 'INX',
      \ 'NOP', 'RTI', 'RTS', 'SBA', 'SEC', 'SEI', 'SEV', 'SWI', 'TAB', 'TAP', 'TBA', 'TPA',
      \ 'TSX', 'TXS', 'WAI',
      \ 'ASLA', 'ASLB', 'ASRA', 'ASRB', 'CLRA', 'CLRB', 'COMA', 'COMB', 'DECA', 'DECB',
      \ 'INCA', 'INCB', 'LSRA', 'LSRB', 'NEGA', 'NEGB', 'ROLA', 'ROLB', 'RORA', 'RORB',
      \ 'TSTA', 'TSTB', 'PSHA', 'PSHB', 'PULA', 'PULB']
" With an operand.
let s:operand = ['BCC', 'BCS', 'BEQ', 'BGE', 'BGT', 'BHI', 'BLE', 'BLS', 'BLT', 'BMI', 'BNE',
      \ 'BPL', 'BRA', 'BSR', 'BVC', 'BVS', 'JMP', 'JSR', 'CPX', 'LDS', 'LDX', 'STS', 'STX',
      \ 'ADCA', 'ADCB', 'ADDA', 'ADDB', 'ANDA', 'ANDB', 'BITA', 'BITB', 'CMPA', 'CMPB',
      \ 'EORA', 'EORB', 'LDAA', 'LDAB', 'ORAA', 'ORAB', 'SBCA', 'SBCB', 'STAA', 'STAB',
      \ 'SUBA', 'SUBB']
" Memory instructions: a register word after them (CLR A) ends the line's fields, otherwise
" the operand follows (CLR 0,X).
let s:memory = ['ASL', 'ASR', 'CLR', 'COM', 'DEC', 'INC', 'LSR', 'NEG', 'ROL', 'ROR', 'TST']
" Accumulator instructions: a register word (LDA A), then the operand.
let s:accumulator = ['ADC', 'ADD', 'AND', 'BIT', 'CMP', 'EOR', 'LDA', 'ORA', 'SBC', 'STA', 'SUB']
" PSH and PUL: a register word and no operand.
let s:stack = ['PSH', 'PUL']
" Register words of the memory, accumulator and stack instructions.
let s:memory_registers = {}
let s:accumulator_registers = {}
let s:stack_registers = 'AB'
if !s:mc6800
  let s:no_operand += ['ABX', 'MUL', 'SLP', 'XGDX', 'XGD', 'ASLD', 'LSRD', 'PSHX', 'PULX']
  let s:operand += ['BRN', 'LDD', 'STD', 'ADDD', 'SUBD', 'AIM', 'OIM', 'EIM', 'TIM']
  let s:memory_registers = {'ASL': 'ABD', 'LSR': 'ABD'}
  let s:accumulator_registers = {'ADD': 'ABD', 'SUB': 'ABD'}
  let s:stack_registers = 'ABX'
endif

" A word of the mnemonic field: one of names, ended by a blank, a tab or the line end.
function! s:Words(names) abort
  return '"\<\%(' . join(a:names, '\|') . '\)\ze\%(\s\|$\)"'
endfunction

" Register words: a letter standing alone. Defined after the operand so that they win.
function! s:Registers(group, letters, next) abort
  execute 'syn match' a:group 'contained "[' . a:letters . ']\ze\%(\s\|$\)"'
        \ 'nextgroup=' . a:next 'skipwhite'
endfunction

" The comment field, the operand field and what an operand holds.
syn match asm68Comment contained "\S.*"
syn match asm68Operand contained "\%('[^\t]\=\|[^ \t']\)\+"
      \ contains=asm68Number,asm68Character,asm68Symbol,asm68Index,asm68Immediate,asm68Operator,asm68Location
      \ nextgroup=asm68Comment skipwhite
syn match asm68String contained "\(\S\)\%(\1\@!.\)*\1\="  nextgroup=asm68Comment skipwhite
syn match asm68Number contained "\$\x*"
syn match asm68Number contained "%[01]*"
syn match asm68Number contained "\d\+"
syn match asm68Character contained "'[^\t]\="
syn match asm68Symbol contained "[a-z_.][a-z0-9_.$]*"
syn match asm68Index contained ",x\%([a-z0-9_.$]\)\@!"
syn match asm68Immediate contained "#"
syn match asm68Operator contained "[-+*/&|]"
" '*' where a term is expected is the location counter.
syn match asm68Location contained "\%([[:blank:]#+\-/&|,]\)\@1<=\*"

call s:Registers('asm68RegisterNoOperand', 'AB', 'asm68Comment')
call s:Registers('asm68RegisterShift', 'ABD', 'asm68Comment')
call s:Registers('asm68RegisterOperand', 'AB', 'asm68Operand')
call s:Registers('asm68RegisterArith', 'ABD', 'asm68Operand')
call s:Registers('asm68RegisterStack', s:stack_registers, 'asm68Comment')

" The mnemonic field.
let s:plain_memory = filter(copy(s:memory), '!has_key(s:memory_registers, v:val)')
let s:plain_accumulator = filter(copy(s:accumulator), '!has_key(s:accumulator_registers, v:val)')
execute 'syn match asm68MnemonicNoOperand contained' s:Words(s:no_operand) 'nextgroup=asm68Comment skipwhite'
execute 'syn match asm68MnemonicOperand contained' s:Words(s:operand) 'nextgroup=asm68Operand skipwhite'
execute 'syn match asm68MnemonicMemory contained' s:Words(s:plain_memory)
      \ 'nextgroup=asm68Operand,asm68RegisterNoOperand skipwhite'
execute 'syn match asm68MnemonicAccumulator contained' s:Words(s:plain_accumulator)
      \ 'nextgroup=asm68Operand,asm68RegisterOperand skipwhite'
execute 'syn match asm68MnemonicStack contained' s:Words(s:stack)
      \ 'nextgroup=asm68Comment,asm68RegisterStack skipwhite'
if !empty(s:memory_registers)
  execute 'syn match asm68MnemonicShift contained' s:Words(keys(s:memory_registers))
        \ 'nextgroup=asm68Operand,asm68RegisterShift skipwhite'
  execute 'syn match asm68MnemonicArith contained' s:Words(keys(s:accumulator_registers))
        \ 'nextgroup=asm68Operand,asm68RegisterArith skipwhite'
endif
" The ten directives.
syn match asm68Directive contained "\<\%(ORG\|EQU\|SET\|OPT\|NAM\|FCB\|FDB\|RMB\)\ze\%(\s\|$\)"
      \ nextgroup=asm68Operand skipwhite
syn match asm68DirectiveEnd contained "\<END\ze\%(\s\|$\)" nextgroup=asm68Comment skipwhite
syn match asm68DirectiveString contained "\<FCC\ze\%(\s\|$\)" nextgroup=asm68String skipwhite

let s:fields = 'asm68MnemonicNoOperand,asm68MnemonicOperand,asm68MnemonicMemory,'
      \ . 'asm68MnemonicAccumulator,asm68MnemonicStack,asm68MnemonicShift,asm68MnemonicArith,'
      \ . 'asm68Directive,asm68DirectiveEnd,asm68DirectiveString'

" The start of a line: a comment line, a label (one colon may follow it), or blanks.
syn match asm68CommentLine "^\*.*"
execute 'syn match asm68Label "^[^*[:blank:]:][^[:blank:]:]*" nextgroup=asm68LabelColon,' . s:fields 'skipwhite'
execute 'syn match asm68LabelColon contained ":" nextgroup=' . s:fields 'skipwhite'
execute 'syn match asm68Indent "^\%(:\s*\|\s\+\)" nextgroup=' . s:fields

hi def link asm68Comment             Comment
hi def link asm68CommentLine         Comment
hi def link asm68Label               Label
hi def link asm68Mnemonic            Statement
hi def link asm68MnemonicNoOperand   asm68Mnemonic
hi def link asm68MnemonicOperand     asm68Mnemonic
hi def link asm68MnemonicMemory      asm68Mnemonic
hi def link asm68MnemonicAccumulator asm68Mnemonic
hi def link asm68MnemonicStack       asm68Mnemonic
hi def link asm68MnemonicShift       asm68Mnemonic
hi def link asm68MnemonicArith       asm68Mnemonic
hi def link asm68Directive           PreProc
hi def link asm68DirectiveEnd        asm68Directive
hi def link asm68DirectiveString     asm68Directive
hi def link asm68Register            Type
hi def link asm68RegisterNoOperand   asm68Register
hi def link asm68RegisterShift       asm68Register
hi def link asm68RegisterOperand     asm68Register
hi def link asm68RegisterArith       asm68Register
hi def link asm68RegisterStack       asm68Register
hi def link asm68Index               asm68Register
hi def link asm68Number              Number
hi def link asm68Character           Character
hi def link asm68String              String
hi def link asm68Immediate           Operator
hi def link asm68Operator            Operator
hi def link asm68Location            Special

delfunction s:Words
delfunction s:Registers
let b:current_syntax = 'asm68'
let &cpo = s:cpo_save
unlet s:cpo_save
