; Event counter in the style of a Motorola-syntax macro assembler with
; numeric local labels, C precedence and ';' comments.
        OPT     6801
COUNTS  EQU     $0080           ; two bytes
LIMIT   EQU     (1000 + 24) / 4 - 1
FAST    EQU     1

BUMP    MACRO
        LDD     &1
        ADDD    #&2
        STD     &1
        ENDM

        ORG     $F000
RESET   LDS     #$FF
        CLR     COUNTS
        CLR     COUNTS+1
1       LDAA    $03             ; input port
        BITA    #$01
        BEQ     1B
        BUMP    COUNTS,1
        LDX     #LIMIT
1       DEX
        BNE     1B
        BRA     2F
        NOP
2       IFDEF   FAST
        LDAA    #'F'
        ELSE
        LDAA    #'S'
        ENDIF
        REPT    2
        ASLA
        ENDR
        LDAB    #-(LIMIT & $F)
        JMP     RESET
        ORG     $FFFE
        FDB     RESET
        END
