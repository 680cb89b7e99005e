        ORG $3A00
        FCB 2
        FCB 3
        FCB 5
