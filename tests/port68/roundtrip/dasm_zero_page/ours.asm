* the same program in our language
count   EQU $80
flag    EQU $81
buf     EQU $82
BUFEND  EQU buf+16
K       EQU 10
        ORG $E000
start   LDAA count
        STAA flag
        LDAB #'
        LDX #BUFEND
        FCB $40,1
        FCB 0,0
        LDAA #$FB
        JMP start
