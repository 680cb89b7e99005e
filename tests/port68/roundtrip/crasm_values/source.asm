; Values as crasm keeps them: expressions wider than 16 bits, a name keeps 32 bits with a
; sign, a name below zero shifted right, 32-bit and byte-swapped data, ALIGN EVEN and ODD,
; a bit reference and its parts ADDR() and BIT().
        cpu 6801
        * = $2000
        code
BELOW     = '\n'+(-'a')
WIDE    EQU 180-%1100001100100010*(180|%111000010100110111000001+6)
        db (BELOW>>12)&$FF, (29+BELOW>>12)&$FF
        dl WIDE, WIDE/10, (WIDE^15)/10
        dw (WIDE/16)&$FFFF
        ddb $1234, BELOW
        db 1
        align even
        db 2
        align odd
        db 3
FLAG    EQU $D106{2}
        db BIT(FLAG), (ADDR(FLAG)/256)&$FF
        ldaa ADDR(FLAG)
