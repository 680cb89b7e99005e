* demo program
start   ldaa    #$10    load
        staa    $80     store
loop    bra     loop    spin
        end
