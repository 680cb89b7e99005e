* Lines that assemble, but not as they look
BUF     EQU     $20
        ORG     $40
        STAA    BUF+2*3         store to BUF+6
        LDAA    1 , X
        LDX     #BUF + 2
        FCC     /ABC
        FCB     256,-1
        XGD
        LDAA    LATER
HERE    LDAA    HERE
LATER   EQU     $30
        LDAA    UNDEF
        END
        NOP
