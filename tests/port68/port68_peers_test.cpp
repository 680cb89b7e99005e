// SPDX-License-Identifier: MIT
// Rules that the differential runs against crasm, dasm and sdas6808 showed: each case is a
// program the peer assembles, with the bytes it makes.
#include <gtest/gtest.h>

#include "port68_support.h"

namespace {

TEST(Port68Peers, BytesAsThePeersMakeThem) {
    const ByteCase cases[] = {
        // DS without a fill value writes zeros in both (but not in a section without bytes)
        { "crasm", " * = $100\n nop\n ds 3\n nop\n",                          "01 00 00 00 01" },
        { "dasm",  " org $100\n nop\n ds.b 2\n nop\n",                        "01 00 00 01" },
        { "dasm",  " seg.u zp\n org $80\nV ds 2\n seg code\n org $100\n ldaa V\n", "96 80" },
        // dasm's '.' in column 1 set to a value is the location
        { "dasm",  " org $100\n nop\n. = $104\n nop\n.\tEQU $106\n nop\n",        "01 01 01" },
        // a negative 8-bit immediate of constants is its two's complement
        { "dasm",  "K equ 10\n org $100\n ldaa #5-K\n ldab #0-1\n",           "86 FB C6 FF" },
        { "dasm",  "K equ 10\n org $100\n ldaa 8-K,x\n",                       "A6 FE" },
        // a right shift or division of a negative value, computed with a sign in 32 bits
        { "crasm", "K = 9\n * = $100\n subd #0+(K-3000)>>1\n",                "83 FA 28" },
        { "dasm",  "K equ 9\n org $100\n ldd #[K-3000]/2\n",                  "CC FA 29" },
        // a division by a negative value: crasm's '|' binds tighter than '/'
        { "crasm", "K = 11\n * = $100\n sbcb #(0+(K/$4|($4-(0xd/02h))))&$FF\n", "C2 FB" },
        // a product past 16 bits folded before the shift that follows
        { "dasm",  "K equ 2\n org $100\n dc.w [576*2398+K]>>2\n",             "44 E0" },
        // character constants at both ends of an expression in a list are no string
        { "crasm", " * = $100\n db '>'+1&'>',2\n",                             "3E 02" },
        // a character constant before the index register
        { "crasm", " * = $100\n ldaa 1+(2+'-'),x\n",                          "A6 30" },
        // a long list cut into several lines: '*' stays the start of the source's line
        { "crasm", " * = $100\n db 10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,*&255,*+1&255\n",
          "0A 0B 0C 0D 0E 0F 10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 00 01" },
        // crasm's macro arguments: ',' is one argument
        { "crasm", "m macro\n ldaa #\\1\n adda #\\2\n endm\n * = $100\n m ',',')'\n", "86 2C 8B 29" },
        // dasm puts arguments in only as {1}: &1 and \1 in a string stay as written
        { "dasm",  " mac m\n ldaa #{1}\n dc.b \"a&1\\1\"\n endm\n org $100\n m 5\n", "86 05 61 26 31 5C 31" },
        // dasm's apostrophe that ends the operand is a blank, also from a macro argument
        { "dasm",  " mac m\n ldaa #{1}\n adda #{2}\n endm\n org $100\n m ',2\n ldab #'\n", "86 20 8B 02 C6 20" },
    };
    check_bytes(cases, std::size(cases));
}

// The ASxxxx family, each case assembled by sdas6808 and linked by sdld.
TEST(Port68Peers, BytesAsTheAsxxxxFamilyMakesThem) {
    const ByteCase cases[] = {
        // '^' binds tighter than '&', and '|' least
        { "asxxxx", " .org 0x100\n .db 1 ^ 3 & 6, 1 | 2 ^ 3, 2 + 3 << 1, 7 & 3 | 8\n", "02 01 0A 0B" },
        // the temporary radix operators; a leading 0 stays decimal
        { "asxxxx", " .org 0x100\n .db $$1F, $%101, $&17, $#12, 0h2A, 0q17, 0d99, 077\n", "1F 05 0F 0C 2A 0F 63 4D" },
        // "AB is two characters, the first the high byte; escapes, octal ones too
        { "asxxxx", " .org 0x100\n .dw \"AB, 'A\n .db '\\n, '\\101\n", "41 42 00 41 0A 41" },
        // '.' in a list is the address of its own item
        { "asxxxx", " .org 0x100\n .db 1, ., .+1\n .dw ., 2, .-2\n", "01 01 03 01 03 00 02 01 05" },
        // assignments in any column; '. = . + n' skips bytes
        { "asxxxx", " .org 0x100\n .db 1\n . = . + 2\n .dw .\n K = 5\n\tL =: K + 1\n .db L\n", "01 01 03 06" },
        // an assignment does not end the block of n$ labels
        { "asxxxx", " .org 0x100\nA:\n1$: .db 1\n C = 3\n .dw 1$\nB: .db 2\n", "01 01 00 02" },
        // any two like characters hold a string, ';' and ',' inside; .rs reserves
        { "asxxxx", " .org 0x100\n .ascii /a;b,c/ ; comment\n .strz |x|\n .rs 1\n .db 9\n", "61 3B 62 2C 63 78 00 09" },
        // unsigned 32-bit division and shift; a condition reads the 32 bits with a sign
        { "asxxxx", " .org 0x100\nK = ~0x8F\n .db K / 11, -128 / 17, K >> 4\n .ifgt K >> 0\n .db 1\n .else\n .db 2\n .endif\n",
          "67 07 F7 02" },
        // the high byte is bits 8 to 15, also of a value past 16 bits
        { "asxxxx", " .org 0x100\n .dw >0x123456, <0x123456\n .db >(.-(~0xf96d)), >(. + 0x12345)\n", "00 34 00 56 FA 24" },
        // a quote in a macro argument opens no string, and '<' no <text>
        { "asxxxx", " .org 0x100\n .macro m a, b\n .db a, b\n .endm\n m \"AB, '[\n m <'>, 1\n", "42 5B 3E 01" },
    };
    check_bytes(cases, std::size(cases));
    // '$12' is a name in the family, not a number
    Converted r = convert(" .org 0x100\n .db $12\n", "asxxxx");
    EXPECT_EQ(r.status, 3) << r.out;
}

// --keep-gaps: DS stays RMB, and a shift by 32 or more has no value to count on.
TEST(Port68Peers, GapsOnRequestAndShiftsPastTheWord) {
    PortContext ctx;
    ctx.cpu = &CPU_MC6801;
    ctx.dialect = dialect_find("crasm");
    ctx.keep_gaps = true;
    ctx.files.push_back("prog.asm");
    EXPECT_EQ(port_source(ctx, " * = $100\n nop\n ds 3\n"), 0);
    EXPECT_NE(ctx.out.find("RMB 3"), std::string::npos) << ctx.out;

    Converted r = convert(" org $100\n dc.w 1<<40\n", "dasm");
    EXPECT_EQ(r.status, 3) << r.out;
    EXPECT_NE(r.report.find("prog.asm:2: expression 1<<40: a shift by 40 has no equivalent"), std::string::npos) << r.report;
}

}  // namespace

namespace {

// Rules published sources need beyond the differential runs.
TEST(Port68Peers, RulesOfPublishedSources) {
    const ByteCase cases[] = {
        { "tasm",     " .org $100\n .byte 1,2,\n",                 "01 02" },
        // FCC with C escapes where the dialect has them
        { "asl",      " org $100\n fcc \"A\\tB\\\\\\x27\"\n",        "41 09 42 5C 27" },
        // a #define of a directive or mnemonic is text; .define NAME defines it for #ifdef
        { "tasm",     "#define SEI_ sei\n#define BYTE .byte\n .define DEBUG\n .org $100\n SEI_\n BYTE 1,2\n"
                      "#ifdef DEBUG\n nop\n#endif\n",                    "0F 01 02 01" },
        { "motorola", " ORG $100\n FCC 'IT\\'S'\n FCC /A\\\\B/\n",  "49 54 27 53 41 5C 42" },
        // an operand longer than ours holds, computed from the constants known here
        { "crasm",    "K = 3\n * = $100\n ldaa #K+1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16+17-18-19-20-21-22-23-24-25-26-27-28-29-30-31-32-33\n",
          "86 04" },
        { "crasm",    " * = $100\nJMP PATCH\nPATCH rts\n",          "7E 01 03 39" },
        // a09: NAME TEXT value makes no bytes and defines &NAME, also for IFC; a tab in a
        // string is blanks up to the next 8-column stop
        { "a09",      "VER TEXT 12\nMSG TEXT \"hi\"\n ORG $100\n IFC &VER,12\n FCB &VER\n ENDC\n FCC \"&MSG\"\n FCC \"a\tb\"\n",
          "0C 68 69 61 20 62" },
        // a09's own names: the assembler, its version, the fill byte, and one per option, set
        // by OPT as the source goes (the other choices of the set go to 0)
        { "a09",      " ORG $100\n IF &M09\n NOP\n ENDIF\n OPT NOW,M01\n IF &M01&&&NOW\n SWI\n ENDIF\n"
                      " IF &M09|&WAR\n NOP\n ENDIF\n FCC \"&ASM\"\n FCB &FILCHR\n FDB &VERSION\n",
          "01 3F 41 30 39 00 01 2D" },
    };
    check_bytes(cases, std::size(cases));
    Converted r = convert(" ORG $100\n FDB &VERSION\n", "a09");
    EXPECT_NE(r.report.find("&VERSION put in as $012D"), std::string::npos) << r.report;
}

// a09's &PASS differs between its passes: a line that asks for it is reported.
TEST(Port68Peers, PassOfA09IsReported) {
    Converted r = convert(" ORG $100\n IF &PASS=2\n NOP\n ENDIF\n", "a09");
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.report.find("prog.asm:2: a09's &PASS is 1 in the first pass"), std::string::npos) << r.report;
}

}  // namespace
