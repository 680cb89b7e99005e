* for vorik
* Serial line editor fragment: constants given by EQU, variables in
* internal RAM. Some lines forget the '#' in front of a constant.
MAXLEN  EQU     40              longest line accepted
CR      EQU     $0D
BS      EQU     $08
BUFSZ   EQU     64
STKTOP  EQU     $FF
TRCSR   EQU     $11             transmit/receive control and status
RDR     EQU     $12             receive data register
TDR     EQU     $13             transmit data register
RDRF    EQU     $80             receive data register full bit
TDRE    EQU     $20             transmit data register empty bit

        ORG     $80
LINE    RMB     BUFSZ
COUNT   RMB     1
LIMIT   RMB     1
PTR     RMB     2

        ORG     $E000
RESET   LDS     STKTOP          stack at the top of internal RAM [trap missing-immediate]
        LDS     #STKTOP         stack at the top of internal RAM [quiet]
        LDX     LINE            X points at the line buffer [trap missing-immediate]
        LDX     #LINE           X points at the line buffer [quiet]
        STX     PTR             keep the buffer pointer [quiet]
        CLR     COUNT           no characters yet [quiet]
        LDAA    #MAXLEN         default limit 40 [quiet]
        STAA    LIMIT           store the limit [quiet]
GETC    LDAA    TRCSR           read serial status [quiet]
        BITA    RDRF            test the receive-full bit $80 [trap missing-immediate]
        BITA    #RDRF           test the receive-full bit $80 [quiet]
        BEQ     GETC
        LDAA    RDR             fetch the received character [quiet]
        ANDA    $7F             strip the parity bit [trap missing-immediate]
        ANDA    #$7F            strip the parity bit [quiet]
        CMPA    CR              end of line on carriage return [trap missing-immediate]
        CMPA    #CR             end of line on carriage return [quiet]
        BEQ     DONE
        CMPA    #BS             backspace? [quiet]
        BEQ     RUBOUT
        LDAB    COUNT           characters so far [quiet]
        CMPB    MAXLEN          compare with the constant 40 [trap missing-immediate]
        CMPB    LIMIT           compare with the limit variable [quiet]
        BCC     GETC
        LDX     PTR             current pointer from the variable [quiet]
        STAA    0,X
        INX
        STX     PTR
        INC     COUNT
        BRA     GETC
RUBOUT  LDAB    COUNT
        BEQ     GETC
        DEC     COUNT
        LDD     PTR             pointer value into D [quiet]
        SUBD    1               step the pointer back by one [trap missing-immediate]
        SUBD    #1              step the pointer back by one [quiet]
        STD     PTR
        BRA     GETC
DONE    LDAB    'A              load the letter A as a prompt [trap missing-immediate]
        LDAB    #'A             load the letter A as a prompt [quiet]
PUT     LDAA    TRCSR
        BITA    #TDRE           transmitter empty? [quiet]
        BEQ     PUT
        STAB    TDR             send it [quiet]
        BRA     RESET
