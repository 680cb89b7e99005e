* The event counter, written by hand for vorik.
        OPT     6801
COUNTS  EQU     $0080
LIMIT   EQU     255
        ORG     $F000
RESET   LDS     #$FF
        CLR     COUNTS
        CLR     COUNTS+1
WAIT    LDAA    $03
        BITA    #$01
        BEQ     WAIT
        LDD     COUNTS
        ADDD    #1
        STD     COUNTS
        LDX     #LIMIT
DELAY   DEX
        BNE     DELAY
        BRA     SKIP
        NOP
SKIP    LDAA    #'F
        ASLA
        ASLA
        LDAB    #$F1
        JMP     RESET
        ORG     $FFFE
        FDB     RESET
        END
