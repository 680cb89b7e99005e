; Macro arguments that hold a bracket or a quote, values below zero in dasm's wide arithmetic
; before a division or right shift, operators between labels, and the sized
; data and reserve directives, "* =" in column 1, ALIGN, a name with @, and comparisons,
; remainders and ^ of the location and of labels, a label on ALIGN, LONG.
        processor 6803
        org $F000
        mac pair
        dc.b {1}
        dc.b {2}
        endm
        pair '[,%1011100
        pair '(,3
        pair '),[1+2]*3
SHIFT   = 5
start   ldaa #first-second>>SHIFT
        ldab #[first-second]/2
        ldaa #start^second
        ldab #second%7
first   nop
second  nop
        ds.w 2
        ds.w 1,$1234
        ds.b 2,7
        dc.l $12345678,-2
        dc.s $ABCD
        dc.w first
* = * + 2
        dc.b 1
@here   dc.b 3
        align 4,$EA
        dc.b 4
        align 2
        ldaa @here
        dc.b [* <= $E7]&$FF, [.%7]&$FF
XL      dc.b [XL^3]&$FF
AL      align 32
        dc.w AL
        long 1
