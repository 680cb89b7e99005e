REV     EQU 103
        ORG $F000
        FCB 1
        FCB 4
        FCB 7
        FCB 9
GTRANG  RTS
SET     JSR GTRANG
        BRA SET
