; as6801's syntax: sections, '=' constants, prefix radix forms, 1$ locals and the low byte
        .module blink
        .area   CODE (ABS)
        .org    0xE000
PORT    =       0x20
start:  ldaa    #0h0F
        ldab    #'A
1$:     decb
        bne     1$
        ldx     #<table
        .byte   1, 0b101, 0o17
        .word   start
table:  .ascii  "HI"
        .blkb   2
        bra     .
