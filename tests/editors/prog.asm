* Diagnostics as an editor sees them: each error's line is the line of this file.
        ORG     $40
START   LDAA    #$100
        LDAA    #5,X
* a comment line of 200 characters: the listing counts it as two lines, an editor as one --------------------------------------------------------------------------------------------------------------
        LDAB    UNDEF
        FCB     1,2,3,4,,6
HERE    LDAA    HERE
        NOP
LATER   NOP
        BRA     START
* 127 characters and then the line feed: the line feed alone is read as one more line =========================================
        CMPA    #$1FF
