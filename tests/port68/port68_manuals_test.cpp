// SPDX-License-Identifier: MIT
// Rules of asl, vasm, tasm and a09 as their manuals state them: each case is a program of the
// dialect with the bytes its assembler makes, and the forms port68 must report.
#include <gtest/gtest.h>

#include "port68_support.h"

namespace {

TEST(Port68Manuals, BytesAsTheManualsDescribeThem) {
    const ByteCase cases[] = {
        // asl: shifts bind tighter than +, & tighter than *; ^ is the power, ! the exclusive
        // or, # the remainder, <> and != the inequality, ~~ the logical not; comparisons last
        { "asl",  " org $100\n ldaa #2+3<<1\n ldab #3*6&3\n ldaa #2^3\n ldab #6!3\n ldaa #7#4\n"
                  " ldab #1<>2\n ldaa #~~0\n ldab #1+1=2\n",                       "86 08 C6 06 86 08 C6 05 86 03 C6 01 86 01 C6 01" },
        // vasm: shifts, then &, then ^ (also ~), then | (also !), then * / % //, then + -
        { "vasm", " org $100\n ldaa #2+3<<1\n ldab #3*6&3\n ldaa #6~3\n ldab #6!1\n ldaa #7//4\n"
                  " ldab #1|2*3\n ldaa #1<>2\n",                                   "86 08 C6 06 86 05 C6 07 86 03 C6 09 86 01" },
        // asl's escapes: a number is decimal, after x hexadecimal and after 0 octal; \H and \I
        // are the quotes, letters in either case
        { "asl",  " org $100\n fcc \"\\65\\x42\\0103\\H\\I\\N\"\n ldaa #'\\t'\n",     "41 42 43 27 22 0A 86 09" },
        // vasm reads a backslash as a character unless -esc is given; ds writes zeros, dcb
        // and blk its fill; \# is the count of arguments and \0 the (absent) qualifier
        { "vasm", " org $100\n dc.b \"a\\n\"\n ds.b 2\n dcb.b 2,$ff\n blk.b 1\n",      "61 5C 6E 00 00 FF FF 00" },
        { "vasm", "m macro\n dc.b \\#,\\1\n dc.b \"\\0x\"\n endm\n org $100\n m 7,8\n",    "02 07 78" },
        // vasm and asl: .name lives until the next other label; vasm also takes name$, asl
        // reaches a local of another label by the composed name
        { "vasm", " org $100\nf1 nop\n.l bra .l\nl$ bra l$\nf2 nop\n.l bra .l\nl$ bra l$\n",
          "01 20 FE 20 FE 01 20 FE 20 FE" },
        { "asl",  " org $100\nf1: nop\n.l: bra .l\nf2: nop\n.l: bra .l\n bra f1.l\n", "01 20 FE 01 20 FE 20 F9" },
        // asl's := sets anew and DFS reserves; a09 and vasm test a name with IFD and IFND,
        // a09 zeros with RZB
        { "asl",  " org $100\nX := 1\nX := 2\n ldaa #X\n dfs 1\n nop\n",              "86 02 01" },
        { "a09",  " ORG $100\nK EQU 1\n IFD K\n NOP\n ENDIF\n IFND K\n SWI\n ENDIF\n RZB 2\n", "01 00 00" },
        { "vasm", " org $100\n ifd NOPE\n swi\n endif\n ifnd NOPE\n nop\n endif\n",         "01" },
        // tasm: no precedence, left to right
        { "tasm", " .org $100\n ldaa #2+3*2\n",                                    "86 0A" },
    };
    check_bytes(cases, std::size(cases));
}

// What the manuals describe and port68 cannot write in ours is reported, never converted to
// something else.
TEST(Port68Manuals, FormsWithoutEquivalentAreReported) {
    struct Case { const char* from; const char* source; const char* why; };
    const Case cases[] = {
        { "asl",  " org $100\n fcc \"v=\\{1+1}\"\n",   "puts in the value of an expression" },
        { "asl",  " org $100\nL ldx #L^2\n",           "no equivalent" },
        { "asl",  " org $100\n ldaa #5><3\n",          "no equivalent" },
        { "asl",  " org $100\n if 1\n nop\n elseif 0\n swi\n endif\n", "elseif has no equivalent" },
        { "a09",  " ORG $100\n BIN data.bin\n",        "BIN has no equivalent" },
        { "a09",  " OPT GAS\n ORG $100\n LDAA #012\n",   "leading 0 as octal" },
        { "vasm", " org $100\n even\n",                "even has no equivalent" },
        { "vasm", " org $100\n ifb\n nop\n endif\n",   "ifb has no equivalent" },
    };
    for (const Case& c : cases) {
        Converted r = convert(c.source, c.from);
        EXPECT_EQ(r.status, 3) << c.source << r.out;
        EXPECT_NE(r.report.find(c.why), std::string::npos) << c.source << r.report;
        EXPECT_EQ(r.report.find("every line converted"), std::string::npos) << r.report;
    }
}

}  // namespace
