* The same program, written by hand in our language for halde.
PIADA   EQU     $8004
PIACA   EQU     $8005
LIMIT   EQU     10
        ORG     $0200
START   LDX     #TABLE
        CLR     PIACA
        LDAB    #LIMIT
LOOP    LDAA    0,X
        STAA    PIADA
        INX
        DECB
        BCC     LOOP
DONE    LDAA    #'Z
        STAA    PIADA
        ASLA
        RTS
TABLE   FCB     1,2,3,4
        FCC     /ok/
        FCB     0
        FDB     START,DONE
        END
