        NAM     TRAINER
        TTL     KEYPAD ROUTINES FOR THE TRAINER
; Keypad and display routines for an MC6800 trainer, in the style of the
; classic resident assemblers: ';' comments, OPT and TTL, no precedence.
        SPC     1
DISPLAY_SEGMENT_TABLE EQU $C110
DISPLAY_SEGMENT_COUNT EQU 6
KEYPORT EQU     $8020
KEYPORT EQU     $8020
ACIA
        EQU     $8008
SCRATCH EQU     $40
* A call through the monitor, with a named parameter
SCALL   MACRO   FUNC
        LDAB    #FUNC
        JSR     >MONITOR
        ENDM
        ORG     $0100
   START:  LDS  #$7F
        LDX     #DISPLAY_SEGMENT_TABLE
        LDAA    ,X
        STAA    <SCRATCH;save the first segment
        LDAB    #DISPLAY_SEGMENT_COUNT
LOOP    CLR     ,X
        INX
        DECB
        BHS     LOOP
        LDAA    KEYPORT
        LSLA
        LSL     SCRATCH
        BLO     DONE
        LDAA    #'K'
        STAA    >SCRATCH   force the long form
        SCALL   @17
DONE    LDAA    <FAR
        RTS
        CLRA    * this comment runs on past the end of what our assemblers read as one line this comment runs on past the end of what our assemblers read as one line
TABLE   FCB     1, 2, 3,  $FF
        FDB     START,DONE
        PAGE
FAR     EQU     $20
MONITOR EQU     $E000
        END     START
