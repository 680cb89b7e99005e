* Nothing to say about this one
        ORG     $100
START   LDAA    #$41
        STAA    $80
        BRA     START
        END
