// SPDX-License-Identifier: MIT
// The in-memory analysis: what the observer records of each line, and hard failures.
#include <gtest/gtest.h>

#include "analysis/analysis.h"
#include "core/asm_context.h"
#include "core/expression.h"
#include "cpu/cpu_profile.h"
#include "test_support.h"

namespace {

using asm68::analyze_source;

std::string bytes(const asm68::Analysis& a, const asm68::LineFact& line) {
    const auto b = a.bytes(line);
    return hex(std::vector<uint8_t>(b.begin(), b.end()));
}

TEST(Analysis, FieldsColumnsBytesAndMode) {
    const auto a = analyze_source("START   LDAA    #$41     load\n"
                                  "        STA B   $1234\n"
                                  "DATA    FCB     1,2,3,4,5\n",
                                  CPU_MC6801);
    ASSERT_FALSE(a.failed);
    ASSERT_EQ(a.lines.size(), 3u);
    const auto& ld = a.lines[0];
    EXPECT_EQ(ld.editor_line, 1u);
    EXPECT_EQ(a.label(ld), "START");
    EXPECT_EQ(a.mnemonic(ld), "LDA A");
    EXPECT_EQ(a.operand(ld), "#$41");
    EXPECT_EQ(ld.mnemonic_col, 8);
    EXPECT_EQ(ld.operand_col, 16);
    EXPECT_EQ(ld.comment_col, 25);
    EXPECT_EQ(ld.mode, MODE_IMMEDIATE);
    EXPECT_EQ(bytes(a, ld), "86 41");
    const auto& st = a.lines[1];
    EXPECT_EQ(a.mnemonic(st), "STA B");
    EXPECT_EQ(st.operand_col, 16);  // after the register word
    EXPECT_EQ(st.mode, MODE_EXTENDED);
    EXPECT_EQ(st.location, 2);
    EXPECT_EQ(bytes(a, st), "F7 12 34");
    const auto& data = a.lines[2];
    EXPECT_EQ(bytes(a, data), "01 02 03 04 05");  // the continuation bytes too
    EXPECT_EQ(data.location, 5);
    EXPECT_EQ(data.advance, 5);
}

TEST(Analysis, LabelsTermsAndDiagnostics) {
    const auto a = analyze_source(" LDAA LATER+1\n LDAB NONE\nLATER EQU $40\n", CPU_MC6801);
    ASSERT_EQ(a.lines.size(), 3u);
    const auto& first = a.lines[0];
    const auto terms = a.terms(first);
    ASSERT_EQ(terms.size(), 2u);
    EXPECT_TRUE(terms[0].symbol);
    EXPECT_EQ(a.text(terms[0]), "LATER");
    EXPECT_EQ(terms[0].start, 6);
    EXPECT_EQ(terms[0].end, 11);
    ASSERT_GE(terms[0].node, 0);
    EXPECT_EQ(a.symbols[terms[0].node].name, "LATER");
    EXPECT_EQ(a.symbols[terms[0].node].value, 0x40);
    EXPECT_EQ(a.symbols[terms[0].node].editor_line, 3u);
    EXPECT_FALSE(terms[1].symbol);
    EXPECT_EQ(terms[1].op, '+');
    EXPECT_EQ(terms[1].result, 0x41);
    EXPECT_TRUE(first.forward);
    EXPECT_EQ(first.mode, MODE_EXTENDED);
    const auto& second = a.lines[1];
    ASSERT_EQ(a.terms(second).size(), 1u);
    EXPECT_EQ(a.terms(second)[0].node, -1);
    ASSERT_EQ(a.diagnostics(second).size(), 1u);
    EXPECT_EQ(a.diagnostics(second)[0], "Undefined label");
    EXPECT_EQ(a.lines[2].label_node, terms[0].node);
    EXPECT_EQ(a.error_count, 1);
}

TEST(Analysis, ExpressionsOfADataListAreNumbered) {
    const auto a = analyze_source(" FCB -1,A*2,3\nA EQU 1\n", CPU_MC6801);
    const auto terms = a.terms(a.lines[0]);
    ASSERT_EQ(terms.size(), 4u);
    EXPECT_EQ(terms[0].expression, 0);
    EXPECT_EQ(terms[0].op, '-');
    EXPECT_TRUE(terms[0].first);
    EXPECT_EQ(terms[1].expression, 1);
    EXPECT_EQ(terms[2].expression, 1);
    EXPECT_FALSE(terms[2].first);
    EXPECT_EQ(terms[3].expression, 2);
}

// A number term carries its value before the wrap to 16 bits, as far as 32 bits hold it.
TEST(Analysis, NumbersKeepTheirValueBeforeTheWrap) {
    const auto a = analyze_source(" FDB 70000,$1FFFF,%10000000000000001,99999999999,$FFFFFFFF,A,'Z\nA EQU 7\n",
                                  CPU_MC6801);
    const auto terms = a.terms(a.lines[0]);
    ASSERT_EQ(terms.size(), 7u);
    const struct { uint16_t value; uint32_t wide; } want[] = {
        { 4464, 70000 }, { 0xFFFF, 0x1FFFF }, { 1, 0x10001 }, { 0xE7FF, 0xFFFFFFFF },
        { 0xFFFF, 0xFFFFFFFF }, { 7, 7 }, { 'Z', 'Z' },
    };
    for (size_t i = 0; i < terms.size(); ++i) {
        EXPECT_EQ(terms[i].value, want[i].value) << i;
        EXPECT_EQ(terms[i].wide, want[i].wide) << i;
    }
}

TEST(Analysis, LongLineIsReadAsParts) {
    const std::string line = " NOP" + std::string(123, ' ') + "ABC NOP\n";  // 134 characters
    const auto a = analyze_source(line + " RTS\n", CPU_MC6801);
    ASSERT_EQ(a.lines.size(), 3u);
    EXPECT_TRUE(a.lines[0].cut);
    EXPECT_EQ(a.lines[1].editor_line, 1u);
    EXPECT_EQ(a.lines[1].part, 1);
    EXPECT_EQ(a.lines[1].offset, 127);
    EXPECT_EQ(a.label(a.lines[1]), "ABC");
    EXPECT_EQ(a.lines[1].mnemonic_col, 131);
    EXPECT_EQ(a.lines[2].editor_line, 2u);
    EXPECT_EQ(a.lines[2].listing_line, 3u);
}

TEST(Analysis, PassOneSizesAreKept) {
    const auto a = analyze_source(" ORG $10\nHERE LDAA HERE\n", CPU_MC6801);
    ASSERT_EQ(a.lines.size(), 2u);
    EXPECT_EQ(a.lines[1].pass1_advance, 3);  // extended in pass 1
    EXPECT_EQ(a.lines[1].advance, 2);        // direct in pass 2
}

TEST(Analysis, HardFailureEndsTheAnalysisNotTheProcess) {
    // Allocation 0 is the symbol index, 1 the first node; a failure there is the symbol
    // table's overflow, which the programs end with.
    const auto a = analyze_source("A NOP\nB NOP\n", CPU_MC6801, 1);
    EXPECT_TRUE(a.failed);
    EXPECT_EQ(a.failure, "symbol table overflow");
    EXPECT_EQ(a.failure_line, 1u);
    // A diagnostic's memory.
    const auto b = analyze_source(" NOPE\n", CPU_MC6801, 0);
    EXPECT_TRUE(b.failed);
    EXPECT_EQ(b.failure, "*** Memory overflow for string node");
    // And the next analysis runs as usual.
    const auto c = analyze_source("A NOP\n", CPU_MC6801);
    EXPECT_FALSE(c.failed);
    EXPECT_EQ(c.symbols.size(), 1u);
}

TEST(Analysis, EachAllocationFailsInTurn) {
    // Every allocation of the engine may fail: the analysis ends with a failure each time (or
    // completes, once the count is past the last one) and leaks nothing.
    const std::string source = "A NOP\nB EQU A\n LDAA UNDEF\n NOPE\nA NOP\n";
    int failures = 0;
    for (long k = 0; k < 100; ++k) {
        const auto a = analyze_source(source, CPU_MC6801, k);
        if (!a.failed) break;
        EXPECT_FALSE(a.failure.empty());
        ++failures;
    }
    EXPECT_GT(failures, 3);
    EXPECT_LT(failures, 100);
}

TEST(Analysis, EmptyAndBinarySources) {
    EXPECT_TRUE(analyze_source("", CPU_MC6801).lines.empty());
    const auto a = analyze_source(std::string("\0\x1a junk", 7), CPU_MC6800);
    EXPECT_FALSE(a.failed);
    EXPECT_TRUE(a.lines.empty());  // the end mark ends the source before anything
}

}  // namespace
