* hello_serial.asm: greeting and menu on the MC6801 serial port
*
* The on-chip SCI runs in NRZ mode with its internal clock at E/128
* (4800 baud from a 2.4576 MHz crystal). Messages are looked up by
* number in a table of pointers; each string ends with a zero byte.
        NAM     HELLO
*
* SCI registers and bits
RMCR    EQU     $10             rate and mode control
TRCSR   EQU     $11             transmit/receive control, status
RDR     EQU     $12             receive data
TDR     EQU     $13             transmit data
RDRF    EQU     $80             receive data register full
TDRE    EQU     $20             transmit data register empty
RE      EQU     $08             receiver enable
TE      EQU     $02             transmitter enable
NRZ128  EQU     $05             NRZ, internal clock, E/128
*
STACK   EQU     $00FF           top of the on-chip RAM
CR      EQU     $0D
LF      EQU     $0A
*
        ORG     $E000
START   LDS     #STACK
        LDAA    #NRZ128
        STAA    RMCR
        LDAA    #TE+RE          transmitter and receiver on
        STAA    TRCSR
        LDAA    #MSGHI
        BSR     PUTMSG
AGAIN   LDAA    #MSGMNU
        BSR     PUTMSG
        BSR     GETC            wait for a key
        CMPA    #'Q
        BEQ     BYE
        BSR     PUTC            echo it
        BRA     AGAIN
BYE     LDAA    #MSGBYE
        BSR     PUTMSG
HALT    BRA     HALT
*
* PUTMSG: send message number A (0, 1, 2, ...)
PUTMSG  TAB
        ASLB                    two bytes per table entry
        LDX     #MSGTAB
        ABX
        LDX     0,X             X = address of the string
*
* PUTS: send the zero-terminated string at X
PUTS    LDAA    0,X
        BEQ     PUTSX
        BSR     PUTC
        INX
        BRA     PUTS
PUTSX   RTS
*
* PUTC: send A once the transmit register is free; B is lost
PUTC    LDAB    TRCSR
        BITB    #TDRE
        BEQ     PUTC
        STAA    TDR
        RTS
*
* GETC: wait for a received character and return it in A
GETC    LDAB    TRCSR
        BITB    #RDRF
        BEQ     GETC
        LDAA    RDR             reading RDR clears RDRF
        RTS
*
* Message numbers and the table of message addresses
MSGHI   EQU     0
MSGMNU  EQU     1
MSGBYE  EQU     2
MSGTAB  FDB     HELLO,MENU,GOODBY
*
HELLO   FCC     /Hello from the MC6801/
        FCB     CR,LF,0
MENU    FCC     'Press a key (Q quits): '
        FCB     0
GOODBY  FCB     CR,LF
        FCC     "Goodbye"
        FCB     CR,LF,0
*
        ORG     $FFFE
        FDB     START           reset vector
        END     START
