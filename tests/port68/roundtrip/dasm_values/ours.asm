SHIFT   EQU 5
        ORG $F000
        FCB '[,%1011100
        FCB '(,3
        FCB '),9
START   LDAA #$FF
        LDAB #0
        LDAA #9
        LDAB #2
FIRST   NOP
SECOND  NOP
        FCB 0,0,0,0
        FDB $1234
        FCB 7,7
        FDB $1234,$5678,$FFFF,$FFFE
        FCB $CD,$AB
        FDB FIRST
        ORG *+2
        FCB 1
HERE    FCB 3
        FCB 4
        FCB 0
        LDAA HERE
        FCB 0,4
XL      FCB $2C
        FCB 0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0
AL      FDB AL
        FDB 0,1
