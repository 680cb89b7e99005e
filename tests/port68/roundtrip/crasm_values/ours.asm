        ORG $2000
        FCB $FF,$1C
        FDB $43AD,$745E,$06C4,$8BA3,$06C4,$8BA1
        FDB $D745
        FCB $34,$12,$A9,$FF
        FCB 1,0,2,3
        FCB 2,$D1
        LDAA $D106
