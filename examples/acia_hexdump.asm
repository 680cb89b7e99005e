* acia_hexdump.asm: hex dump of memory over an MC6850 ACIA, for halde (MC6800)
*
* Sends the bytes from DUMPLO up to DUMPHI as lines of 16, each line
* starting with its address: "E000: 7E E0 12 ...". The MC6800 has no D
* register and no PSHX or PULX, so the pointer lives in direct-page
* variables. OUTCH sits in the direct page too, but the MC6800 has no
* direct JSR: every JSR OUTCH takes the three-byte extended form BD 00 10.
        NAM     HEXDMP
*
ACIACS  EQU     $8008           ACIA control (write) and status (read)
ACIADA  EQU     $8009           ACIA data
TDRE    EQU     $02             transmit data register empty
CR      EQU     $0D
LF      EQU     $0A
SPACE   EQU     $20
*
        ORG     $0000
PTR     RMB     2               address of the next byte
LIMIT   RMB     2               address after the last byte
COUNT   RMB     1               bytes left on this line
*
* OUTCH: send A once the transmitter is free; B is kept
        ORG     $0010
OUTCH   PSHB
OUTCH1  LDAB    ACIACS
        BITB    #TDRE
        BEQ     OUTCH1
        STAA    ACIADA
        PULB
        RTS
*
        ORG     $1000
RESET   LDS     #$7FFF
        LDAA    #$03            master reset of the ACIA
        STAA    ACIACS
        LDAA    #$15            8 data bits, 1 stop bit, clock / 16
        STAA    ACIACS
        LDX     #DUMPLO
        STX     PTR
        LDX     #DUMPHI
        STX     LIMIT
LINE    LDAA    PTR             the address, high byte first
        JSR     OUTHEX
        LDAA    PTR+1
        JSR     OUTHEX
        LDAA    #':
        JSR     OUTCH
        LDAB    #16
        STAB    COUNT
BYTE    LDAA    #SPACE
        JSR     OUTCH
        LDX     PTR
        LDAA    0,X             the offset is needed: not ,X
        JSR     OUTHEX
        INX
        STX     PTR
        CPX     LIMIT
        BEQ     DONE
        DEC     COUNT           no direct form: extended
        BNE     BYTE
        JSR     NEWLN
        BRA     LINE
DONE    JSR     NEWLN
        SWI                     back to the monitor
*
* NEWLN: send CR and LF
NEWLN   LDAA    #CR
        JSR     OUTCH
        LDAA    #LF
        JMP     OUTCH
*
* OUTHEX: send A as two hexadecimal digits
OUTHEX  PSHA
        LSR A
        LSR A
        LSR A
        LSR A
        BSR     OUTDIG
        PULA
        ANDA    #$0F
OUTDIG  ADDA    #'0
        CMPA    #'9
        BLS     OUTD1
        ADDA    #'A-'9-1        left to right: 'A less '9 less 1 is 7
OUTD1   JMP     OUTCH
*
DUMPLO  EQU     $E000
DUMPHI  EQU     $E040
*
        ORG     $FFFE
        FDB     RESET
        END
