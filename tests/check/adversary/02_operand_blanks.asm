* for vorik
* Table walker: operands that hold a blank stop at the blank, and the
* rest of the operand silently becomes comment.
ENTSZ   EQU     4               bytes per table entry
NENT    EQU     8
        ORG     $80
TEMP    RMB     2
SPACES  RMB     1

        ORG     $F000
TABLE   RMB     ENTSZ*NENT
TABEND  EQU     *
BASE    EQU     $F100
ROMTOP  ORG     BASE + $100     code starts at $F200 [trap blank-in-operand]
START   LDX     #TABLE + ENTSZ  point at the second entry [trap blank-in-operand]
        LDX     #TABLE+ENTSZ    point at the second entry [quiet]
        LDAA    TABLE +1        second byte of the first entry [trap blank-in-operand]
        LDAA    TABLE+1         second byte of the first entry [quiet]
        LDAA    #'0 +1          the ASCII digit 1 [trap blank-in-operand]
        LDAA    #'0+1           the ASCII digit 1 [quiet]
        LDAB    #'  a blank character [quiet]
        CMPB    #'              compare with a blank [quiet]
        STAB    SPACES          remember it [quiet]
        LDD     #NENT * ENTSZ   table length in bytes, 32 [trap blank-in-operand]
        LDD     #NENT*ENTSZ     table length in bytes, 32 [quiet]
        ADDD    #TABLE          end address [quiet]
        STD     TEMP
        LDAA    3,X             last byte of the entry [quiet]
        LDAB    ENTSZ-1,X       last byte of the entry [quiet]
        LDAB    ENTSZ -1,X      last byte of the entry [trap blank-in-operand]
        CPX     #TABEND         past the end? [quiet]
        BNE     START
        RTS
HEADER  FCB     NENT ,ENTSZ     count and size bytes [trap blank-in-operand]
        FCB     NENT,ENTSZ      count and size bytes [quiet]
        FDB     START,TABLE     two addresses [quiet]
        FDB     START ,TABLE    two addresses [trap blank-in-operand]
MSG     FCC     /READY NOW/     a string with a blank inside [quiet]
DBLSZ   EQU     ENTSZ *2        twice the entry size, 8 [trap blank-in-operand]
        FCB     DBLSZ
