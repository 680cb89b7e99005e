// SPDX-License-Identifier: MIT
// Scanner: fields, register letters, quote rule and FCC delimiters of one line.
#include <gtest/gtest.h>

#include <cstring>

#include "core/asm_context.h"
#include "core/scanner.h"
#include "cpu/cpu_profile.h"

namespace {

// The expected state of the context after one line. The opcode is the one the look-up gives,
// before any register or addressing mode is worked in: "LDA A" and "LDA B" both expect 0x86.
struct ScanCase {
    const char* line;
    const char* label;
    const char* mnemonic;
    const char* operand;
    int         opcode;
    int         insn_class;
    const char* comment;  // source_line from scan_pos
};

// Scans line like the line pass does (the operand only where the line pass scans it).
AsmContext scan(const char* line) {
    AsmContext ctx;
    ctx.cpu = &CPU_MC6801;
    // The line feed stays in source_line, since it separates fields like a blank does. A line too
    // long for the buffer is cut and still ends in a NUL.
    snprintf(ctx.source_line, sizeof ctx.source_line, "%s", line);
    // The order matters: each scan starts at the scan_pos where the one before it stopped, and the
    // choice below needs the class found by scan_mnemonic.
    scan_label(ctx);
    scan_mnemonic(ctx);
    // A register letter is stored after three letters and a blank, whether the source has "CLRA"
    // or "CLR A", so a blank at index 3 marks the register form. In plain "CLR" that place holds
    // the NUL.
    const bool register_form = ctx.mnemonic_text[3] == ' ';
    // These forms take no operand, so what follows them is left as comment text: " CLRA $10" keeps
    // "$10" there, and " END START" keeps "START". CLASS_ARITH_D is not in the list, because "SUB
    // D" still needs its "#1".
    const bool skip = ctx.insn_class == CLASS_INHERENT || ctx.insn_class == CLASS_STACK ||
                      ctx.insn_class == CLASS_INVALID ||
                      ((ctx.insn_class == CLASS_MEMORY || ctx.insn_class == CLASS_SHIFT_D) && register_form) ||
                      (ctx.insn_class == CLASS_DIRECTIVE && ctx.opcode == DIR_END);
    if (!skip) scan_operand(ctx);
    return ctx;
}

TEST(Scanner, SplitsFields) {
    // A register letter counts only when a separator follows it: " LDA A #1" gives "LDA A" and
    // "#1", but " LDA A#1" gives "LDA" and "A#1". Which letters count depends on the class: "PSH
    // X" takes the X as register, while "CLR X" leaves it as an operand, since it may be a symbol
    // or index. After a quote, a tab or line feed is stored as a blank, so "#'" at the end of a
    // line becomes "#' ".
    const ScanCase cases[] = {
        {"LOOP: NOP\n", "LOOP", "NOP", "", 0x01, CLASS_INHERENT, "\n"},
        {"LOOP:NOP\n", "LOOP", "NOP", "", 0x01, CLASS_INHERENT, "\n"},
        {":NOP\n", "", "NOP", "", 0x01, CLASS_INHERENT, "\n"},
        {" NOP this is a comment\n", "", "NOP", "", 0x01, CLASS_INHERENT, "this is a comment\n"},
        {"\tNOP\n", "", "NOP", "", 0x01, CLASS_INHERENT, "\n"},
        {"START LDAA #1 go\n", "START", "LDA A", "#1", 0x86, CLASS_ACC, "go\n"},
        {" LDA A #1\n", "", "LDA A", "#1", 0x86, CLASS_ACC, "\n"},
        {" LDA   A #1\n", "", "LDA A", "#1", 0x86, CLASS_ACC, "\n"},
        {" ldaa #1\n", "", "lda a", "#1", 0x86, CLASS_ACC, "\n"},
        {" lda b #1\n", "", "lda b", "#1", 0x86, CLASS_ACC, "\n"},
        {" LDA A#1\n", "", "LDA", "A#1", 0x86, CLASS_ACC, "\n"},
        {" CLR X\n", "", "CLR", "X", 0x4F, CLASS_MEMORY, "\n"},
        {" CLRX\n", "", "CLR X", "", 0x4F, CLASS_MEMORY, "\n"},
        {" CLR ABC\n", "", "CLR", "ABC", 0x4F, CLASS_MEMORY, "\n"},
        {" CLRA $10\n", "", "CLR A", "", 0x4F, CLASS_MEMORY, "$10\n"},
        {" PSH X\n", "", "PSH X", "", 0x36, CLASS_STACK, "\n"},
        {" PSHX\n", "", "PSH X", "", 0x36, CLASS_STACK, "\n"},
        {" pshx\n", "", "psh x", "", 0x36, CLASS_STACK, "\n"},
        {" LSR D\n", "", "LSR D", "", 0x44, CLASS_SHIFT_D, "\n"},
        {" LSRD\n", "", "LSR D", "", 0x44, CLASS_SHIFT_D, "\n"},
        {" LSR X\n", "", "LSR", "X", 0x44, CLASS_SHIFT_D, "\n"},
        {" SUB D #1\n", "", "SUB D", "#1", 0x80, CLASS_ARITH_D, "\n"},
        {" XGDX\n", "", "XGDX", "", 0x18, CLASS_INHERENT, "\n"},
        {" xgdx\n", "", "xgdx", "", 0x18, CLASS_INHERENT, "\n"},
        {" XGD\n", "", "XGD", "", 0x18, CLASS_INHERENT, "\n"},
        {" END START\n", "", "END", "", DIR_END, CLASS_DIRECTIVE, "START\n"},
        {" NAM MY PROGRAM\n", "", "NAM", "MY", DIR_NAM, CLASS_DIRECTIVE, "PROGRAM\n"},
        {" FCB 1, 2\n", "", "FCB", "1,", DIR_FCB, CLASS_DIRECTIVE, "2\n"},
        {" LDAA #'\n", "", "LDA A", "#' ", 0x86, CLASS_ACC, "\n"},
        {" LDAA #'\tx\n", "", "LDA A", "#' ", 0x86, CLASS_ACC, "x\n"},
        {" LDAA #''\n", "", "LDA A", "#''", 0x86, CLASS_ACC, "\n"},
        {" LDAA #' +1 c\n", "", "LDA A", "#' +1", 0x86, CLASS_ACC, "c\n"},
        {"1ABC NOP\n", "1ABC", "NOP", "", 0x01, CLASS_INHERENT, "\n"},
        {"A$B NOP\n", "A$B", "NOP", "", 0x01, CLASS_INHERENT, "\n"},
        {"ONLY\n", "ONLY", "", "", 0, CLASS_INVALID, "\n"},
        {"\n", "", "", "", 0, CLASS_INVALID, "\n"},
        {" ;comment\n", "", ";comment", "", 0, CLASS_INVALID, "\n"},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.line);
        AsmContext ctx = scan(c.line);
        EXPECT_STREQ(ctx.label_text, c.label);
        EXPECT_STREQ(ctx.mnemonic_text, c.mnemonic);
        EXPECT_STREQ(ctx.operand_text, c.operand);
        EXPECT_EQ(ctx.opcode, c.opcode);
        EXPECT_EQ(ctx.insn_class, c.insn_class);
        // The text from scan_pos shows that the blanks after the last field were passed over and
        // that the line feed was not.
        EXPECT_STREQ(ctx.source_line + ctx.scan_pos, c.comment);
    }
}

TEST(Scanner, RejectsIllFormedMnemonics) {
    // A known three-letter start is not enough: in " LDAE" and " NOPE" the fourth letter fits no
    // form of the instruction, and " LDAAA" and " CLRXY" have one letter too many. XGD takes only
    // an X, so " XGDA" fails where " XGDX" passes. The opcode must go back to 0 as well, not keep
    // the value of the row that matched first.
    for (const char* line : {" LDAE\n", " LDAAA\n", " NOPE\n", " LD\n", " LSL\n", " XGDA\n", " CLRXY\n"}) {
        SCOPED_TRACE(line);
        AsmContext ctx = scan(line);
        EXPECT_EQ(ctx.insn_class, CLASS_INVALID);
        EXPECT_EQ(ctx.opcode, 0);
    }
}

TEST(Scanner, FccTakesAnyDelimiter) {
    // The first character of the operand is the delimiter, and the field runs to its next
    // occurrence, blanks included. Doubling does not escape it: 'it''s ends at the second quote
    // and leaves 's as comment. Without a closing delimiter the field ends at the line feed, which
    // is not stored.
    const ScanCase cases[] = {
        {" FCC /AB C/ x\n", "", "FCC", "/AB C/", DIR_FCC, CLASS_DIRECTIVE, "x\n"},
        {" FCC /ABC\n", "", "FCC", "/ABC", DIR_FCC, CLASS_DIRECTIVE, "\n"},
        {" FCC /AB/C\n", "", "FCC", "/AB/", DIR_FCC, CLASS_DIRECTIVE, "C\n"},
        {" FCC\n", "", "FCC", "", DIR_FCC, CLASS_DIRECTIVE, "\n"},
        {" FCC 'it''s\n", "", "FCC", "'it'", DIR_FCC, CLASS_DIRECTIVE, "'s\n"},
        {" FCC //\n", "", "FCC", "//", DIR_FCC, CLASS_DIRECTIVE, "\n"},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.line);
        AsmContext ctx = scan(c.line);
        EXPECT_STREQ(ctx.operand_text, c.operand);
        EXPECT_STREQ(ctx.source_line + ctx.scan_pos, c.comment);
    }
}

TEST(Scanner, LabelKeepsThirtyTwoCharacters) {
    const std::string l32(32, 'L');
    const std::string l40(40, 'M');
    {
        // The eight characters beyond the limit are dropped up to the blank, so the mnemonic is
        // still found.
        AsmContext ctx = scan((l40 + " NOP\n").c_str());
        EXPECT_EQ(std::string(ctx.label_text), std::string(32, 'M'));
        EXPECT_STREQ(ctx.mnemonic_text, "NOP");
    }
    {
        // A label of exactly 32 characters leaves the colon next in line, where it still ends the
        // label.
        AsmContext ctx = scan((l32 + ":NOP\n").c_str());
        EXPECT_EQ(std::string(ctx.label_text), l32);
        EXPECT_STREQ(ctx.mnemonic_text, "NOP");
    }
    {
        // The rest of an over-long label, colon included, is skipped: the mnemonic is lost.
        AsmContext ctx = scan((l32 + "X:NOP\n").c_str());
        EXPECT_EQ(std::string(ctx.label_text), l32);
        EXPECT_STREQ(ctx.mnemonic_text, "");
    }
}

TEST(Scanner, LongFieldsStayWhole) {
    // The 81 characters of the operand and the 70 of the mnemonic below must come through uncut,
    // and scan_pos must land on the word after them. Unlike labels, these fields are not shortened
    // to 32 characters.
    const std::string operand = "1" + std::string(80, '0');
    AsmContext ctx = scan((" FCB " + operand + " rest\n").c_str());
    EXPECT_EQ(std::string(ctx.operand_text), operand);
    EXPECT_STREQ(ctx.source_line + ctx.scan_pos, "rest\n");
    const std::string mnemonic(70, 'Q');
    AsmContext ctx2 = scan((" " + mnemonic + " rest\n").c_str());
    EXPECT_EQ(std::string(ctx2.mnemonic_text), mnemonic);
    EXPECT_EQ(ctx2.insn_class, CLASS_INVALID);
    EXPECT_STREQ(ctx2.source_line + ctx2.scan_pos, "rest\n");
}

// A line cut after 127 characters ends in its NUL, not in a line feed: a register letter or a
// closing delimiter in the 127th column is not followed by a separator.
TEST(Scanner, EndOfCutLineIsNoSeparator) {
    struct CutCase {
        std::string line;  // exactly 127 characters, no line feed
        const char* mnemonic;
        const char* operand;
    };
    // The filler is a label that pushes the field under test to the end of the line. In the first
    // row 121 + 6 = 127 characters put the B in the last column with the NUL after it, so it is an
    // operand; in the second row one filler character less makes room for the blank that turns it
    // into a register.
    const CutCase cases[] = {
        {std::string(121, 'X') + " LDA B", "LDA", "B"},
        {std::string(120, 'X') + " LDA B ", "LDA B", ""},  // the blank after B still separates
        {std::string(100, 'L') + " FCC /abcdefghijklmnopqrstu", "FCC", "/abcdefghijklmnopqrstu"},
        {std::string(118, 'F') + " FCC /ab/", "FCC", "/ab/"},
        {std::string(119, 'Q') + " LDAA #'", "LDA A", "#'"},  // no blank stands in for the cut
    };
    for (const CutCase& c : cases) {
        // A row with a miscounted filler would test another column than intended, so it stops the
        // test.
        ASSERT_EQ(c.line.size(), 127u);
        SCOPED_TRACE(c.line);
        AsmContext ctx = scan(c.line.c_str());
        EXPECT_STREQ(ctx.mnemonic_text, c.mnemonic);
        EXPECT_STREQ(ctx.operand_text, c.operand);
        // The scan must stop on the NUL itself; a step past it would read beyond the line.
        EXPECT_STREQ(ctx.source_line + ctx.scan_pos, "");
    }
}

}  // namespace
