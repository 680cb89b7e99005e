* for vorik
* MC6801 in single chip mode: internal registers at $00-$1F, internal
* RAM at $80-$FF, ROM at $F800-$FFFF with the vectors at $FFF0-$FFFF.
P1DDR   EQU     $00             port 1 data direction
P2DDR   EQU     $01             port 2 data direction
PORT1   EQU     $02             port 1 data
TCSR    EQU     $08             timer control and status
TCNT    EQU     $09             free running counter, high byte first
OCR     EQU     $0B             output compare register
RMCR    EQU     $10             rate and mode control
TRCSR   EQU     $11             serial control and status
RDR     EQU     $12             receive data, read only
TDR     EQU     $13             transmit data, write only
        ORG     $00             variables in internal RAM [trap ram-over-registers]
OLDVAR  RMB     2               a variable that now sits on P1DDR and P2DDR
        ORG     $80             variables in internal RAM [quiet]
CHAR    RMB     1
STAMP   RMB     2
        ORG     $F800
RESET   LDS     #$100           stack at the top of internal RAM [trap stack-outside-ram]
        LDS     #$FF            stack at the top of internal RAM [quiet]
        LDAA    #$FF
        STAA    PORT1           port 1 all outputs [trap register-address]
        STAA    P1DDR           port 1 all outputs [quiet]
        STAA    $00             port 1 all outputs [quiet]
        LDAA    #$05
        STAA    RMCR            E/16 serial clock [quiet]
        LDAA    #$0A
        STAA    TRCSR           receiver and transmitter on [quiet]
        LDD     TCNT            read the free running counter [quiet]
        LDD     $0A             read the free running counter [trap register-address]
        STD     STAMP           remember the time [quiet]
        ADDD    #5000
        STD     OCR             next compare in 5000 cycles [quiet]
        STD     TCNT            next compare in 5000 cycles [trap register-address]
GETC    LDAA    TRCSR
        BPL     GETC            wait for RDRF, bit 7 [quiet]
        LDAA    RDR             read the received character [quiet]
        LDAA    TDR             read the received character [trap read-only-register]
        STAA    CHAR
PUTC    LDAB    TRCSR
        BITB    #$20            TDRE set? [quiet]
        BEQ     PUTC
        STAA    TDR             echo it [quiet]
        STAA    RDR             echo it [trap read-only-register]
        BRA     GETC
IRQH    RTI
NMIH    RTI
SWIH    RTI
        ORG     $FFF8
        FDB     IRQH            IRQ vector [quiet]
        FDB     SWIH            SWI vector [quiet]
        FDB     RESET           reset vector [trap vector-address]
        FDB     NMIH            NMI vector [trap vector-address]
