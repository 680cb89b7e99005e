; the Macro Assembler's 6801 syntax: hi() and lo(), '$' as the location, its precedence (* before +), and a
; direct address defined further down
        cpu     6801
        org     $E000
start:  ldaa    #lo(table)
        ldab    #hi(table)
        staa    count
        ldaa    #1+2*3
        ldx     #table
        bra     $
table:  fcb     'A',9
count   equ     $40
