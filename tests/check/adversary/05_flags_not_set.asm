* for vorik
* Counting and scanning loops. Several branches test a flag that the
* instruction just before them does not change.
        ORG     $80
COUNT   RMB     1
TOTAL   RMB     2
BUF     RMB     16
BUFEND  EQU     *
        ORG     $F000
START   LDX     #BUF
        LDAB    #16
FILL    CLR     0,X
        INX
        DECB
        BCS     DONE            stop when DECB goes below zero [trap flag-not-set]
        BNE     FILL            until B reaches zero [quiet]
DONE    LDAA    COUNT
        INCA
        BCS     WRAP            carry out of INCA on $FF [trap flag-not-set]
        BEQ     WRAP            INCA wrapped from $FF to 0 [quiet]
        STAA    COUNT
WRAP    LDX     #BUFEND
SCAN    DEX
        BMI     EMPTY           X went below zero [trap flag-not-set]
        CPX     #BUF            back at the start? [quiet]
        BEQ     EMPTY           reached the first byte [quiet]
        TST     0,X             is this byte zero? [quiet]
        BEQ     SCAN
EMPTY   PSHA
        PULA
        BEQ     ZERO            the value just pulled is zero [trap flag-not-set]
        TSTA                    the value just pulled is zero? [quiet]
        BEQ     ZERO            yes, it is zero [quiet]
        LDAB    #4
        ABX
        BCS     ZERO            X overflowed past $FFFF [trap flag-not-set]
        LDAA    #10
        LDAB    #25
        MUL
        BEQ     ZERO            product is zero [trap flag-not-set]
        BCC     SMALL           bit 7 of the low byte clear [quiet]
        STD     TOTAL           keep the product [quiet]
        BEQ     ZERO            the stored product is zero [quiet]
        XGDX
        BEQ     ZERO            D was zero before the swap [trap flag-not-set]
        CPX     #0              X (old D) zero? [quiet]
        BEQ     ZERO
SMALL   LDAA    TOTAL
        BCS     ZERO            TOTAL high byte above 127 [trap flag-not-set]
        BMI     ZERO            TOTAL high byte above 127 [quiet]
        TAB
        BEQ     ZERO            the copy in B is zero [quiet]
        TPA
        BMI     ZERO            the copied condition codes have bit 7 set [trap flag-not-set]
        ASLA
        BCS     ZERO            the bit shifted out was set [quiet]
        LSRD
        BCS     ZERO            the bit shifted out of D was set [quiet]
        TST     COUNT
        BCS     ZERO            COUNT is negative [trap flag-not-set]
        BMI     ZERO            COUNT is negative [quiet]
        INS
        BEQ     ZERO            stack pointer reached zero [trap flag-not-set]
        DES
ZERO    BRA     START
