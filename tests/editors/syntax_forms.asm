        LDA A   #%1010          register word, binary
        CLR B   $10             no operand after the register word: comment
        FCB     $FF,255,%11,'a  every radix
LOOP:   LDX     *+3             the location counter
        END     START           END takes no operand
HERE
        NOP     this is comment
        CMPA    #' '            a blank as a character constant
        LDAB    LABEL2,X        a digit in a symbol
