* the same program in our language
count   EQU $40
        ORG $E000
start   LDAA #table&$FF
        LDAB #table/256
        STAA count
        LDAA #7
        LDX #table
        BRA *
table   FCB 'A,9
