* for vorik
* Stack set-up, subroutines and interrupt handlers on the 6801.
* The stack grows downwards; S points at the next free byte; TSX makes
* X = S+1, the last byte pushed. An interrupt stacks PC, X, A, B, CCR.
TCSR    EQU     $08
OCR     EQU     $0B
TDR     EQU     $13
        ORG     $80
TICKS   RMB     2
STACK   RMB     32              stack area, grows down from STKTOP
STKTOP  EQU     *-1             last byte of the stack area
        ORG     $E000
RESET   LDS     #STACK          stack pointer to the top of its area [trap stack-init]
        LDS     #STKTOP         stack pointer to the top of its area [quiet]
        CLI
MAIN    LDAA    #'*
        BSR     PUTC            print a star [quiet]
        JMP     PUTC            print a star and come back [trap jmp-for-call]
        JSR     PUTC            print a star and come back [quiet]
        JSR     PUTC2
        JSR     GETW
        JSR     GETW2
        BRA     MAIN
* PUTC: send A, keep every register
PUTC    PSHA                    save A [quiet]
        PSHB                    save B [quiet]
        PSHX                    save X [quiet]
        TSX
        LDAB    2,X             B = the saved B [quiet]
        STAA    TDR
        PULX                    restore X [quiet]
        PULB                    restore B, pushed last [quiet]
        PULA                    restore A [quiet]
        RTS                     return to the caller [quiet]
* PUTC2: the same, written in a hurry
PUTC2   PSHA                    save A [quiet]
        PSHB                    save B [quiet]
        PSHX                    save X [quiet]
        TSX
        LDAB    0,X             B = the saved B [trap tsx-offset]
        STAA    TDR
        PULX                    restore X [quiet]
        PULA                    restore A [trap pull-order]
        PULB                    restore B [trap pull-order]
        RTI                     return to the caller [trap rti-for-rts]
* GETW: return the word at TICKS in D, keep X
GETW    PSHX                    save X [quiet]
        LDD     TICKS
        PULX                    restore X [quiet]
        RTS
GETW2   PSHX                    save X [quiet]
        LDD     TICKS
        PULA                    restore X [trap pull-size]
        RTS
* Timer output compare interrupt: the CPU has stacked all registers.
OCISR   LDAA    TCSR            read the status to clear OCF, step 1 [quiet]
        LDD     OCR             last compare value [quiet]
        ADDD    #1000           1000 cycles later [quiet]
        STD     OCR             write OCR, clears OCF [quiet]
        LDX     TICKS
        INX
        STX     TICKS
        RTI                     back to the interrupted program [quiet]
* IRQ handler, the same work, ended like a subroutine
IRQISR  LDX     TICKS
        INX
        STX     TICKS
        RTS                     back to the interrupted program [trap rts-for-rti]
* SWI handler: adds one to the caller's A
SWISR   TSX
        INC     2,X             stacked A, above CCR and B [quiet]
        INC     1,X             stacked A [trap tsx-offset]
        RTI
NMISR   PSHA                    save A [quiet]
        PSHB                    save B [quiet]
        LDAA    #$FF
        PULB                    restore B [quiet]
        RTI                     return, A still on the stack [trap push-unbalanced]
        ORG     $FFF4
        FDB     OCISR           output compare vector [quiet]
        ORG     $FFF8
        FDB     IRQISR          IRQ vector [quiet]
        FDB     SWISR           software interrupt vector [quiet]
        FDB     NMISR           non maskable interrupt vector [quiet]
        FDB     RESET           reset vector [quiet]
