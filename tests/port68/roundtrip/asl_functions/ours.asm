        ORG $1000
START   LDAA #$11
        LDAB #$23
        FCB $16,12
