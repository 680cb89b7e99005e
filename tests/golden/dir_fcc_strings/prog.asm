 FCC /HELLO/
 FCC 'AB'
 FCC xOKx
 FCC /a b/ with blanks
EMPTY FCC //
 FCC /AB/C
 FCC /XY
OPEN FCC
 NOP
