* The serial monitor, written by hand for vorik.
RMCR    EQU     $10
TRCSR   EQU     $11
SCIDR   EQU     $12
SCICR   EQU     $13
TDRE    EQU     5
BAUD    EQU     $2A0
BUFLEN  EQU     16
STACK   EQU     $00FF
VERSION EQU     2
        ORG     $E000
reset   LDS     #STACK
        LDAA    #$31
        STAA    SCICR
        LDAA    #$0A
        STAA    RMCR
        LDX     #banner
        JSR     puts
        LDAB    #23
loop    JSR     getc
        CMPA    #'q
        BEQ     done
        CMPA    #13
        BNE     echo
        LDAA    #10
echo    JSR     putc
        BRA     loop
done    SWI
puts    LDAA    0,X
        BEQ     puts1
        JSR     putc
        INX
        BRA     puts
puts1   RTS
putc    LDAB    TRCSR
        ANDB    #32
        BEQ     putc
        STAA    SCIDR
        RTS
getc    LDAB    TRCSR
        BITB    #$80
        BEQ     getc
        LDAA    SCIDR
        RTS
banner  FCC     /MON "68"/
        FCB     13,10,0
table   FCB     15,9,'B,%11110000
        FDB     reset,puts,$1234,$011F
        FCB     $EA,$EA,$EA
        ORG     $FFFE
        FDB     reset
