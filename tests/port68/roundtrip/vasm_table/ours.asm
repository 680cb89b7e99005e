* the same program in our language
count   EQU $40
        ORG $E000
start   LDAA #9
        LDAB #'A
        STAA count
        FCB 1,2
        FCC /ok/
        FDB start
        FCB 0,0
