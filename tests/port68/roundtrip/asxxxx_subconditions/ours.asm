        ORG $3A00
        FCB 2
        FCB 3
        FCB 5
        FCB 6
        FCB 7
        ORG $3A08
        FCB 8
        FCB 9,11,12
        FCB 14
HERE    FCB 1,5
