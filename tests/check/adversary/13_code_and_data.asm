* for halde
* A 6800 command dispatcher: jump tables, computed skips, messages next
* to code, and the vectors at the top of memory.
        ORG     $0000
CMD     RMB     1
TMP     RMB     2
        ORG     $F000
START   LDS     #$007F
        LDAA    CMD
        ASLA                    two bytes per table entry [quiet]
        ADDA    #JTAB&$FF       low byte of the entry address [quiet]
        STAA    TMP+1
        LDAA    #JTAB/256       high byte of the entry address [quiet]
        ADCA    #0              plus the carry [quiet]
        STAA    TMP
        LDX     TMP
        LDX     0,X             fetch the handler address [quiet]
        JMP     0,X             go to the handler [quiet]
JTAB    FDB     CMDA,CMDB,CMDC  handler addresses [quiet]
BTAB    FCB     CMDA,CMDB,CMDC  handler addresses [trap fcb-for-address]
CMDA    LDAA    #1
        BRA     *+4             skip the next two-byte instruction [quiet]
        LDAA    #2
        BRA     *+2             skip the next two-byte instruction [trap star-offset]
        LDAA    #3
        BRA     *+3             skip the next one-byte instruction [quiet]
        INCA
        BRA     *+5             skip the next three-byte instruction [quiet]
        STAA    $1234
        BRA     *               wait here for the interrupt [quiet]
CMDB    JSR     MSGB            print the message [trap jump-to-data]
        LDX     #MSGB           point X at the message [quiet]
        JSR     PRINT           print the message [quiet]
        JMP     MSGB            go on with the message routine [trap jump-to-data]
        JMP     PRINT           print and return from there [quiet]
CMDC    LDAA    #'C
        JSR     PUTC            print the letter [quiet]
CMDCMSG FCC     /DONE/          message data; CMDC was meant to return before it [trap fall-into-data]
        FCB     0
        RTS
PRINT   LDAA    0,X
        BEQ     PRDONE
        BSR     PUTC
        INX
        BRA     PRINT
PRDONE  RTS
MSGB    FCC     /COMMAND B/     the message of CMDB [quiet]
        FCB     0               end of the message [quiet]
PUTC    STAA    $8009           send to the serial port [quiet]
        RTS
SKIP2   FCB     $8C             CPX opcode: skips the next two bytes [quiet]
        LDAA    #4              loaded only when entered here [quiet]
        RTS
IRQH    RTI
        ORG     $FFF8
        FDB     IRQH            IRQ vector [quiet]
        FDB     IRQH            SWI vector [quiet]
        FDB     IRQH            NMI vector [quiet]
        FDB     START,IRQH      reset vector, and one more handler [trap wrap-past-ffff]
