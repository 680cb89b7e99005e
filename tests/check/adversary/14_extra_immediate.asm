* for vorik
* Pointers and variables: a '#' in front of a variable's name loads its
* address, not the value stored there.
LIMIT   EQU     100             a constant
        ORG     $80
PTR     RMB     2               a pointer variable
MAXV    RMB     1               a limit variable, set at run time
COUNT   RMB     1
TABLE   RMB     16
        ORG     $F000
START   LDX     #TABLE          X points at the table [quiet]
        STX     PTR             store the pointer [quiet]
        LDAA    #LIMIT          the constant limit [quiet]
        STAA    MAXV            as the run time limit [quiet]
NEXT    LDX     #PTR            X = the pointer stored in PTR [trap extra-immediate]
        LDX     PTR             X = the pointer stored in PTR [quiet]
        LDAA    0,X             byte under the pointer [quiet]
        CMPA    #MAXV           compare with the limit variable [trap extra-immediate]
        CMPA    MAXV            compare with the limit variable [quiet]
        CMPA    #LIMIT          compare with the constant 100 [quiet]
        BHI     DONE
        LDAB    #COUNT          how many bytes so far [trap extra-immediate]
        LDAB    COUNT           how many bytes so far [quiet]
        INCB
        STAB    COUNT
        LDD     #PTR            D = the pointer value [trap extra-immediate]
        LDD     PTR             D = the pointer value [quiet]
        ADDD    #1              pointer to the next byte [quiet]
        STD     PTR
        SUBD    #TABLE+16       past the end of the table? [quiet]
        BNE     NEXT
DONE    LDX     #MSG            X points at the message [quiet]
        LDD     #MSG            D = address of the message [quiet]
        ADDD    #COUNT          add the number of bytes counted [trap extra-immediate]
        ADDB    COUNT           add the number of bytes counted, low byte [quiet]
        ADCA    #0              carry into the high byte [quiet]
        LDAA    #MSG/256        high byte of the message address [quiet]
        RTS
MSG     FCC     /OK/
        FCB     0
