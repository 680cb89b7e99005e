* for vorik
* 16-bit routines on the 6801. A fourth letter that names no form of the
* instruction quietly gives the A form.
        ORG     $80
SUM     RMB     2
CNT     RMB     1
        ORG     $F800
INIT    CLRX                    clear the index register [trap register-suffix]
        LDX     #0              clear the index register [quiet]
        CLRD                    clear the whole of D [trap register-suffix]
        CLRA                    clear D, high half [quiet]
        CLRB                    clear D, low half [quiet]
        STD     SUM             sum starts at zero [quiet]
        LDAD    #10             D = 10 [trap register-suffix]
        LDD     #10             D = 10 [quiet]
        LDA B   #10             ten passes in B [quiet]
        STAB    CNT
LOOP    INCX                    next table entry [trap register-suffix]
        INX                     next table entry [quiet]
        ADDD    SUM             add the running sum [quiet]
        ADDX    #1              bump the pointer [trap register-suffix]
        ABX                     add B to the pointer [quiet]
        CMPD    #100            D reached 100? [trap register-suffix]
        SUBD    #100            D reached 100? [quiet]
        CMPX    #$40            X reached $40? [trap register-suffix]
        CPX     #$40            X reached $40? [quiet]
        PSHD                    save D across the call [trap register-suffix]
        PSHB                    save D, low byte first [quiet]
        PSHA                    save D, high byte [quiet]
        BSR     SHOW
        PULA                    restore D, high byte [quiet]
        PULB                    restore D, low byte [quiet]
        TSTD                    D zero? [trap register-suffix]
        ASLD                    D times two [quiet]
        LSR D                   D halved again [quiet]
        NEGD                    two's complement of D [trap register-suffix]
        COMA                    two's complement of D, step 1 [quiet]
        COMB                    two's complement of D, step 2 [quiet]
        ADDD    #1              two's complement of D, step 3 [quiet]
        XGD                     swap D and X [quiet]
        DEC     CNT
        BNE     LOOP
        RTS
SHOW    RTS
