* for halde
* Record table addressing on a 6800. Expressions are evaluated strictly
* from left to right, with no precedence.
RECSZ   EQU     6               bytes per record
NREC    EQU     10
FIELD   EQU     2               offset of the count field
LOWNIB  EQU     $0F
HIGHBIT EQU     $80
        ORG     $0020
RECS    RMB     RECSZ*NREC      room for ten records [quiet]
RECEND  EQU     *
SAVEX   RMB     2
        ORG     $C000
START   LDX     #RECS+3*RECSZ   address of record 3 [trap left-to-right]
        LDX     #3*RECSZ+RECS   address of record 3 [quiet]
        LDAA    RECS+FIELD      count field of record 0 [quiet]
        LDAA    RECS+2*RECSZ+FIELD count field of record 2 [trap left-to-right]
        LDAA    2*RECSZ+FIELD+RECS count field of record 2 [quiet]
        LDAB    #RECSZ*NREC-1   last offset, 59 [quiet]
        LDAB    #NREC-1*RECSZ   offset of the last record, 54 [trap left-to-right]
        LDAB    #NREC*RECSZ-RECSZ offset of the last record, 54 [quiet]
        ANDA    #HIGHBIT|LOWNIB&$0F low nibble with the sign bit kept [trap left-to-right]
        ANDA    #LOWNIB|HIGHBIT the low nibble and the sign bit [quiet]
        ORAA    #HIGHBIT&$FF|1  sign bit and bit 0 [quiet]
        STX     SAVEX
        LDX     #RECS+RECSZ*NREC/2 middle of the table [trap left-to-right]
        LDX     #RECSZ*NREC/2+RECS middle of the table [quiet]
        SWI
COUNT   EQU     RECEND-RECS/RECSZ number of records, 10
HALF    EQU     NREC/2+1        one more than half the records, 6 [quiet]
HALFX   EQU     1+NREC/2        one more than half the records, 6 [trap left-to-right]
HALF2   EQU     NREC+1          eleven, halved below [quiet]
        FCB     COUNT,HALF,HALFX,HALF2/2 counts as bytes
        FDB     -200/4          minus 50 in a word [trap signed-division]
        FDB     -50             minus 50 in a word [quiet]
        FDB     30000/4*3       three quarters of 30000, 22500 [quiet]
        FDB     30000*3/4       three quarters of 30000, 22500 [trap wrap-16bit]
