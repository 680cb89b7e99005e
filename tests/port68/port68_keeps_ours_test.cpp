// SPDX-License-Identifier: MIT
// Without a dialect, a source that vorik assembles without a diagnostic keeps its bytes.
#include <gtest/gtest.h>

#include <random>

#include "port68_support.h"

namespace {

// Lines of our language, some of them in forms other assemblers read differently.
const char* const OUR_LINES[] = {
    " LDAA #VAL + 4 * 13",       // ours: operand VAL, the rest is comment
    " LDAA #VAL+4*13",
    " LDAB #'; a quote",
    " LDAB #'  blank",
    " LDAA #'' apostrophe",
    " FCB 1,2 ,x",
    " FCB 'A,'B,$FF,%101",
    " FDB VAL,*,*+2",
    " FCC ;a b;",
    " FCC /x;y/ ; comment",
    " FCC 'AB' quoted",
    " NOP ; comment",
    " NOP comment without marker",
    " LDA A #1",
    " LDAA 0,X",
    " LDAA ,X",
    " STAA VAL",
    " LDX #$1234",
    " JMP *",
    " BRA *",
    " RMB 2 two bytes",
    " NAM MY PROGRAM",
    " OPT S",
    "* = $100 is a comment",
    "*; another",
    "LAB1: NOP",
    "LAB2 NOP",
    "",
    "   ",
    " ASLD",
    " PSH X",
    " CLRA 5 is comment",
    " ADDD #VAL*2",
    " AIM #$F0,VAL",
    " LDAA VAL-1&$FF|1",
    " EQU 5",                    // "equ need label": not ours without a diagnostic
    "\tLDAA\t#1\tcomment",
    "A_LABEL_OF_TWENTY_CH NOP",  // defined, never used
    "A$B NOP",
    "X=5",                       // a label of three characters
    "CNT SET 1",
    "CNT SET CNT+1",
    " ORG *+2",
    " LDAA #$1F ;x",
    " LDAA #%1010",
    " FCB -1,256",
    " LDAA #-1",                 // "value out of range": skipped
    " LDX #LATER",
    " JSR LATER",
    " SUBD LATER",
};

TEST(Port68KeepsOurs, RandomProgramsOfOurLines) {
    std::mt19937 rng(6303);
    const size_t count = sizeof OUR_LINES / sizeof OUR_LINES[0];
    int checked = 0;
    for (int n = 0; n < 400; ++n) {
        std::string source = "VAL EQU $20\n";
        int lines = 3 + rng() % 10;
        for (int i = 0; i < lines; ++i) {
            std::string line = OUR_LINES[rng() % count];
            if (line.rfind("LAB", 0) == 0) line[3] = static_cast<char>('A' + i);  // one label each
            source += line + "\n";
        }
        source += "LATER EQU $40\n END\n";
        AsmRun before = assemble_text(CPU_MC6801, source);
        if (before.status != 0) continue;
        ++checked;
        Converted c = convert(source);
        // status 3 only for lines that other assemblers read otherwise, with both readings
        bool two_readings = c.report.find("two readings: ") != std::string::npos;
        ASSERT_EQ(c.status, two_readings ? 3 : 0) << source << c.report;
        if (two_readings) {
            ASSERT_EQ(convert(source, "motorola").status, 0) << source;
        }
        AsmRun after = assemble_text(CPU_MC6801, c.out);
        ASSERT_EQ(after.status, 0) << source << "--\n" << c.out;
        ASSERT_EQ(object_map(after.object), object_map(before.object)) << source << "--\n" << c.out;
    }
    EXPECT_GT(checked, 50);
}

}  // namespace
