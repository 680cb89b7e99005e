; The subconditionals of the ASxxxx family inside one .if block: .ift (while the condition
; holds), .iff (while it does not) and .iftf (in either case); .even and .bndry leave gaps;
; .iif with each form of its condition; .mexit ends the whole .rept; "." in a list is its item.
        .module subcond
        .area   CODE (ABS)
        .org    0x3A00
level = 0b1001 - 0d10
        .ifgt   level
        .ift
        .byte   1
        .iff
        .byte   2
        .iftf
        .byte   3
        .endif
        .ifeq   level + 1
        .iff
        .byte   4
        .ift
        .byte   5
        .endif
        .byte   6
        .even
        .byte   7
        .bndry  4
        .byte   8
        .iif    level, .byte 9
        .iif    level+1, .byte 10
        .iifeq  level+1, .byte 11
        .iif    ne,level, .byte 12
        .iif    gt level, .byte 13
        .rept   3
        .byte   14
        .mexit
        .endm
here:   .byte   1, (.-here)^4
