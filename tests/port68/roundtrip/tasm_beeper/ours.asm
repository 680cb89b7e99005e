* The beeper, written by hand for vorik.
TCSR    EQU     $08
OCR     EQU     $0B
TONES   EQU     4
        ORG     $C000
BEGIN   LDS     #$00FF
        LDD     #2001
        STD     OCR
        LDX     #NOTES
        LDAB    #TONES
NEXT    LDAA    0,X
        STAA    TCSR
        INX
        DECB
        BNE     NEXT
HERE    BRA     HERE
        JMP     *+3
NOTES   FCB     1,2,4,8
        FCB     10,255,10,15,90
        FDB     BEGIN,NEXT,*
        FCC     "do re mi"
        FCB     10
        RMB     4
        ORG     $FFFE
        FDB     BEGIN
