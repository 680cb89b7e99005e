; Conditions with every comparison crasm's IF takes, and a label named SET in column 1
; (crasm has no SET directive: the word is a label there).
        cpu 6801
REV     = 103
        * = $F000
        code
        if REV<>104
        db 1
        else
        db 2
        endc
        if REV<>103
        db 3
        else
        db 4
        endc
        if REV+1<>104
        db 5
        endc
        if REV!=103
        db 6
        endc
        if REV>=103
        db 7
        endc
        if REV<=102
        db 8
        endc
        if REV=103
        db 9
        endc
GTRANG  rts
SET     JSR GTRANG
        bra SET
