; Beeper for an MC6801 board, in the style of a table-driven cross assembler:
; dot directives, '$' as the location counter, left-to-right expressions.
#include "timer.inc"
        .MSFIRST
TONES   .EQU    4
PERIOD  =       1000
        .ORG    $C000
BEGIN:  LDS     #$00FF
        LDD     #PERIOD*2+1
        STD     OCR
        LDX     #NOTES
        LDAB    #TONES
NEXT:   LDAA    0,X
        STAA    TCSR
        INX
        DECB
        BNE     NEXT
        BRA     $
        JMP     $+3
NOTES:  .BYTE   1, 2, 4, 8
        .BYTE   (TONES+1)*2, 0FFh, %1010, @17, 'Z'
        .WORD   BEGIN, NEXT, $
        .TEXT   "do re mi\n"
        .BLOCK  4
        .ORG    $FFFE
        .WORD   BEGIN
        .END
