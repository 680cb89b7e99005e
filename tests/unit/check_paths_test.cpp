// SPDX-License-Identifier: MIT
// The checker as a whole on small programs that take its short ways: silencing keys in any
// case, names as written, regions that overlap many times, findings at one place, routines
// traced once for several calls, mnemonics in lower case, rules switched off that share a
// trace. The answers are what the checker gave before it took those ways. And the texts of
// the findings, written as the C library writes them.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "check/checker.h"
#include "cpu/cpu_profile.h"

namespace {

struct Place {
    unsigned    line;
    int         column;
    int         end_column;
    const char* rule;
};

struct ProgramCase {
    const char*        title;
    const char*        source;
    const char*        disabled;  // a rule switched off (-W no-NAME), "" for none
    std::vector<Place> found;     // every finding, in the order the checker gives them
};

// Pulls in the wrong order and a branch on flags not set, in lower case: switched off one rule
// at a time, each of the two rules that share the trace keeps its findings.
const char* const LOWER_CASE_FLOW =
    "        org     $f000\n"
    "start   jsr     sub\n"
    "        bra     start\n"
    "sub     psha\n"
    "        pshb\n"
    "        pula\n"
    "        pulb\n"
    "        ldx     #$10\n"
    "        inx\n"
    "        bcs     sub\n"
    "        rts\n"
    "        org     $fffe\n"
    "        fdb     start\n";

// A handler that returns with RTS and a subroutine entered by JMP: two rules of one trace.
const char* const HANDLER_RETURNS =
    "        ORG     $F000\n"
    "MAIN    JSR     SUB\n"
    "        JMP     SUB\n"
    "SUB     RTS\n"
    "IRQ     RTS\n"
    "        ORG     $FFF8\n"
    "        FDB     IRQ\n"
    "        ORG     $FFFE\n"
    "        FDB     MAIN\n";

const ProgramCase PROGRAMS[] = {
    {"silencing keys in capitals, the pending '*' line, and words that only look like keys",
        "* Check-File:No-Value-Wrap\n"
        "CHECKS  EQU     $20\n"
        "        STAA    CHECKS+2*3      CHECK:NO-PRECEDENCE\n"
        "* CHECK:no-precedence\n"
        "        STAA    CHECKS+2*3\n"
        "        STAA    CHECKS+2*3      xcheck:no-precedence\n"
        "        FCB     256\n"
        "        STAA    CHECKS+2*3      see check\n",
        "", {{6, 17, 27, "precedence"}, {8, 17, 27, "precedence"}}},
    {"a comment's first word is a symbol only as it was written",
        "Buf     RMB     1\n"
        "        ORG     $100\n"
        "        INX     Buf\n"
        "        INX     BUF\n"
        "        RTS\n",
        "", {{3, 17, 20, "operand-ignored"}}},
    {"overlapping regions: each pair of regions once, however many bytes",
        "        ORG     $1000\n"
        "        FCB     1,2,3,4,5,6\n"
        "        ORG     $1002\n"
        "        FCB     7,8,9,10\n"
        "        ORG     $1000\n"
        "        FCB     11,12,13,14,15\n"
        "        ORG     $1004\n"
        "        FCB     16,17\n",
        "", {{4, 9, 25, "org-overlap"}, {6, 9, 31, "org-overlap"}, {6, 9, 31, "org-overlap"}, {8, 9, 22, "org-overlap"}, {8, 9, 22, "org-overlap"}}},
    {"two rules at one place keep the order of the rules",
        "        FCB     2+3*100\n"
        "        FDB     1+2*40000\n",
        "", {{1, 17, 24, "precedence"}, {1, 17, 24, "value-wrap"}, {2, 17, 26, "precedence"}, {2, 17, 26, "value-wrap"}}},
    {"a routine that reads its return address, called twice, and a call that runs into data",
        "        ORG     $F000\n"
        "START   JSR     PRINT\n"
        "        FCC     /HI/\n"
        "        FCB     0\n"
        "        JSR     PRINT\n"
        "        FCC     /HO/\n"
        "        FCB     0\n"
        "        JSR     PLAIN\n"
        "        FCC     /XY/\n"
        "        BRA     START\n"
        "PRINT   PULX\n"
        "        LDAA    0,X\n"
        "        PSHX\n"
        "        RTS\n"
        "PLAIN   RTS\n"
        "        ORG     $FFFE\n"
        "        FDB     START\n",
        "", {{9, 9, 21, "falls-into-data"}}},
    {"mnemonics in lower case for the flow's names: pulls in the wrong order, a branch on flags not set",
        LOWER_CASE_FLOW,
        "", {{6, 9, 13, "stack-balance"}, {7, 9, 13, "stack-balance"}, {10, 9, 20, "flag-not-set"}}},
    {"mnemonics in lower case for the flow's names: pulls in the wrong order, a branch on flags not set, without stack-balance",
        LOWER_CASE_FLOW,
        "stack-balance", {{10, 9, 20, "flag-not-set"}}},
    {"mnemonics in lower case for the flow's names: pulls in the wrong order, a branch on flags not set, without flag-not-set",
        LOWER_CASE_FLOW,
        "flag-not-set", {{6, 9, 13, "stack-balance"}, {7, 9, 13, "stack-balance"}}},
    {"long names, a lone '$', a negative division, SET before its line, a register word",
        "ALONGLABELNAMEOVER16 EQU 1\n"
        "        LDAA    #$\n"
        "        LDAA    #-8/2\n"
        "        LDAA    #N\n"
        "N       SET     3\n"
        "B       EQU     5\n"
        "        lda b   $40\n"
        "        ldab    $40\n",
        "", {{1, 1, 21, "long-name"}, {2, 18, 19, "empty-number"}, {3, 17, 22, "assembler"}, {3, 18, 22, "unsigned-division"}, {4, 18, 19, "set-before-defined"}, {7, 9, 17, "register-or-symbol"}}},
    {"a handler that returns with RTS, and a subroutine entered by JMP",
        HANDLER_RETURNS,
        "", {{3, 9, 20, "jump-to-subroutine"}, {5, 9, 12, "return-kind"}}},
    {"a handler that returns with RTS, and a subroutine entered by JMP, without return-kind",
        HANDLER_RETURNS,
        "return-kind", {{3, 9, 20, "jump-to-subroutine"}}},
    {"a handler that returns with RTS, and a subroutine entered by JMP, without jump-to-subroutine",
        HANDLER_RETURNS,
        "jump-to-subroutine", {{5, 9, 12, "return-kind"}}},
};

TEST(CheckerPrograms, FindWhatTheyFoundBefore) {
    for (const ProgramCase& c : PROGRAMS) {
        SCOPED_TRACE(c.title);
        const auto analysis = asm68::analyze_source(c.source, CPU_MC6801);
        asm68::CheckOptions options;
        if (c.disabled[0] != '\0') options.disabled = {c.disabled};
        const auto found = asm68::check_analysis(analysis, options);
        std::string got, wanted;
        for (const asm68::Finding& f : found) {
            got += std::to_string(f.line) + ":" + std::to_string(f.column) + "-" + std::to_string(f.end_column) + " " +
                   f.rule + "\n";
        }
        for (const Place& p : c.found) {
            wanted += std::to_string(p.line) + ":" + std::to_string(p.column) + "-" + std::to_string(p.end_column) + " " +
                      p.rule + "\n";
        }
        EXPECT_EQ(got, wanted);
    }
}

// Everything a finding holds, one line of text.
std::string finding_text(const asm68::Finding& f) {
    std::string bytes;
    for (uint8_t b : f.fix_bytes) bytes += std::to_string(b) + ",";
    return std::to_string(f.line) + ":" + std::to_string(f.column) + "-" + std::to_string(f.end_column) + " " +
           std::to_string(static_cast<int>(f.severity)) + " " + f.rule + " " + f.text + " | " +
           std::to_string(f.fix_column) + "-" + std::to_string(f.fix_end_column) + " " + f.fix + " " + bytes + "\n";
}

// On a long source the flow's rules run on a second thread; what they find, and where it
// goes in the list, is what one thread finds. The program repeats a routine with findings of
// both kinds (a flag not set, code running into data, a jump into it, a precedence) under ORGs
// of its own, long enough for the second thread, with rules switched off as well.
TEST(CheckerPrograms, FlowBesideFindsWhatOneThreadFinds) {
    std::string source = "V       EQU     $40\n";
    for (int i = 0; i < 300; ++i) {
        const std::string n = std::to_string(i);
        source += "        ORG     $" + std::to_string(1000 + i) + "0\n"
                  "R" + n + "      LDAA    #$10\n"
                  "        ORAA    #$4D\n"
                  "        BCS     R" + n + "\n"
                  "        STAA    V+2*3\n"
                  "        BRA     T" + n + "+1\n"
                  "        CLRA\n"
                  "T" + n + "      FCC     \"AB\"\n"
                  "        RTS\n";
    }
    const auto analysis = asm68::analyze_source(source, CPU_MC6801);
    ASSERT_GE(analysis.lines.size(), 2000u);
    for (const std::vector<std::string>& disabled :
         {std::vector<std::string>{}, {"flag-not-set"}, {"precedence", "falls-into-data"}}) {
        asm68::CheckOptions beside, alone;
        beside.disabled = alone.disabled = disabled;
        alone.flow_beside = false;
        std::string got, wanted;
        for (const asm68::Finding& f : asm68::check_analysis(analysis, beside)) got += finding_text(f);
        for (const asm68::Finding& f : asm68::check_analysis(analysis, alone)) wanted += finding_text(f);
        EXPECT_EQ(got, wanted);
        if (disabled.empty()) {  // the program finds what it was written to find
            for (const char* rule : {" flag-not-set ", " falls-into-data ", " jump-into-data ", " precedence "}) {
                EXPECT_NE(wanted.find(rule), std::string::npos) << rule;
            }
        }
    }
}

// What snprintf writes into the 1024 bytes a finding's text had, read as a C string.
template <typename... Args>
std::string c_library(const char* format, Args... args) {
    char buffer[1024];
    snprintf(buffer, sizeof buffer, format, args...);
    return buffer;
}

TEST(CheckerTexts, WrittenAsTheCLibraryWritesThem) {
    const std::string long_text(1500, 'w');
    const struct {
        std::string made, wanted;
    } cases[] = {
        {asm68::format_text("plain"), c_library("plain")},
        {asm68::format_text("%s", ""), c_library("%s", "")},
        {asm68::format_text("'%s' is '%s'", "LDAA", ""), c_library("'%s' is '%s'", "LDAA", "")},
        {asm68::format_text("%c%s%c", '/', "TEXT", '/'), c_library("%c%s%c", '/', "TEXT", '/')},
        {asm68::format_text("%d %d %d %d", 0, -1, INT_MAX, INT_MIN), c_library("%d %d %d %d", 0, -1, INT_MAX, INT_MIN)},
        {asm68::format_text("%u %u", 0u, UINT_MAX), c_library("%u %u", 0u, UINT_MAX)},
        {asm68::format_text("$%04X $%04X $%02X $%02X", 0u, 0xBEEFu, 0x7u, 0x1234u),
         c_library("$%04X $%04X $%02X $%02X", 0u, 0xBEEFu, 0x7u, 0x1234u)},
        {asm68::format_text("%lld %lld %lld", 0LL, LLONG_MIN, LLONG_MAX), c_library("%lld %lld %lld", 0LL, LLONG_MIN, LLONG_MAX)},
        {asm68::format_text("100%% %x", 255u), c_library("100%% %x", 255u)},    // others go to vsnprintf
        {asm68::format_text("[%5d|%-4s]", 42, "ab"), c_library("[%5d|%-4s]", 42, "ab")},
        {asm68::format_text("a%cb", '\0'), c_library("a%cb", '\0')},             // the text ends at a NUL
        {asm68::format_text("%s%s", long_text.c_str(), "end"), c_library("%s%s", long_text.c_str(), "end")},
        {asm68::format_text("%s $%04X", long_text.c_str(), 0xFFFFu), c_library("%s $%04X", long_text.c_str(), 0xFFFFu)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.made, c.wanted);
    EXPECT_EQ(asm68::format_text("%s%s", long_text.c_str(), "end").size(), 1023u);
}

}  // namespace
