* A program for the Neovim client test
BUF      EQU     $20
START    LDAA    #$10
         STAA    BUF+2*3
         LDAB    COUNT
         BRA     START
COUNT    FCB     3
  LSLA
