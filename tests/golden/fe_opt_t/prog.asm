* this comment line is long enough to run past the seventy-ninth column of the listing
start   ldaa    #$10    comment of 24 characters
        staa    $80     comment of 25 characters.
        nop             a comment that runs far beyond the cut at seventy-nine columns
 nop xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxabc
        end
