* for halde
* A 6800 board: ROM at $E000, PIA at $8004, RAM at $0000-$007F.
* Numbers without '$' are decimal; every value wraps at 16 bits and FCB
* keeps only the low byte, without a range check.
PIADA   EQU     $8004           PIA data register A
PIACA   EQU     $8005           PIA control register A
PIADB   EQU     8006            PIA data register B at $8006 [trap missing-hex-prefix]
PIACB   EQU     $8007           PIA control register B [quiet]
RAMTOP  EQU     $007F
BAUD    EQU     9600
        ORG     0               RAM variables from address zero [quiet]
DELAY   RMB     2
        ORG     $E000           code in ROM at $E000 [quiet]
START   LDS     #RAMTOP         stack at the top of RAM [quiet]
        LDS     #127            stack at $7F, 127 in decimal [quiet]
        CLR     PIACA           select the direction register [quiet]
        LDAA    #$FF            all lines outputs [quiet]
        STAA    PIADA           all lines outputs [quiet]
        LDAA    #04
        STAA    PIACA           select the data register again [quiet]
        LDAA    #10             bit 4 set, $10 [trap missing-hex-prefix]
        LDAA    #$10            bit 4 set [quiet]
        LDAA    #%00010000      bit 4 set [quiet]
        STAA    PIADA
        LDX     #1000           a delay of 1000 loops [quiet]
        LDX     #$1000          a delay of 4096 loops [quiet]
        LDX     #$12000         a delay of $12000 loops [trap wrap-16bit]
        LDX     #70000          a delay of 70000 loops [trap wrap-16bit]
        LDX     #65535          the longest delay [quiet]
        STX     DELAY
WAIT    DEX
        BNE     WAIT
        LDAB    #255            largest count [quiet]
        LDAB    #%11110000      high nibble mask [quiet]
        LDAB    #80             the sign bit, $80 [trap missing-hex-prefix]
        LDAB    #128            the sign bit, $80 [quiet]
        CLR     PIACB           select direction register B [quiet]
        STAB    PIADB           port B lines as outputs
        SWI
RATES   FDB     BAUD            9600 baud [quiet]
        FDB     BAUD*8          clock for 9600 baud, 76800 [trap wrap-16bit]
        FDB     BAUD*4          clock for 9600 baud, 38400 [quiet]
        FCB     BAUD/100        96, one byte [quiet]
        FCB     BAUD/10         960, one byte [trap fcb-range]
        FCB     300             300 baud code, one byte [trap fcb-range]
        FCB     -1              end of table marker $FF [quiet]
        FCB     $FF             end of table marker [quiet]
        FCB     256             end of table marker $FF [trap fcb-range]
        FCB     START           entry point of the code [trap fcb-range]
        FCB     START/256       high byte of the entry point [quiet]
        FCB     START&$FF       low byte of the entry point [quiet]
        FDB     START           entry point of the code [quiet]
