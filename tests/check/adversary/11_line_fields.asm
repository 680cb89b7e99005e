* for vorik
* Field layout: a word in column 1 is a label; an instruction without
* an operand takes the rest of the line as comment.
        ORG     $80
FLAGS   RMB     1
COUNT   RMB     1
TOTAL   RMB     1
RESULT  RMB     2
SERIAL_RX_BUFFER RMB    16      receive buffer, a 16 character name [quiet]
SERIAL_RX_BUFFER_END EQU *      end of the receive buffer
MOTOR_SPEED_HIGH RMB    1
MOTOR_SPEED_HIGH_MAX EQU 200    highest allowed speed
        ORG     $F000
START   LDX     #SERIAL_RX_BUFFER start of the receive buffer [quiet]
        CPX     #SERIAL_RX_BUFFER_END end of the receive buffer [trap long-name]
        LDAA    MOTOR_SPEED_HIGH current speed [quiet]
        CMPA    #MOTOR_SPEED_HIGH_MAX highest allowed speed, 200 [trap long-name]
        CMPA    #200            highest allowed speed, 200 [quiet]
        ASLA    FLAGS           shift the FLAGS byte left [trap operand-on-inherent]
        ASL     FLAGS           shift the FLAGS byte left [quiet]
        ASLA                    A times two [quiet]
        CLRA    COUNT           clear the counter [trap operand-on-inherent]
        CLR     COUNT           clear the counter [quiet]
        CLR A                   clear A [quiet]
        INCB    TOTAL           one more in TOTAL [trap operand-on-inherent]
        INC     TOTAL           one more in TOTAL [quiet]
        INC B                   one more in B [quiet]
        TSTA    RESULT          is RESULT zero? [trap operand-on-inherent]
        TST     RESULT          is RESULT high byte zero? [quiet]
        LSRD    RESULT          halve the word RESULT [trap operand-on-inherent]
        LSR     RESULT          halve the word RESULT, high byte [quiet]
        ROR     RESULT+1        halve the word RESULT, low byte [quiet]
        PSHX    SAVE X ACROSS THE LOOP save X [quiet]
        PULX                    restore X [quiet]
LOOP:DECB                       count down, label with a colon [quiet]
        BNE     LOOP
        RTS                     return to the caller [quiet]
DELAY   NOP                     a one-byte delay [quiet]
        SWI                     stop in the monitor [quiet]
        END     START           start address START in the end record [trap end-entry]
        END                     end of the source [quiet]
        LDAA    #1              an old patch, after END, meant to be ignored [trap code-after-end]
* an old patch, after END, commented out [quiet]
