 nop
 tab