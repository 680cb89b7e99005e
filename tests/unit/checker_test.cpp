// SPDX-License-Identifier: MIT
// The checker's rules: each fires where the assembler reads a line otherwise than it looks,
// names the place and the value, and stays quiet on the near misses that are right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/checker.h"
#include "cpu/cpu_profile.h"

namespace {

using asm68::Finding;
using asm68::Severity;

struct RuleCase {
    const char* rule;
    const char* source;
    unsigned    line;    // 0: the rule must find nothing
    int         column;
    const char* text;    // a part of the finding's text
    const CpuProfile* cpu = &CPU_MC6801;
};

std::string describe(const asm68::Findings& findings) {
    std::string s;
    for (const Finding& f : findings) {
        s += std::to_string(f.line) + ":" + std::to_string(f.column) + ": " + f.text + "\n";
    }
    return s;
}

void expect_case(const RuleCase& c) {
    const auto analysis = asm68::analyze_source(c.source, *c.cpu);
    const auto found = asm68::run_rule(c.rule, analysis);
    SCOPED_TRACE(std::string(c.rule) + " on:\n" + c.source + "found:\n" + describe(found));
    if (c.line == 0) {
        EXPECT_TRUE(found.empty());
        return;
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, c.line);
    EXPECT_EQ(found[0].column, c.column);
    EXPECT_NE(found[0].text.find(c.text), std::string::npos);
}

const std::string LINE_131 = " NOP" + std::string(123, ' ') + "GONE\n";
const std::string COMMENT_140 = "*" + std::string(139, '.') + "\n";
const std::string LINE_126 = " NOP" + std::string(122, ' ') + "\n";

const RuleCase FIRING[] = {
    {"precedence", "BUF EQU $20\n STAA BUF+2*3\n", 2, 7, "BUF+2*3 is $0066 read left to right"},
    {"precedence", "BUF EQU $20\n STAA BUF+2*3\n", 2, 7, "would be $0026"},
    {"precedence", "A EQU 10\nB EQU 3\n LDAA #A-B*2\n", 3, 8, "A-B*2 is $000E"},
    {"precedence", "X1 EQU 2\nY EQU 1\nZ EQU 1\n FCB X1|Y&Z\n", 4, 6, "X1|Y&Z is $0001 read left to right, as the assembler does; with the usual precedence it would be $0003"},
    {"precedence", "A EQU 1\nB EQU 2\nC EQU 4\n FDB A&B+C\n", 4, 6, "A&B+C is $0004"},
    {"precedence", " FCB 1,2+3*4\n", 1, 8, "2+3*4 is $0014"},
    {"blank-in-operand", " LDAA 1 , X\n", 1, 7, "'1' is the operand and ', X' is comment"},
    {"blank-in-operand", " FCB 1, 2\n", 1, 6, "'1,' is the operand and '2' is comment"},
    {"blank-in-operand", "BASE EQU 4\n LDX #BASE + 2\n", 2, 6, "'+ 2' is comment"},
    {"blank-in-operand", "BASE EQU 4\n LDX #BASE +BASE\n", 2, 6, "'+BASE' is comment"},
    {"fcc-unclosed", " FCC /ABC\n", 1, 6, "no closing /"},
    {"fcc-unclosed", " FCC \"\n", 1, 6, "no closing \""},
    {"value-wrap", " FCB 256\n", 1, 6, "FCB value 256 = 256 is outside -128..255: the byte written is $00"},
    {"value-wrap", " FCB 1,-129\n", 1, 8, "$7F"},
    {"value-wrap", " FDB $12345\n", 1, 6, "keeps $2345"},
    {"value-wrap", " FDB -32769\n", 1, 6, "FDB value -32769"},
    {"value-wrap", " LDX #70000\n", 1, 7, "immediate value 70000"},
    {"value-wrap", " ORG $FFF0\n BRA *+$20\n", 2, 6, "wraps to $0010"},
    {"value-wrap", " ORG $10\n BRA *-$20\n", 2, 6, "= -16"},
    {"value-wrap", " RMB -2\n", 1, 6, "reserves $FFFE bytes"},
    {"location-wrap", " ORG $FFFE\n FDB 1,2\n", 2, 2, "2 of the bytes from $FFFE on go to $0000"},
    {"location-wrap", " ORG $FFFF\n LDX #1\n", 2, 2, "2 of the bytes"},
    {"location-wrap", " ORG $FFFE\n FDB 1\n* the end of memory\n NOP\n NOP\n", 4, 2,
     "went past $FFFF on the line before: this line's bytes go to $0000"},
    {"org-overlap", " ORG $100\n NOP\n NOP\n ORG $101\n LDAA #1\n", 5, 2,
     "$0101 is written twice: line 3 wrote it first (ORG region of line 1), this line in the ORG region of line 4"},
    {"long-line", LINE_131.c_str(), 1, 128, "line of 131 characters"},
    {"long-line", COMMENT_140.c_str(), 1, 128, "('.............')"},
    {"long-name", "ABCDEFGHIJKLMNOPQ NOP\n", 1, 1, "label ABCDEFGHIJKLMNOPQ has 17 characters"},
    {"long-name", "ABCDEFGHIJKLMNOP NOP\n LDX #ABCDEFGHIJKLMNOPQRS\n", 2, 7,
     "finds the label ABCDEFGHIJKLMNOP"},
    {"after-end", " NOP\n END\n* fine\n\n NOP\n RTS\n", 5, 2, "after END (line 2)"},
    {"after-end", " END\n FCB 1\n", 2, 2, "code or data after END"},
    {"alias", " XGD\n", 1, 2, "XGD is read as XGDX"},
    {"alias", " CLRX\n", 1, 2, "CLRX is read as CLRA"},
    {"alias", " LDAD #1\n", 1, 2, "LDAD is read as LDAA"},
    {"alias", " PSHD\n", 1, 2, "PSHD is read as PSHA"},
    {"forward-direct", " LDAA LATER\nLATER EQU $40\n", 1, 7, "LATER ($40) is a forward reference"},
    {"forward-direct", " STX VAR\n NOP\nVAR RMB 2\n", 1, 6, "VAR ($04)"},
    {"forward-direct", " JSR SUB\nSUB RTS\n", 1, 6, "SUB ($03)"},
    {"phase", " ORG $10\nHERE LDAA HERE\nL NOP\n", 2, 11, "the first pass takes 3 bytes, the second 2"},
    {"phase", " ORG $1000\nN SET 1\nN SET N+1\n LDAA N\nL NOP\n", 3, 7,
     "N counts from the location counter in the first pass ($1001) but from the earlier SET in the second ($0002): line 4"},
};

const RuleCase QUIET[] = {
    {"precedence", "A EQU 2\n LDAA #A*2+1\n", 0, 0, ""},         // product first: the same
    {"precedence", "A EQU 2\n LDAA #A+2-1\n", 0, 0, ""},         // one rank
    {"precedence", "A EQU 0\n LDAA #A+2*3\n", 0, 0, ""},         // differs only where A is not 0
    {"blank-in-operand", " LDAA 1,X  load the byte\n", 0, 0, ""},
    {"blank-in-operand", " LDAA #5   - the count\n", 0, 0, ""},  // a word that is no symbol
    {"blank-in-operand", " NOP       , then go on\n", 0, 0, ""},  // no operand at all
    {"blank-in-operand", " LDAA #'+  the plus sign\n LDX #*  + here\n", 0, 0, ""},  // terms, not operators
    {"blank-in-operand", " FCC /a b/ with blanks\n NAM prog, - 1\n", 0, 0, ""},  // no expressions
    {"fcc-unclosed", " FCC /ABC/\n FCC 'X'\n", 0, 0, ""},
    {"value-wrap", " FCB -1,255,-128\n FDB -1,$FFFF\n LDX #-32768\n", 0, 0, ""},
    {"value-wrap", "MINUS EQU -1\n FCB MINUS\n", 0, 0, ""},          // $FFFF read as -1
    {"value-wrap", " ORG $F000\nL NOP\n BRA L\n", 0, 0, ""},          // a high address is no wrap
    {"value-wrap", " RMB 0\n RMB $10\n", 0, 0, ""},
    {"location-wrap", " ORG $FFFE\n FDB $1234\n ORG 0\n NOP\n", 0, 0, ""},  // ends exactly at $FFFF
    {"org-overlap", " ORG $100\n NOP\n ORG $101\n NOP\n ORG $100\n RMB 4\n", 0, 0, ""},
    {"long-line", LINE_126.c_str(), 0, 0, ""},  // 126 characters fit
    {"long-name", "ABCDEFGHIJKLMNOP NOP\n LDX #ABCDEFGHIJKLMNOP\n", 0, 0, ""},
    {"after-end", " NOP\n END\n* notes\nX EQU 1\n", 0, 0, ""},
    {"alias", " LDAB #1\n PSHX\n ASLD\n XGDX\n LDA A #1\n", 0, 0, ""},
    {"forward-direct", "LATER EQU $40\n LDAA LATER\n LDAA BIG\nBIG EQU $1234\n", 0, 0, ""},
    {"forward-direct", " JMP LATER\nLATER RTS\n", 0, 0, ""},  // JMP has no direct form
    {"phase", " ORG $1000\nHERE LDAA HERE\nN SET 1\nN SET N+1\nL NOP\n", 0, 0, ""},
};

TEST(CheckerRules, FireWhereTheReadingDiffers) {
    for (const RuleCase& c : FIRING) expect_case(c);
}

TEST(CheckerRules, QuietOnTheNearMisses) {
    for (const RuleCase& c : QUIET) expect_case(c);
}

TEST(CheckerRules, AliasDependsOnTheProcessor) {
    // halde takes only A and B as fourth letters: CLRX is unknown there, not an alias.
    expect_case({"alias", " CLRX\n", 0, 0, "", &CPU_MC6800});
    // vorik's JSR has a direct form, halde's has not.
    expect_case({"forward-direct", " JSR SUB\nSUB RTS\n", 0, 0, "", &CPU_MC6800});
}

TEST(Checker, DiagnosticsAreErrorsAndFindingsSorted) {
    const auto analysis = asm68::analyze_source(" LDAA UNDEF\n XGD\n FCB 256\n", CPU_MC6801);
    const auto all = asm68::check_analysis(analysis);
    ASSERT_EQ(all.size(), 3u) << describe(all);
    EXPECT_EQ(all[0].severity, Severity::Error);
    EXPECT_EQ(all[0].text, "Undefined label");
    EXPECT_EQ(all[1].line, 2u);
    EXPECT_EQ(all[2].line, 3u);
    EXPECT_STREQ(all[2].rule, "value-wrap");
}

TEST(Checker, DiagnosticsPointAtTheirField) {
    struct Case {
        const char* source;
        const char* text;
        int column, end_column;
    };
    const Case cases[] = {
        {"1BAD NOP\n", "invalid label", 1, 5},
        {"        FROB    #1\n", "opcode error", 9, 17},
        {"        LDAA    #1+UNDEF\n", "Undefined label", 20, 25},
        {"        LDAA    #$100\n", "value out of range", 17, 22},
        {"        PSHX\n", "opcode error", 9, 13},  // halde: no operand, the mnemonic
    };
    for (const Case& c : cases) {
        const auto all = asm68::check_analysis(asm68::analyze_source(c.source, CPU_MC6800));
        SCOPED_TRACE(c.source + describe(all));
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(all[0].text, c.text);
        EXPECT_EQ(all[0].column, c.column);
        EXPECT_EQ(all[0].end_column, c.end_column);
    }
}

TEST(Checker, EveryRuleHasAName) {
    int rules = 0;
    for (const asm68::Rule* r = asm68::CHECK_RULES; r->name != nullptr; ++r) {
        ++rules;
        EXPECT_NE(r->run, nullptr);
    }
    EXPECT_GT(rules, 0);
}

}  // namespace

namespace {

TEST(CheckerRules, PastLine65535) {
    // The engine's line number wraps as shown; the rules count on the unwrapped one: the
    // forward reference is still one, and each line is compared with its own first pass.
    std::string source;
    for (int i = 0; i < 66000; ++i) source += "*\n";
    source += " LDAA LATER\nLATER EQU $40\nEND NOP\n";
    const auto analysis = asm68::analyze_source(source, CPU_MC6801);
    const auto found = asm68::check_analysis(analysis);
    ASSERT_EQ(found.size(), 1u) << describe(found);
    EXPECT_STREQ(found[0].rule, "forward-direct");
    EXPECT_EQ(found[0].line, 66001u);
}

}  // namespace
