* The LED blinker, written by hand for vorik.
DDR1    EQU     $00
PORT1   EQU     $02
DELAY   EQU     50
DELAY2  EQU     3
SHIFTS  EQU     2
COUNT   EQU     $80
        ORG     $F800
START   LDS     #$FF
        LDAA    #$FF
        STAA    DDR1
        LDX     #TABLE
        LDAB    #TABLE+10&$FF
        LDAA    #TABLE/256
        CLR     COUNT
MAIN    LDAA    COUNT
        ANDA    #7
        ASLA
SHIFT   LSRA
        DECB
        BNE     SHIFT
        FCB     $B7
        FDB     PORT1
        JSR     WAIT
        INC     COUNT
        BRA     MAIN
WAIT    LDAB    #103
OUTER   LDX     #199
INNER   DEX
        BNE     INNER
        DECB
        BNE     OUTER
        RTS
TABLE   FCB     8,16,'A,'o,'k
        FDB     START,WAIT,*+2
        FCB     $5A,$5A,$5A,$5A
        FCB     1,2,10,255
        NOP
        NOP
        NOP
        FCB     1
        FCB     DELAY
        ORG     $FFFE
        FDB     START
