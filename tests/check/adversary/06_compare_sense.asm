* for halde
* A 6800 monitor fragment: counters in BCD, a limit test on an unsigned
* converter reading, and a table pointer compared with CPX. On the 6800
* CPX sets Z reliably, but leaves C unchanged.
ADC     EQU     $8000           converter result, 0 to 255
LIMIT   EQU     200
        ORG     $0000
SECS    RMB     1               seconds in BCD
TEMP    RMB     1               signed temperature
PTR     RMB     2
        ORG     $8100
TABLE   RMB     32
TABEND  EQU     *
        ORG     $E000
TICK    LDAA    SECS
        ADDA    #1              next second [quiet]
        DAA                     keep SECS in BCD after the add [quiet]
        STAA    SECS
        LDAA    SECS
        INCA                    next second [quiet]
        DAA                     keep SECS in BCD after INCA [trap daa-after]
        SUBA    #1              one second back [quiet]
        DAA                     keep SECS in BCD after the subtraction [trap daa-after]
        LDAB    SECS
        ADDB    #$05            five more seconds, in B [quiet]
        DAA                     decimal adjust the sum in B [trap daa-after]
        LDAB    #$15
        ABA                     A plus B [quiet]
        DAA                     decimal adjust A after ABA [quiet]
        LDAA    ADC             read the converter [quiet]
        CMPA    #LIMIT          compare with 200 [quiet]
        BGT     ALARM           reading above 200 [trap signed-branch]
        BHI     ALARM           reading above 200 [quiet]
        CMPA    #100            compare with 100 [quiet]
        BCS     ALARM           reading above 100 [trap inverted-branch]
        BLS     ALARM           reading 100 or less [quiet]
        BITA    #$01            bit 0 of the reading [quiet]
        BEQ     ALARM           reading is odd [trap inverted-branch]
        BNE     ALARM           reading is odd [quiet]
        LDAA    TEMP
        CMPA    #$F6            compare with minus 10 [quiet]
        BLT     ALARM           colder than minus 10 [quiet]
        BCS     ALARM           colder than minus 10 [trap signed-branch]
        LDX     PTR
NEXT    INX
        CPX     #TABEND         end of the table? [quiet]
        BEQ     WRAPP           at the end [quiet]
        BCS     NEXT            still below the end [trap cpx-carry]
        CPX     #TABLE          before the table? [quiet]
        BCS     WRAPP           pointer below the table [trap cpx-carry]
        BHI     STORE           pointer above the table start [trap cpx-carry]
        BNE     STORE           pointer not at the table start [quiet]
WRAPP   LDX     #TABLE          wrap to the start [quiet]
STORE   STX     PTR
        RTS
ALARM   SWI
