BUF     EQU     $20
MAXLEN  EQU     40
BIGC    EQU     300
        STAA    BUF+2*3
        CMPA    MAXLEN
        LDX     BIGC
        CMPA    BIGC            the # form is out of range: left as it is
