        ORG $1000
START   LDX #COPY
        JMP $3400
COPY    FCB $86,1
        FCB $4A,$26,$FD
        FCB $CE,$34,0
        FCB $BD,$34,$11
        FCB $20,$FE
        FDB $340D,$3402
        FCB $39
AFTER   LDX #AFTER
        BRA START
