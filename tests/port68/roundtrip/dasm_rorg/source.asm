; A block placed after the loader and assembled for the address it is copied to (RORG ... REND):
; its labels, '*' and branches take that address, its bytes stay where they stand.
    processor 6803
    org $1000
start
    ldx #copy
    jmp $3400
copy
    rorg $3400
moved   ldaa #1
loop    deca
        bne loop
        ldx #moved
        jsr sub
        bra *
        dc.w *, loop
sub     rts
    rend
after   ldx #after
        bra start
