// SPDX-License-Identifier: MIT
// port68 on damaged and hostile sources: a defined status and every line in the output, never
// a crash or a hang.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "port68_support.h"

namespace {

const char* const FROM[] = {nullptr, "motorola", "crasm", "dasm", "tasm", "a09"};

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void expect_sane(const std::string& source, const char* from) {
    Converted r = convert(source, from, CPU_MC6801, "", 20000);
    EXPECT_TRUE(r.status == 0 || r.status == 1 || r.status == 3) << r.status;
    // no line is lost: the output has at least as many lines as the input up to its
    // end-of-file mark
    size_t in_lines = std::count(source.begin(), std::find(source.begin(), source.end(), '\x1A'), '\n');
    size_t out_lines = std::count(r.out.begin(), r.out.end(), '\n');
    EXPECT_GE(out_lines, in_lines) << (from ? from : "(none)") << "\n" << source;
}

// The round-trip sources with bytes dropped, doubled and replaced at random.
TEST(Port68Robustness, MutatedSources) {
    std::mt19937 rng(12);
    const char* cases[] = {"crasm_monitor", "dasm_blink", "motorola_mc6800", "tasm_beeper", "a09_counter"};
    const std::string punctuation = ";'\"(),<>#*$%@.\\{}&~^|=!:\t \n";
    for (const char* name : cases) {
        std::string base = read_text(std::string(PORT68_CASES) + "/" + name + "/source.asm");
        ASSERT_FALSE(base.empty()) << name;
        for (int round = 0; round < 40; ++round) {
            std::string s = base;
            for (int k = 0; k < 12; ++k) {
                size_t at = rng() % s.size();
                switch (rng() % 3) {
                    case 0: s.erase(at, 1); break;
                    case 1: s.insert(at, 1, punctuation[rng() % punctuation.size()]); break;
                    default: s[at] = static_cast<char>(rng() % 256); break;
                }
            }
            expect_sane(s, FROM[round % 6]);
        }
    }
}

TEST(Port68Robustness, HostileLines) {
    const std::string hostile[] = {
        std::string(5000, '(') + "\n",
        " LDAA #" + std::string(3000, '-') + "1\n",
        " FCB " + std::string(4000, ',') + "\n",
        " DB \"" + std::string(2000, 'x') + "\n",
        "m macro\n m\n m\n endm\n m\n",
        " REPT 65536\n REPT 65536\n NOP\n ENDR\n ENDR\n",
        " DS 65536,1\n DS 65536,1\n DS 65536,1\n DS 65536,1\n" + std::string(20, ' ') + " DS 65536,1\n",
        " IF 1\n ELSE\n ELSE\n ENDIF\n ENDIF\n ENDM\n ENDR\n",
        " NOP\n\x1A NOP\n",
        std::string("\0\0\n", 3),
        " INCLUDE\n INCLUDE \"\"\n",
    };
    for (const std::string& s : hostile) {
        for (const char* from : FROM) expect_sane(s, from);
    }
}

// A line kept as a comment is cut like every other line: no part of it past column 126 may
// come out where our assemblers would read it as code.
TEST(Port68Robustness, KeptCommentsStayWithinTheLine) {
    const std::string cases[] = {
        " DC.B \"" + std::string(119, 'X') + "\tNOP\n",  // a string without its end: not converted
        "L" + std::string(10, 'X') + " DS.B\t;" + std::string(120, 'c') + "\n",
    };
    for (const std::string& source : cases) {
        Converted r = convert(source, "dasm");
        size_t start = 0;
        for (size_t end; (end = r.out.find('\n', start)) != std::string::npos; start = end + 1) {
            EXPECT_LE(end - start, 126u) << r.out.substr(start, end - start);
        }
    }
}

// Sources that would grow without end are stopped and reported, not followed until memory
// runs out; the lines of the source after the stop still come out, as comments.
TEST(Port68Robustness, RunawaySourcesStop) {
    struct Case { const char* from; std::string source; const char* why; };
    const Case cases[] = {
        {"crasm", "m macro\n fcb \\1\n m \\1\\1\n endm\n m x\n", "longer than 65536 characters"},
        {"dasm", " mac m\n dc.b {1}\n m {1}{1}\n endm\n m x\n", "longer than 65536 characters"},
        {"crasm", " include \"/dev/zero\"\n", "is not a regular file"},
        {"motorola", " NOP\n FCB 1 ;" + std::string(70000, 'c') + "\n NOP\n", "prog.asm:2: line longer than 65536"},
    };
    for (const Case& c : cases) {
        Converted r = convert(c.source + "last LDAA #1 ;line after the stop\n", c.from);
        EXPECT_NE(r.status, 0) << c.source.substr(0, 40);
        EXPECT_NE(r.report.find(c.why), std::string::npos) << r.report;
        EXPECT_LT(r.out.size(), 2 * MAX_EXPANDED_TEXT);
        EXPECT_NE(r.out.find("line after the stop"), std::string::npos) << c.source.substr(0, 40);
    }
}

// The report quotes a bounded part of a long line, and says what becomes of a last line
// without a line feed as our assemblers do it: they assemble that line.
TEST(Port68Robustness, ReportQuotesAreShort) {
    std::string sum = "1";
    for (int i = 0; i < 200000; ++i) sum += "+1";
    Converted r = convert(" LDAA #(" + sum + "\n", "crasm");
    EXPECT_EQ(r.status, 3);
    EXPECT_LT(r.report.size(), 2000u) << r.report.substr(0, 2000);
    EXPECT_NE(r.report.find("..."), std::string::npos) << r.report;
    Converted word = convert(" NOP " + std::string(100000, 'x') + "\n", "crasm");  // an operand where none is
    EXPECT_EQ(word.status, 3);
    EXPECT_LT(word.report.size(), 2000u) << word.report.substr(0, 2000);

    Converted open = convert(" NOP\n NOP", nullptr);
    EXPECT_EQ(open.status, 0);
    EXPECT_EQ(open.out, " NOP\n NOP\n");
    EXPECT_EQ(open.report.find("skip"), std::string::npos) << open.report;
}

}  // namespace
