// SPDX-License-Identifier: MIT
// Without --from: a line that the dialects still in the running read to different bytes is
// reported with both readings, unless the source shows which one it means; a line they all
// read alike is converted without a word.
#include <gtest/gtest.h>

#include "port68_support.h"

namespace {

struct ReadingCase {
    const char* line;       // after "        ORG $1000" and "START   NOP"
    bool        two;        // reported with two readings, status 3
};

TEST(Port68Readings, LinesOtherAssemblersReadOtherwiseAreReported) {
    const ReadingCase cases[] = {
        { "        LDAA #2+3*4",            true  },   // 20 here, 14 with precedence
        { "        LDX #START + 2",         true  },   // the operand ends at the blank here
        { "        FCC /A\\\\B/",           true  },   // four characters here, three with escapes
        { "        LDAA #2*3+4",            false },   // alike in both orders
        { "        LDX #START+2*1",         false },   // alike: *1 changes nothing
        { "        LDAB #START/256",        false },
        { "        FCC /A\\B/",             false },   // no escape of theirs stands here
        { "        LDAA #1 ; comment",      false },
    };
    for (const ReadingCase& c : cases) {
        Converted r = convert(std::string("        ORG $1000\nSTART   NOP\n") + c.line + "\n");
        EXPECT_EQ(r.status, c.two ? 3 : 0) << c.line << "\n" << r.report;
        EXPECT_EQ(r.report.find("two readings") != std::string::npos, c.two) << c.line << "\n" << r.report;
        if (c.two) {
            EXPECT_NE(r.report.find("hint: "), std::string::npos) << r.report;
        }
        // the bytes written are ours in either case
        EXPECT_EQ(assembled_hex(CPU_MC6801, r.out), assembled_hex(CPU_MC6801, std::string("        ORG $1000\nSTART   NOP\n") + c.line + "\n"))
            << c.line;
    }
}

TEST(Port68Readings, AnEscapedQuoteIsEvidenceOfEscapesInEveryString) {
    // 'IT\'S' ends only where the backslash escapes its quote: the source was written for an
    // assembler with escapes, so \\ beside it is one backslash
    const std::string source = "        ORG $1000\n        FCC 'IT\\'S'\n        FCC /A\\\\B/\n";
    Converted r = convert(source);
    EXPECT_EQ(r.status, 0) << r.report;
    EXPECT_NE(r.report.find("line 2 holds 'IT\\'S'"), std::string::npos) << r.report;
    EXPECT_EQ(assembled_hex(CPU_MC6801, r.out), "49 54 27 53 41 5C 42");
    // --from motorola reads them so too, without a note
    Converted m = convert(source, "motorola");
    EXPECT_EQ(assembled_hex(CPU_MC6801, m.out), "49 54 27 53 41 5C 42");
}

}  // namespace
