* for halde
* Message table for a 6800 terminal program. FCC has no escapes: every
* character between the delimiters is one byte, as written.
CR      EQU     $0D
LF      EQU     $0A
ACIAST  EQU     $8008
ACIADA  EQU     $8009
        ORG     $F000
* PUTS: print the zero-terminated string at X
PUTS    LDAA    0,X
        BEQ     PUTSX
WTX     LDAB    ACIAST
        ASRB
        ASRB
        BCC     WTX
        STAA    ACIADA
        INX
        BRA     PUTS
PUTSX   RTS
START   LDX     #HELLO
        BSR     PUTS
        LDX     #PROMPT
        BSR     PUTS
        LDX     #DONE
        BSR     PUTS
        SWI
HELLO   FCC     /Hello, world/  greeting text [quiet]
        FCB     CR,LF,0         new line and the end mark [quiet]
PROMPT  FCC     /Ready\r\n/     prompt, then carriage return and line feed [trap fcc-escape]
        FCB     0               end of the prompt [quiet]
DONE    FCC     "It's done"     a text with an apostrophe in it [quiet]
        FCB     0               end mark [quiet]
TABHDR  FCC     /Name\tValue/   two columns separated by a tab [trap fcc-escape]
        FCB     0
ERRMSG  FCC     /Error: 50% full/ text with blanks and a percent sign [quiet]
        FCB     0
NOTERM  FCC     /Press a key/   prompt, zero-terminated for PUTS [trap missing-terminator]
DISKMSG FCC     /Insert disk/   another prompt, zero-terminated for PUTS [quiet]
        FCB     0
UNTERM  FCC     'Press any key  prompt text, the closing quote forgotten [trap fcc-unclosed]
        FCB     0
NODELIM FCC     HELP            the word, quotes left out [trap fcc-unclosed]
        FCB     0
WITHLEN FCC     4,HELP          a length byte, then the text [trap fcc-count-form]
        FCB     0
LENSTR  FCB     4               length byte of the counted string [quiet]
        FCC     /HELP/          the counted text [quiet]
HIBIT   FCC     /STO/           keyword, last letter with bit 7 set [quiet]
        FCB     'P+$80          the P with bit 7 set [quiet]
        FCB     'P|$80          the P with bit 7 set [quiet]
        FCB     $80+'P          the P with bit 7 set [quiet]
DIGITS  FCC     /0123456789/    digit table [quiet]
        FCB     '0+9            the digit nine [quiet]
        FCB     '9-'0           the value nine [quiet]
HEXA    FCB     'A-10           offset for hex letters, $37 [quiet]
        FCC     /\x41/          the letter A written C style [trap fcc-escape]
        FCB     'a-'A           case difference, 32 [quiet]
