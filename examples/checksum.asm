* checksum.asm: power-up self test for an MC6801 board
*
* 1. The 16-bit word sum of the parameter block must equal the value
*    stored after it (the block is summed with LDD/ADDD, stepping X
*    with ABX).
* 2. The external RAM is tested byte by byte with the patterns $55
*    and $AA and left cleared.
* The result goes to port 1: bit 0 set for a bad checksum, bit 1 set
* for a RAM fault; all bits clear when both tests pass.
        NAM     SELFTEST
*
P1DDR   EQU     $00             port 1 data direction
P1DATA  EQU     $02             port 1 data
RAMLO   EQU     $4000           external RAM, first byte
RAMHI   EQU     $40FF           external RAM, last byte
STACK   EQU     $00FF
*
* Variables in the on-chip RAM
        ORG     $0080
SUM     RMB     2               running sum
LIMIT   RMB     2               first address after the block
RESULT  RMB     1               failure bits for port 1
*
        ORG     $F800
START   LDS     #STACK
        LDAA    #$FF
        STAA    P1DDR           port 1: all outputs
        CLR     RESULT
*
* Test 1: word checksum of the parameter block
        LDX     #PARAMS
        LDD     #PAREND
        STD     LIMIT
        BSR     WSUM
        SUBD    PARSUM          D = 0 when the sum matches
        BEQ     RAMCHK
        LDAA    #$01
        STAA    RESULT
*
* Test 2: walk the external RAM
RAMCHK  LDX     #RAMLO
        BSR     MEMTST
        BCC     REPORT
        LDAA    RESULT
        ORAA    #$02
        STAA    RESULT
REPORT  LDAA    RESULT
        STAA    P1DATA
DONE    WAI
        BRA     DONE
*
* WSUM: D = 16-bit sum of the words from X up to LIMIT (exclusive)
WSUM    CLRA
        CLRB
        STD     SUM
WSLOOP  LDD     0,X
        ADDD    SUM
        STD     SUM
        LDAB    #2
        ABX                     next word
        CPX     LIMIT
        BNE     WSLOOP
        LDD     SUM
        RTS
*
* MEMTST: test the bytes from X to RAMHI; carry set on the first fault
MEMTST  LDAA    #$55
        STAA    0,X
        CMPA    0,X
        BNE     MTBAD
        COMA                    $AA, the other pattern
        STAA    0,X
        CMPA    0,X
        BNE     MTBAD
        CLR     0,X
        INX
        CPX     #RAMHI+1
        BNE     MEMTST
        CLC
        RTS
MTBAD   SEC
        RTS
*
* Parameter block and its checksum
PARAMS  FDB     $1234,$5678,$9ABC
        FDB     4800            baud rate
        FCC     /V1.0/
PAREND  EQU     *
PARSUM  FDB     $1234+$5678+$9ABC+4800+$5631+$2E30
*
        ORG     $FFFE
        FDB     START
        END
