* the same program in our language
PORT    EQU $20
        ORG $E000
start   LDAA #$F
        LDAB #'A
L1      DECB
        BNE L1
        LDX #table&$FF
        FCB 1,5,15
        FDB start
table   FCC /HI/
        RMB 2
        BRA *
