 nop
 tab nop
 nop
