; Functions of the source's own (FUNCTION) from an include file, called inside each other.
        cpu 6801
        include "bytes.inc"
        org $1000
start   ldaa #hi(start+$123)
        ldab #lo(start+$123)
        fcb twice(3,hi(start)), lo(twice(1,2)*3)
