// SPDX-License-Identifier: MIT
// Includes, macros, repeats and conditionals expanded before the line rules, and the names
// that must change for our assemblers.
#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

#include "port68_support.h"

namespace {

// The converted source assembled by vorik: its bytes, with no diagnostic.
std::string bytes_of(const Converted& r) {
    int status = 0;
    std::string hex = assembled_hex(CPU_MC6801, r.out, &status);
    EXPECT_EQ(status, 0) << r.out;
    return hex;
}

TEST(Port68Expand, MacroParameters) {
    const ByteCase cases[] = {
        { "crasm",    "put macro\n ldaa #\\1\n staa \\2\n endm\n put 1,$10\n put 2,$11\n",
                      "86 01 97 10 86 02 97 11" },
        { "dasm",     " MAC put\n ldaa #{1}\n ENDM\n put 7\n",                    "86 07" },
        { "a09",      "PUT MACRO\n LDAA #&1\n ENDM\n PUT 9\n",                    "86 09" },
        { "dasm",     " MAC two\n lda{2} #{1}\n ENDM\n two >$1234,a\n two <$1234,b\n", "86 12 C6 34" },
        { "motorola", "M MACRO\n FCB \\1\n ENDM\n M <1,2>\n",                  "01 02" },
        { "motorola", "SCALL MACR FUNC\n LDAB #FUNC\n SWI\n ENDM\n SCALL 3\n",    "C6 03 3F" },
        // a label on the call names the first byte of the expansion
        { "crasm",    "two macro\n nop\n nop\n endm\nHERE two\n ldx #HERE\n",     "01 01 CE 00 00" },
    };
    check_bytes(cases, std::size(cases));
}

TEST(Port68Expand, RepeatsAndConditionals) {
    const ByteCase cases[] = {
        { "dasm",     " REPEAT 3\n nop\n REPEND\n",                               "01 01 01" },
        { "motorola", "N EQU 2\n REPT N*2\n NOP\n ENDR\n",                        "01 01 01 01" },
        { "crasm",    "V = 1\n if V\n nop\n else\n swi\n endc\n",                  "01" },
        { "motorola", "V EQU 2\n IFEQ V-2\n NOP\n ENDC\n IFGT V-3\n SWI\n ENDC\n IFLE V-3\n RTS\n ENDC\n", "01 39" },
        { "crasm",    "V = 0\n if V\n nop\n else\n swi\n endc\n",                  "3F" },
        { "dasm",     "V = 1\n IF V > 1\n nop\n ELSE\n IF V == 1\n swi\n ENDIF\n ENDIF\n", "3F" },
        { "dasm",     "V = 1\n IFCONST V\n nop\n ENDIF\n IFNCONST W\n swi\n ENDIF\n", "01 3F" },
        { "motorola", "M MACRO\n IFC \\1,YES\n NOP\n ENDC\n ENDM\n M YES\n M NO\n", "01" },
        { "crasm",    "m macro\n nop\n exitm\n swi\n endm\n m\n",                  "01" },
        { "tasm",     "#define LOUD 1\n#ifdef LOUD\n .BYTE LOUD+1\n#endif\n",       "02" },
        { "tasm",     "#define QUIET\n#ifndef QUIET\n .BYTE 1\n#else\n .BYTE 2\n#endif\n", "02" },
    };
    check_bytes(cases, std::size(cases));
}

// Every input line is in the output, the expansion machinery as comments.
TEST(Port68Expand, EveryLineStaysInTheOutput) {
    const char* source = "m macro\n nop\n endm\nV = 0\n if V\n swi\n endc\n m\n";
    Converted r = convert(source, "crasm");
    EXPECT_EQ(r.out,
              "*m macro\n* nop\n* endm\nV EQU 0\n* if V\n* swi\n* endc\n* m\n nop\n");
}

TEST(Port68Expand, LeftForAPerson) {
    Converted unknown = convert(" if LATER\n nop\n endc\nLATER = 1\n", "crasm");
    EXPECT_EQ(unknown.status, 3);
    EXPECT_NE(unknown.report.find("prog.asm:1: condition LATER"), std::string::npos) << unknown.report;
    Converted err = convert(" ERR wrong\n", "dasm");
    EXPECT_EQ(err.status, 3);
    Converted open = convert("m macro\n nop\n", "crasm");
    EXPECT_EQ(open.status, 3);
    EXPECT_NE(open.report.find("macro without ENDM"), std::string::npos);
    Converted twice = convert("m macro\n frob\n endm\n m\n m\n", "crasm");
    EXPECT_EQ(twice.status, 3);
    EXPECT_NE(twice.report.find("not converted (1):\n  prog.asm:2 (in an expansion): unknown mnemonic frob"), std::string::npos) << twice.report;
    Converted self = convert("m macro\n m\n endm\n m\n", "crasm");
    EXPECT_EQ(self.status, 3);
    EXPECT_NE(self.report.find("nested too deep"), std::string::npos);
}

TEST(Port68Expand, Includes) {
    std::string pattern = testing::TempDir() + "port68_XXXXXX";
    std::vector<char> dir_template(pattern.begin(), pattern.end());
    dir_template.push_back('\0');
    ASSERT_NE(mkdtemp(dir_template.data()), nullptr);
    std::string dir = dir_template.data();
    std::ofstream(dir + "/defs.inc") << "PORT EQU $10\n";
    Converted r = convert(" INCLUDE \"defs.inc\"\n LDAA PORT\n", nullptr, CPU_MC6801, dir);
    EXPECT_EQ(r.status, 0) << r.report;
    EXPECT_EQ(r.out, "* INCLUDE \"defs.inc\"\nPORT EQU $10\n LDAA PORT\n");
    Converted lib = convert(" LIB defs.inc\n#include <defs.inc>\n", nullptr, CPU_MC6801, dir);
    EXPECT_EQ(lib.status, 0) << lib.report;
    Converted missing = convert(" INCLUDE nothere.inc\n NOP\n", nullptr, CPU_MC6801, dir);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.out.find(" NOP\n"), std::string::npos);
    std::ofstream(dir + "/loop.inc") << " INCLUDE loop.inc\n";
    Converted loop = convert(" INCLUDE loop.inc\n", nullptr, CPU_MC6801, dir);
    EXPECT_EQ(loop.status, 3);
    unlink((dir + "/defs.inc").c_str());
    unlink((dir + "/loop.inc").c_str());
    rmdir(dir.c_str());
}

TEST(Port68Names, RenamesAreConsistentAndReported) {
    Converted r = convert("A_VERY_LONG_NAME_ONE EQU 1\nA_VERY_LONG_NAME_TWO EQU 2\n"
                          " LDAA #A_VERY_LONG_NAME_ONE\n LDAB #A_VERY_LONG_NAME_TWO\n", "motorola");
    EXPECT_EQ(r.status, 0) << r.report;
    EXPECT_EQ(bytes_of(r), "86 01 C6 02");
    EXPECT_NE(r.report.find("A_VERY_LONG_NAME_ONE -> "), std::string::npos) << r.report;
    EXPECT_NE(r.report.find("(longer than 16 characters)"), std::string::npos);
}

TEST(Port68Names, LettersCaseAndLocalLabels) {
    const ByteCase cases[] = {
        { "dasm",  "Val = 1\nval = 2\n ldaa #Val\n ldab #val\n",                     "86 01 C6 02" },
        { "dasm",  "a SUBROUTINE\n.x nop\n bra .x\nb SUBROUTINE\n.x swi\n bra .x\n", "01 20 FD 3F 20 FD" },
        { "dasm",  "a nop\n1$ nop\n bra 1$\nb nop\n1$ swi\n bra 1$\n",              "01 01 20 FD 01 3F 20 FD" },
        { "crasm", " code\n.1 nop\n bra .1\n code\n.1 swi\n bra .1\n",             "01 20 FD 3F 20 FD" },
        { "a09",   "1 NOP\n BRA 1B\n BRA 1F\n1 SWI\n",                             "01 20 FD 20 00 3F" },
        { "dasm",  " MAC m\n.l nop\n bra .l\n ENDM\n m\n m\n",                     "01 20 FD 01 20 FD" },
        // after a call the caller's locals are seen again
        { "dasm",  " MAC m\n nop\n ENDM\nmain SUBROUTINE\n.l m\n bra .l\n",          "01 20 FD" },
    };
    check_bytes(cases, std::size(cases));
}

}  // namespace
