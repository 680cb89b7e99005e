; ports of the HD6303
DDR1    equ $00
PORT1   equ $02
