; A small serial monitor, written for a cross assembler with ';' comments,
; precedence in expressions and local labels scoped by CODE.
        cpu 6801
        include ports.inc

BUFLEN  = 16
STACK   = $00FF
VERSION = 2

; Print a string that ends in a zero byte.
print   macro
        ldx #\1
        jsr puts
        endm

        * = $E000
        code
reset   lds #STACK
        ldaa #0x30 | 1          ; 8 data bits, 1 stop bit
        staa SCICR
        ldaa #(BAUD >> 4) & $0F
        staa RMCR
        print banner
        if VERSION - 1
        ldab #VERSION * 10 + 3
        else
        ldab #0
        endc
.loop   jsr getc
        cmpa #'q'
        beq .done
        cmpa #'\r'
        bne .echo
        ldaa #0AH
.echo   jsr putc
        bra .loop
.done   swi

        code
; Send the zero-ended string at X.
puts    ldaa 0,x
        beq .1
        jsr putc
        inx
        bra puts
.1      rts

; Send A once the transmitter is free.
putc    ldab TRCSR
        andb #1 << TDRE
        beq putc
        staa SCIDR
        rts

; Wait for a received character and return it in A.
getc    ldab TRCSR
        bitb #~$7F & $FF
        beq getc
        ldaa SCIDR
        rts

banner  asc "MON \"68\"\r\n\0"
table   db BUFLEN - 1, BUFLEN / 2 + 1, 'A' + 1, 11110000B
        dw reset, puts, $1234, BUFLEN * 2 + STACK
        ds 3, $EA
        * = $FFFE
        dw reset
