; LED blinker for an HD6303 board, in the style of a macro assembler with
; SUBROUTINE scopes, C precedence and case-sensitive names.
        processor 6803
        include "board.h"

Delay   = 50
delay   = 3                     ; another name: case matters here
SHIFTS  equ 2

        MAC OUTB                ; {1} = value, {2} = port
        ldaa #{1}
        staa {2}
        ENDM

        seg code
        org $F800
start:  lds #$FF
        OUTB $FF, DDR1
        ldx #table
        ldab #<(table+10)
        ldaa #>table
        clr count
main    SUBROUTINE
        ldaa count
        anda #%111
        asla
.shift  lsra
        decb
        bne .shift
        staa.w PORT1            ; extended although PORT1 is below 256
        jsr wait
        inc count
        bra main

wait    SUBROUTINE
        ldab #Delay*2+delay
.outer  ldx #[Delay << SHIFTS] - 1
.inner  dex
        bne .inner
        decb
        bne .outer
        rts

table   dc.b 010, 0x10, 'A, "ok"
        dc.w start, wait, . + 2
        ds.b 4, $5A
        hex 01 02 0a FF
        REPEAT 3
        nop
        REPEND
        IF SHIFTS > 1
        dc.b 1
        ELSE
        dc.b 2
        ENDIF
        IFCONST Delay
        dc.b Delay
        ENDIF
count   equ $80                 ; defined after its uses, direct all the same
        org $FFFE
        dc.w start
