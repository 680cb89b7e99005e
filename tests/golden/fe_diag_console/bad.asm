        ldaa    #1
        foo             unknown
1bad    ldaa    #nowhere
        nop
