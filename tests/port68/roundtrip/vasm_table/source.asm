; vasm's Motorola syntax: character constants with closing quotes, dc and ds (ds writes zeros),
; and a direct address defined further down
        org     $E000
PORT    equ     $20
start   ldaa    #(1+2)*3
        ldab    #'A'
        staa    count
        dc.b    1,2,"ok"
        dc.w    start
        ds.b    2
count   equ     $40
