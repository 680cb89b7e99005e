* vectors.asm: timer tick interrupt and the MC6801 vector table
*
* The output compare of the on-chip timer raises an interrupt every
* PERIOD cycles of E; the handler counts the ticks and sets the next
* compare value. The main loop shows a running light on port 1 and
* moves on one step every STEPS ticks. Only MC6800 instructions are
* used and every indexed operand has its offset, so the program also
* assembles for the MC6800.
        NAM     TICKER
*
P1DDR   EQU     $00             port 1 data direction
P1DATA  EQU     $02             port 1 data
TCSR    EQU     $08             timer control and status
OCRH    EQU     $0B             output compare, high byte
OCRL    EQU     $0C             output compare, low byte
EOCI    EQU     $08             TCSR: enable output compare interrupt
PERIOD  EQU     10000           E cycles per tick
STEPS   EQU     25              ticks per step of the light
STACK   EQU     $00FF
*
* Variables in the on-chip RAM
        ORG     $0080
TICKS   RMB     2               tick counter, high byte first
SWICNT  RMB     1               software interrupts taken
*
        ORG     $F000
RESET   LDS     #STACK
        CLR     TICKS
        CLR     TICKS+1
        CLR     SWICNT
        LDAA    #$FF
        STAA    P1DDR
        LDAA    #EOCI
        STAA    TCSR
        CLI
MAIN    LDX     #LIGHTS
STEP    LDAA    0,X
        STAA    P1DATA
        JSR     PAUSE
        INX
        CPX     #LIGHTE
        BNE     STEP
        BRA     MAIN
*
* PAUSE: sleep until STEPS more ticks have been counted
PAUSE   LDAB    #STEPS
PSWAIT  LDAA    TICKS+1
PSIDLE  WAI
        CMPA    TICKS+1
        BEQ     PSIDLE          woken by another interrupt
        DECB
        BNE     PSWAIT
        RTS
*
* Output compare: count the tick and set the next compare value.
* Reading TCSR with OCF set and then writing OCR clears OCF.
OCISR   LDAA    TCSR
        LDAB    OCRL
        ADDB    #PERIOD&$FF
        LDAA    OCRH
        ADCA    #PERIOD/256
        STAA    OCRH
        STAB    OCRL
        INC     TICKS+1
        BNE     OCDONE
        INC     TICKS
OCDONE  RTI
*
* Software interrupt: only counted
SWISR   INC     SWICNT
        RTI
*
* Interrupts that are never enabled
SPARE   RTI
*
LIGHTS  FCB     $01,$02,$04,$08,$10,$20,$40,$80
        FCB     $40,$20,$10,$08,$04,$02
LIGHTE  EQU     *
*
* Vector table, from the lowest priority up
        ORG     $FFF0
        FDB     SPARE           SCI
        FDB     SPARE           timer overflow
        FDB     OCISR           output compare
        FDB     SPARE           input capture
        FDB     SPARE           IRQ1
        FDB     SWISR           SWI
        FDB     SPARE           NMI
        FDB     RESET           reset
        END     RESET
