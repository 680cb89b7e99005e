* comment line: listed whole, LDAA #1 here assembles nothing
 ORG $20
HERE

 NOP
THERE   
