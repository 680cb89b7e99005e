; a small ROM with its vectors at the top, in crasm's dialect
        cpu 6801
        * = $F000
MASK    = 5
PUT     macro
        ldaa #\1
        staa \2
        endm
reset   lds #$FF
JMP start
patch   ldab #~MASK
        ds 3
start   PUT ',',$80
        PUT ')',$81
        ldaa #MASK-10
        bra patch
        ds $F020-*,$FF
        * = $FFF8
        dw reset,reset,reset,reset
