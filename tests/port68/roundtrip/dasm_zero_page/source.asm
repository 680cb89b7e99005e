; zero-page variables defined after the code that uses them, in dasm's dialect
        processor 6803
        seg code
        org $E000
BUFEND  equ #buf + 16
start   ldaa count
        staa flag
        ldab #'
        ldx #BUFEND
        dc.b #$40, 1
        ds 2
        ldaa #5-K
        jmp start
K       equ 10
        seg.u zp
        org $80
count   ds 1
flag    ds 1
buf     ds 16
