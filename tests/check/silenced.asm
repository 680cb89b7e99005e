* check-file:no-value-wrap
BUF     EQU     $20
        STAA    BUF+2*3         meant so: check:no-precedence
* check:no-precedence,blank-in-operand
        STAA    BUF+2*3
        FCB     256
        STAA    BUF+2*3
