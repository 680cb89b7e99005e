* the same ROM in our language
        ORG $F000
MASK    EQU 5
reset   LDS #$FF
        JMP start
patch   LDAB #$FA
        FCB 0,0,0
start   LDAA #',
        STAA $80
        LDAA #')
        STAA $81
        LDAA #$FB
        BRA patch
        FCB $FF,$FF,$FF,$FF,$FF,$FF,$FF,$FF,$FF
        ORG $FFF8
        FDB reset,reset,reset,reset
