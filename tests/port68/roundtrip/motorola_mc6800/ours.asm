* The trainer keypad routines, written by hand for halde.
        NAM     TRAINER
SEGTAB  EQU     $C110
SEGCNT  EQU     6
KEYPORT EQU     $8020
ACIA    EQU     $8008
SCRATCH EQU     $40
FAR     EQU     $20
MONITOR EQU     $E000
        ORG     $0100
START   LDS     #$7F
        LDX     #SEGTAB
        LDAA    0,X
        STAA    SCRATCH
        LDAB    #SEGCNT
LOOP    CLR     0,X
        INX
        DECB
        BCC     LOOP
        LDAA    KEYPORT
        ASLA
        ASL     SCRATCH
        BCS     DONE
        LDAA    #'K
        FCB     $B7,$00,$40
        LDAB    #15
        JSR     MONITOR
DONE    LDAA    FAR
        RTS
        CLRA
TABLE   FCB     1,2,3,$FF
        FDB     START,DONE
        END
