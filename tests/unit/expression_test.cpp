// SPDX-License-Identifier: MIT
// Expression evaluator and operand classifier, through the line pass: FDB shows
// a 16-bit value as two bytes, EQU shows it in the value column of its listing line, and the
// instructions show the mode that the classifier chose.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cpu/cpu_profile.h"
#include "test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

const char* name_of(const CpuProfile& cpu) { return &cpu == &CPU_MC6801 ? "vorik" : "halde"; }

// ---------------------------------------------------------------------------------------
// Values.

struct ValueCase {
    const char* expr;         // the operand of FDB and EQU
    uint16_t    value;        // the 16-bit result
    const char* diagnostics;  // the evaluator's messages, then the operand check's
};

// Location $1234 and a few symbols, all defined before the line.
const char VALUE_PRELUDE[] =
    " ORG $1234\n"
    "VAL EQU $1234\n"
    "SMALL EQU 7\n"
    "_U EQU 8\n"
    ".DOT EQU 9\n"
    "A.B$C EQU 10\n";

void expect_values(const CpuProfile& cpu, const std::vector<ValueCase>& cases, const std::string& prelude) {
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(std::string(name_of(cpu)) + ": " + c.expr);
        const LineResult fdb = assemble_line(cpu, std::string(" FDB ") + c.expr, prelude);
        EXPECT_EQ(hex(fdb.bytes), hex({static_cast<uint8_t>(c.value >> 8), static_cast<uint8_t>(c.value & 0xFF)}));
        EXPECT_EQ(fdb.diagnostics, c.diagnostics);
        const LineResult equ = assemble_line(cpu, std::string("RESULT EQU ") + c.expr, prelude);
        char column[8];
        snprintf(column, sizeof column, "%04X", c.value);
        ASSERT_GT(equ.listing.size(), 15u);
        EXPECT_EQ(equ.listing.substr(11, 4), column) << equ.listing;
        EXPECT_EQ(equ.diagnostics, c.diagnostics);
    }
}

TEST(Expression, ValuesOfEveryOperatorAndTerm) {
    const char* SYN = "Syntax error\n";
    const char* EXTRA = "extra character in operand\n";
    const std::vector<ValueCase> cases = {
        // strictly left to right, no precedence
        {"2+3*4", 0x0014, ""},
        {"3*4+2", 0x000E, ""},
        {"1+2-3*4/2", 0x0000, ""},
        {"10/3", 0x0003, ""},
        {"2-3", 0xFFFF, ""},
        {"6&3", 0x0002, ""},
        {"6|3", 0x0007, ""},
        {"$F0&$3C|1", 0x0031, ""},
        {"7/2*2", 0x0006, ""},
        // a sign only at the start, and only on the first term; '/' is unsigned
        {"-1", 0xFFFF, ""},
        {"+5", 0x0005, ""},
        {"-6/2", 0x7FFD, ""},
        {"-2*3", 0xFFFA, ""},
        {"--1", 0x0000, "Syntax error\nextra character in operand\n"},
        {"2*-1", 0x0000, "Syntax error\nextra character in operand\n"},
        // decimal, wrapping modulo 65536
        {"0", 0x0000, ""},
        {"007", 0x0007, ""},
        {"65535", 0xFFFF, ""},
        {"65536", 0x0000, ""},
        {"65537", 0x0001, ""},
        {"99999", 0x869F, ""},
        {"$FFFF+1", 0x0000, ""},
        {"$FFFF*$FFFF", 0x0001, ""},
        {"256*256", 0x0000, ""},
        // hexadecimal in either case
        {"$ff", 0x00FF, ""},
        {"$FF", 0x00FF, ""},
        {"$aBc", 0x0ABC, ""},
        {"$10000", 0x0000, ""},
        {"$12345", 0x2345, ""},
        {"$", 0x0000, ""},
        {"$G", 0x0000, EXTRA},
        // base 2
        {"%1010", 0x000A, ""},
        {"%", 0x0000, ""},
        {"%102", 0x0002, EXTRA},
        {"%11111111111111111", 0xFFFF, ""},
        {"%10000000000000001", 0x0001, ""},
        // character constants: any one character, unchanged
        {"'A", 0x0041, ""},
        {"'a", 0x0061, ""},
        {"' ", 0x0020, ""},
        {"''", 0x0027, ""},
        {"'$", 0x0024, ""},
        {"'A+1", 0x0042, ""},
        {"'A'", 0x0041, EXTRA},
        {"' +1", 0x0021, ""},            // the scanner keeps the quoted blank in the operand
        // the location counter
        {"*", 0x1234, ""},
        {"*+2", 0x1236, ""},
        {"*-*", 0x0000, ""},
        {"*2", 0x1234, EXTRA},
        {"VAL-VAL", 0x0000, ""},
        {"*/2", 0x091A, ""},
        {"***", 0x5A90, ""},           // location times location, low 16 bits
        {"**", 0x0000, SYN},           // location, '*', then a missing term
        // division by zero: 0 and a diagnostic; the evaluation goes on
        {"5/0", 0x0000, "division by zero\n"},
        {"0/0", 0x0000, "division by zero\n"},
        {"5/0+1", 0x0001, "division by zero\n"},
        // faulty and missing terms
        {"12AB", 0x000C, EXTRA},
        {"5+", 0x0005, SYN},
        {"", 0x0000, SYN},
        {"(1)", 0x0000, "Syntax error\nextra character in operand\n"},
        {"#5", 0x0000, "Syntax error\nextra character in operand\n"},
        {"@", 0x0000, SYN},
        {"\xE9", 0x0000, SYN},           // only ASCII letters begin a name
        {"VAL\xE9", 0x1234, EXTRA},
        {"$FFFF/2", 0x7FFF, ""},
        {"-1&$FF", 0x00FF, ""},
        {"5 comment", 0x0005, ""},
        // symbols: case ignored; names of letters, digits, '_', '.', '$'
        {"VAL", 0x1234, ""},
        {"val", 0x1234, ""},
        {"VAL+1", 0x1235, ""},
        {"VAL*2", 0x2468, ""},
        {"SMALL+VAL", 0x123B, ""},
        {"_U", 0x0008, ""},
        {".DOT", 0x0009, ""},
        {"A.B$C", 0x000A, ""},
        {"a.b$c-1", 0x0009, ""},
        {"UNDEF", 0x0000, "Undefined label\n"},
        {"UNDEF+1", 0x0001, "Undefined label\n"},
        {"1+UNDEF", 0x0001, "Undefined label\n"},
        {"UNDEF+NOWHERE", 0x0000, "Undefined label\nUndefined label\n"},
    };
    expect_values(CPU_MC6801, cases, VALUE_PRELUDE);
    expect_values(CPU_MC6800, cases, VALUE_PRELUDE);
}

// Every 16-bit value through each radix: one FDB line per value, 8192 lines per run.
TEST(Expression, EveryWordThroughEveryRadix) {
    const int RADIX_COUNT = 4;  // $ upper case, $ lower case, % binary, decimal
    const unsigned CHUNK = 8192;
    for (int radix = 0; radix < RADIX_COUNT; ++radix) {
        for (unsigned start = 0; start < 0x10000; start += CHUNK) {
            std::string source;
            char line[64];
            for (unsigned v = start; v < start + CHUNK; ++v) {
                if (radix == 0) snprintf(line, sizeof line, " FDB $%X\n", v);
                if (radix == 1) snprintf(line, sizeof line, " FDB $%04x\n", v);
                if (radix == 2) {
                    std::string bits;
                    for (int bit = 15; bit >= 0; --bit) bits += (v >> bit & 1) ? '1' : '0';
                    snprintf(line, sizeof line, " FDB %%%s\n", bits.c_str());
                }
                if (radix == 3) snprintf(line, sizeof line, " FDB %u\n", v);
                source += line;
            }
            const AsmRun run = assemble_text(CPU_MC6801, source);
            SCOPED_TRACE("radix " + std::to_string(radix) + " from " + std::to_string(start));
            EXPECT_EQ(run.status, 0);
            EXPECT_NE(run.listing.find("Total error(s) =     0"), std::string::npos);
            // Each FDB line is "%05d %04X %-9s ...", the two bytes in columns 12-16.
            size_t pos = 0;
            unsigned mismatches = 0;
            for (unsigned v = start; v < start + CHUNK; ++v) {
                const size_t end = run.listing.find('\n', pos);
                ASSERT_NE(end, std::string::npos);
                char bytes[16];
                snprintf(bytes, sizeof bytes, "%02X %02X", v >> 8, v & 0xFF);
                if (run.listing.compare(pos + 11, 5, bytes) != 0 && mismatches++ < 5) {
                    ADD_FAILURE() << "value " << v << ": " << run.listing.substr(pos, end - pos);
                }
                pos = end + 1;
            }
            EXPECT_EQ(mismatches, 0u);
        }
    }
}

// A character constant whose apostrophe is the last character of the operand text yields 0.
// Only a line cut after 127 characters can end its operand on the apostrophe: the rest of the
// line is read as the next line.
TEST(Expression, ApostropheAtTheEndOfTheText) {
    std::string first = " FDB";
    first += std::string(126 - first.size(), ' ') + "'";
    ASSERT_EQ(first.size(), 127u);
    const AsmRun run = assemble_text(CPU_MC6801, first + "A\n");
    // The first part has no line feed, so the next listing text follows on the same line.
    char expected[160];
    snprintf(expected, sizeof expected, "%05d %04X %-9s %-8s %-7s %-16s %s%05d %04X           %-8s\n", 1, 0,
             "00 00 ", "", "FDB", "'", "", 2, 2, "A");
    EXPECT_EQ(run.listing.substr(0, run.listing.find('\n') + 1), expected);
    EXPECT_EQ(run.listing.find("error\n"), std::string::npos) << run.listing;
}

// A symbol that exists but is not yet defined is undefined for the term; a forward use of
// an ordinary label in FDB gets its value in pass 2.
TEST(Expression, SymbolsDefinedLaterInTheSource) {
    for (const CpuProfile* cpu : {&CPU_MC6801, &CPU_MC6800}) {
        SCOPED_TRACE(name_of(*cpu));
        const AsmRun run = assemble_text(*cpu,
                                         " FDB X1\n"
                                         "X1 EQU Y1\n"
                                         "Y1 EQU 5\n"
                                         " FDB X1,LATER\n"
                                         "LATER NOP\n");
        EXPECT_EQ(listing_line(run.listing, 1).substr(0, 17), "00001 0000 00 00 ");
        EXPECT_EQ(diagnostics_after(run.listing, 1), "Undefined label\n");
        EXPECT_EQ(listing_line(run.listing, 2).substr(0, 15), "00002      0005");
        EXPECT_EQ(diagnostics_after(run.listing, 2), "");
        EXPECT_EQ(listing_line(run.listing, 4).substr(0, 20), "00004 0002 00 05 00 ");
        EXPECT_EQ(diagnostics_after(run.listing, 4), "");
        EXPECT_EQ(listing_line(run.listing, 5).substr(0, 21), "00005 0006 01        ");
    }
}

// A reference keeps 16 characters of a name, a label 32.
TEST(Expression, NamesAreCutAtSixteenCharacters) {
    for (const CpuProfile* cpu : {&CPU_MC6801, &CPU_MC6800}) {
        SCOPED_TRACE(name_of(*cpu));
        const std::string long_name = "ABCDEFGHIJKLMNOPQRST";  // 20 characters
        // The 20-character label is defined (flags 80 in the symbol list) ...
        const AsmRun run = assemble_text(*cpu, long_name + " NOP\n FDB " + long_name + "\n", "s");
        EXPECT_NE(run.listing.find("ABCDEFGHIJKLMNOPQRST            |  value 0000  flag    (80)  line     1\n"),
                  std::string::npos)
            << run.listing;
        // ... but a reference to it keeps 16 characters and finds nothing.
        EXPECT_EQ(diagnostics_after(run.listing, 2), "Undefined label\n");
        const LineResult use = assemble_line(*cpu, " FDB " + long_name, long_name + " NOP\n");
        EXPECT_EQ(hex(use.bytes), "00 00");
        EXPECT_EQ(use.diagnostics, "Undefined label\n");
        // A 17-character label is not found by its own name either.
        const LineResult seventeen = assemble_line(*cpu, " FDB ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOPQ EQU 3\n");
        EXPECT_EQ(hex(seventeen.bytes), "00 00");
        EXPECT_EQ(seventeen.diagnostics, "Undefined label\n");
        // Sixteen characters are kept whole, and a longer reference finds the 16-character name.
        const LineResult sixteen = assemble_line(*cpu, " FDB ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP EQU 6\n");
        EXPECT_EQ(hex(sixteen.bytes), "00 06");
        EXPECT_EQ(sixteen.diagnostics, "");
        const LineResult cut = assemble_line(*cpu, " FDB " + long_name,
                                             "ABCDEFGHIJKLMNOP EQU 6\n" + long_name + " EQU 5\n");
        EXPECT_EQ(hex(cut.bytes), "00 06");
        EXPECT_EQ(cut.diagnostics, "");
    }
}

// ---------------------------------------------------------------------------------------
// The classifier, seen through LDAA (class 8: every mode has its own opcode).

struct ModeCase {
    const char* line;
    Bytes       bytes;
    const char* diagnostics;
};

void expect_modes(const CpuProfile& cpu, const std::vector<ModeCase>& cases, const std::string& prelude = "") {
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(std::string(name_of(cpu)) + ":" + c.line);
        const LineResult result = assemble_line(cpu, c.line, prelude);
        EXPECT_EQ(hex(result.bytes), hex(c.bytes));
        EXPECT_EQ(result.diagnostics, c.diagnostics);
    }
}

const char* const EXTRA = "extra character in operand\n";

TEST(Classifier, ModesAndMessagesInBothPrograms) {
    const std::vector<ModeCase> cases = {
        {" LDAA #5",           {0x86, 0x05}, ""},                      // MODE_IMMEDIATE
        {" LDAA #",            {0x86, 0x00}, "Syntax error\n"},
        {" LDAA 5",            {0x96, 0x05}, ""},                      // MODE_DIRECT
        {" LDAA $FF",          {0x96, 0xFF}, ""},
        {" LDAA $0010",        {0x96, 0x10}, ""},                      // the value decides, not the digits
        {" LDAA $100",         {0xB6, 0x01, 0x00}, ""},                // MODE_EXTENDED
        {" LDAA $1234",        {0xB6, 0x12, 0x34}, ""},
        {" LDAA -1",           {0xB6, 0xFF, 0xFF}, ""},
        {" LDAA 5,X",          {0xA6, 0x05}, ""},                      // MODE_INDEXED
        {" LDAA 5,x",          {0xA6, 0x05}, ""},
        {" LDAA 2+3*4,X",      {0xA6, 0x14}, ""},
        {" LDAA 5 ,X",         {0x96, 0x05}, ""},                      // ",X" is comment here
        {" LDAA #5,X",         {0x86, 0x05}, "immediet or index\n"},
        {" LDAA 5,Y",          {}, "syntax error\nextra character in operand\n"},   // MODE_BAD
        {" LDAA 5,X+",         {}, "syntax error\nextra character in operand\n"},
        {" LDAA 5,XX",         {}, "syntax error\nextra character in operand\n"},
        {" LDAA 5,",           {}, "syntax error\n"},
        {" LDAA #5,Y",         {0x86, 0x05}, "syntax error\nextra character in operand\n"},
        {" LDAA #5,",          {0x86, 0x05}, "syntax error\n"},
        {" LDAA",              {0x96, 0x00}, "Syntax error\n"},        // empty operand: direct 0
        {" LDAA UNDEF",        {0xB6, 0x00, 0x00}, "Undefined label\n"},
        {" LDAA UNDEF,X",      {0xA6, 0x00}, "Undefined label\n"},
        {" LDAA 5)",           {0x96, 0x05}, EXTRA},
    };
    expect_modes(CPU_MC6801, cases);
    expect_modes(CPU_MC6800, cases);
}

// The empty offset of an indexed operand: offset 0 in vorik; in halde the comma is a faulty
// term and the X is left over.
TEST(Classifier, EmptyIndexOffset) {
    expect_modes(CPU_MC6801, {
        {" LDAA ,X",           {0xA6, 0x00}, ""},
        {" LDAA ,x",           {0xA6, 0x00}, ""},
        {" LDAA #,X",          {0x86, 0x00}, "immediet or index\n"},
        {" LDAA ,",            {}, "syntax error\n"},
        {" LDAA ,Y",           {}, "syntax error\nextra character in operand\n"},
        {" LDAA ,X+",          {}, "syntax error\nextra character in operand\n"},
        {" LDAA #,Y",          {0x86, 0x00}, "syntax error\nextra character in operand\n"},
    });
    expect_modes(CPU_MC6800, {
        {" LDAA ,X",           {0x96, 0x00}, "Syntax error\nextra character in operand\n"},
        {" LDAA ,x",           {0x96, 0x00}, "Syntax error\nextra character in operand\n"},
        {" LDAA #,X",          {0x86, 0x00}, "Syntax error\nextra character in operand\n"},
        {" LDAA ,",            {0x96, 0x00}, "Syntax error\n"},
        {" LDAA ,Y",           {0x96, 0x00}, "Syntax error\nextra character in operand\n"},
        {" LDAA #,Y",          {0x86, 0x00}, "Syntax error\nextra character in operand\n"},
        {" LDAA 0,X",          {0xA6, 0x00}, ""},
    });
}

// ---------------------------------------------------------------------------------------
// Forward references: both passes give every line the same length.

TEST(Classifier, ForwardUseBelow256StaysExtendedBackwardUseIsDirect) {
    for (const CpuProfile* cpu : {&CPU_MC6801, &CPU_MC6800}) {
        SCOPED_TRACE(name_of(*cpu));
        const AsmRun run = assemble_text(*cpu,
                                         "BACK EQU $10\n"
                                         " LDAA BACK\n"
                                         " LDAA FWD\n"
                                         "FWD EQU $10\n"
                                         "AFTER NOP\n"
                                         " LDAA FWD\n");
        EXPECT_EQ(listing_line(run.listing, 2).substr(0, 21), "00002 0000 96 10     ");
        EXPECT_EQ(listing_line(run.listing, 3).substr(0, 21), "00003 0002 B6 00 10  ");
        EXPECT_EQ(listing_line(run.listing, 5).substr(0, 21), "00005 0005 01        ");
        EXPECT_EQ(listing_line(run.listing, 6).substr(0, 21), "00006 0006 96 10     ");
        EXPECT_NE(run.listing.find("Total error(s) =     0"), std::string::npos) << run.listing;
        EXPECT_EQ(run.status, 0);

        // The same with an address label: the forward uses are extended, the later use direct.
        const AsmRun code = assemble_text(*cpu,
                                          " ORG $20\n"
                                          " LDAA FWD\n"
                                          " LDX FWD\n"
                                          "FWD NOP\n"
                                          " BRA FWD\n"
                                          " LDAA FWD\n");
        EXPECT_EQ(listing_line(code.listing, 2).substr(0, 21), "00002 0020 B6 00 26  ");
        EXPECT_EQ(listing_line(code.listing, 3).substr(0, 21), "00003 0023 FE 00 26  ");
        EXPECT_EQ(listing_line(code.listing, 4).substr(0, 21), "00004 0026 01        ");
        EXPECT_EQ(listing_line(code.listing, 5).substr(0, 21), "00005 0027 20 FD     ");
        EXPECT_EQ(listing_line(code.listing, 6).substr(0, 21), "00006 0029 96 26     ");
        EXPECT_NE(code.listing.find("Total error(s) =     0"), std::string::npos) << code.listing;
    }
}

// JSR to a subroutine below $100: extended while forward, direct afterwards in vorik
// (halde has no direct JSR).
TEST(Classifier, JsrBelow256) {
    const char* source = " JSR SUB\nSUB RTS\n JSR SUB\n";
    const AsmRun vorik = assemble_text(CPU_MC6801, source);
    EXPECT_EQ(listing_line(vorik.listing, 1).substr(0, 21), "00001 0000 BD 00 03  ");
    EXPECT_EQ(listing_line(vorik.listing, 3).substr(0, 21), "00003 0004 9D 03     ");
    const AsmRun halde = assemble_text(CPU_MC6800, source);
    EXPECT_EQ(listing_line(halde.listing, 1).substr(0, 21), "00001 0000 BD 00 03  ");
    EXPECT_EQ(listing_line(halde.listing, 3).substr(0, 21), "00003 0004 BD 00 03  ");
    EXPECT_EQ(vorik.status, 0);
    EXPECT_EQ(halde.status, 0);
}

// An EQU whose expression had a forward reference counts as defined below every line: every
// use is extended.
TEST(Classifier, EquatedForwardReferenceStaysForward) {
    for (const CpuProfile* cpu : {&CPU_MC6801, &CPU_MC6800}) {
        SCOPED_TRACE(name_of(*cpu));
        const AsmRun run = assemble_text(*cpu,
                                         "X1 EQU Y1\n"
                                         "Y1 EQU 5\n"
                                         " LDAA X1\n"
                                         " LDAA Y1\n"
                                         "DONE NOP\n");
        EXPECT_EQ(listing_line(run.listing, 1).substr(0, 15), "00001      0005");
        EXPECT_EQ(listing_line(run.listing, 3).substr(0, 21), "00003 0000 B6 00 05  ");
        EXPECT_EQ(listing_line(run.listing, 4).substr(0, 21), "00004 0003 96 05     ");
        EXPECT_EQ(listing_line(run.listing, 5).substr(0, 21), "00005 0005 01        ");
        EXPECT_NE(run.listing.find("Total error(s) =     0"), std::string::npos) << run.listing;
    }
}

// The label of the line itself: undefined in pass 1 (extended), not forward in pass 2
// (direct), so the line is one byte shorter in pass 2 and the next label is out of phase.
TEST(Classifier, LabelUsedOnItsOwnLine) {
    for (const CpuProfile* cpu : {&CPU_MC6801, &CPU_MC6800}) {
        SCOPED_TRACE(name_of(*cpu));
        const AsmRun run = assemble_text(*cpu,
                                         " ORG $10\n"
                                         "SELF LDAA SELF\n"
                                         "NEXT NOP\n");
        EXPECT_EQ(listing_line(run.listing, 2).substr(0, 21), "00002 0010 96 10     ");
        EXPECT_EQ(diagnostics_after(run.listing, 2), "");
        EXPECT_EQ(listing_line(run.listing, 3).substr(0, 21), "00003 0012 01        ");
        EXPECT_EQ(diagnostics_after(run.listing, 3), "Phase error between phases at 0012 (NEXT:0013)\n");
        EXPECT_EQ(run.status, 3);
    }
}

// An undefined symbol is extended in both passes, so the following label keeps its place.
TEST(Classifier, UndefinedSymbolIsExtendedInBothPasses) {
    for (const CpuProfile* cpu : {&CPU_MC6801, &CPU_MC6800}) {
        SCOPED_TRACE(name_of(*cpu));
        const AsmRun run = assemble_text(*cpu,
                                         " LDAA NOWHERE\n"
                                         "NEXT NOP\n");
        EXPECT_EQ(listing_line(run.listing, 1).substr(0, 21), "00001 0000 B6 00 00  ");
        EXPECT_EQ(diagnostics_after(run.listing, 1), "Undefined label\n");
        EXPECT_EQ(listing_line(run.listing, 2).substr(0, 21), "00002 0003 01        ");
        EXPECT_EQ(diagnostics_after(run.listing, 2), "");
    }
}

}  // namespace
