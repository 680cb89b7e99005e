; Mostly our language, with the habits of other assemblers mixed in: port68 without
; --from rewrites only what our assemblers would reject.
* a comment line of ours stays
PIA_DATA_REGISTER_A EQU $8004
PIA_CONTROL_REGISTER_A EQU $8005
LIMIT
        EQU     10
        ORG     $0200
START   LDX     #TABLE
        CLR     PIA_CONTROL_REGISTER_A
        LDAB    #LIMIT;count
LOOP    LDAA    ,X
        STAA    PIA_DATA_REGISTER_A
        INX
        DECB
        BHS     LOOP
   DONE: LDAA    #'Z'
        STAA    PIA_DATA_REGISTER_A  the rest of this line is a comment in our language as it is in the other assemblers
        LSLA
        RTS
TABLE   FCB     1, 2, 3, 4
        DB      "ok",0
        DW      START, DONE
LIMIT2  EQU     LIMIT
LIMIT2  EQU     LIMIT
        END
