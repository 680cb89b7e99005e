// SPDX-License-Identifier: MIT
// port68 with the engine in the loop: the verdict of the assembly of its output, and the
// fills that only locations decide.
#include <gtest/gtest.h>

#include <fstream>

#include "port68_support.h"

namespace {

// Every diagnostic of the assembly is a report line against the source line it came from,
// with the converted line; status 0 only without any.
TEST(Port68Engine, DiagnosticsOfTheAssemblyAreReported) {
    struct Case { const char* from; const char* source; const char* cpu; const char* report; };
    const Case cases[] = {
        { nullptr, " NOP\n BRA NOWHERE\n", "6801", "prog.asm:2: vorik reports \"Undefined label\" on: BRA NOWHERE" },
        { nullptr, " NOP\n JMP NOWHERE\n", "6800", "prog.asm:2: halde reports \"Undefined label\" on: JMP NOWHERE" },
        { "crasm", "m macro\n ldaa \\1\n endm\n nop\n m #300\n", "6801",
          "prog.asm:2 (in an expansion): vorik reports \"value out of range\" on: ldaa #300" },
        { nullptr, "L NOP\nL NOP\n", "6801", "prog.asm:2: vorik reports \"Multi defined label\" on: L NOP" },
    };
    for (const Case& c : cases) {
        const CpuProfile& cpu = std::string(c.cpu) == "6800" ? CPU_MC6800 : CPU_MC6801;
        Converted r = convert(c.source, c.from, cpu);
        EXPECT_EQ(r.status, 3) << c.source << r.report;
        EXPECT_NE(r.report.find(c.report), std::string::npos) << r.report;
        EXPECT_EQ(r.report.find("every line converted"), std::string::npos) << r.report;
    }
    Converted clean = convert(" LDD #1\n", nullptr, CPU_MC6801);
    EXPECT_EQ(clean.status, 0) << clean.report;
    EXPECT_NE(clean.report.find("every line converted"), std::string::npos) << clean.report;
}

// A diagnostic in an include file names that file.
TEST(Port68Engine, DiagnosticsNameTheIncludeFile) {
    std::string dir = testing::TempDir();
    std::ofstream(dir + "/bad.inc") << " NOP\n JMP NOWHERE\n";
    Converted r = convert(" INCLUDE bad.inc\n RTS\n", "crasm", CPU_MC6801, dir);
    EXPECT_EQ(r.status, 3) << r.report;
    EXPECT_NE(r.report.find("bad.inc:2: vorik reports \"Undefined label\" on: JMP NOWHERE"), std::string::npos) << r.report;
}

// Fills up to a location: the count comes from the locations of the round before, and the
// bytes after the fill land where the source's assembler puts them.
TEST(Port68Engine, FillsUpToALocation) {
    struct Case { const char* from; const char* source; unsigned address; unsigned byte; int rounds; };
    const Case cases[] = {
        { "crasm", " * = $F000\nR ldaa #1\n ds $FFF8-*,$FF\n dw R\n", 0xFFF8, 0xF0, 2 },
        { "dasm",  " org $F000\nR ldaa #1\n ds $FFFE-.,$EE\n dc.w R\n", 0xFFFE, 0xF0, 2 },
        { "tasm",  " .org $E000\n .fill last-$,$AA\n .org $E100\nlast: .byte 7\n", 0xE0FF, 0xAA, 2 },
        // the second fill moves with the first: a round more
        { "crasm", " * = $100\n ds $110-*,1\n ds $120-*,2\n db 9\n", 0x120, 0x09, 3 },
        { "crasm", " * = $100\n ds 3-3\n ds $104-*,2\n db 9\n", 0x104, 0x09, 2 },
    };
    for (const Case& c : cases) {
        Converted r = convert(c.source, c.from);
        EXPECT_EQ(r.status, 0) << c.source << r.report << r.out;
        EXPECT_NE(r.report.find("converted in " + std::to_string(c.rounds) + " rounds"), std::string::npos) << r.report;
        std::map<unsigned, unsigned> bytes = object_map(assemble_text(CPU_MC6801, r.out).object);
        EXPECT_EQ(bytes[c.address], c.byte) << c.source << r.out;
    }
}

// A fill up to a label that the fill itself moves never settles: reported, not followed.
TEST(Port68Engine, LocationsThatDoNotSettleAreReported) {
    Converted r = convert(" .org $E000\n .fill last-$,$AA\n .byte 1\nlast: nop\n", "tasm");
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.report.find("prog.asm:2: the locations this line depends on did not settle in 6 rounds"), std::string::npos) << r.report;
}

}  // namespace

namespace {

// What the source's assembler decides from later lines, followed from the round before: a
// label defined later below $100 is direct in dasm; an EQU naming later labels and used above
// its own line is moved below them.
TEST(Port68Engine, LaterLabels) {
    const ByteCase cases[] = {
        { "dasm",  " org $F000\n ldaa counter\n stab flag+1\n jmp far\n seg.u zp\n org $80\ncounter ds 1\nflag ds 2\n"
                   " seg code\n org $F100\nfar nop\n",
          "96 80 D7 82 7E F1 00 01" },
        { "crasm", " * = $100\n ldab #TLEN\nTLEN = TEND-TSTART\n ldaa #TLEN\nTSTART db 1,2\nTEND nop\n",
          "C6 02 86 02 01 02 01" },
        { "tasm",  " .org $100\n ldx #SIZE\nSIZE .equ last-first\nfirst: .byte 1\nlast: .end\n", "CE 00 01 01" },
    };
    check_bytes(cases, std::size(cases));
}

}  // namespace

namespace {

// Lines whose meaning could change: converted where the meaning is certain, else reported.
TEST(Port68Engine, NothingChangesMeaningSilently) {
    const ByteCase converted[] = {
        // a '.name' label in a macro is new in each call, in every dialect
        { nullptr,    "wait macro\n.spin decb\n bne .spin\n endm\n ldab #3\n wait\n wait\n", "C6 03 5A 26 FD 5A 26 FD" },
        { "motorola", "wait macro\n.spin decb\n bne .spin\n endm\n wait\n wait\n",          "5A 26 FD 5A 26 FD" },
        { "a09",      "wait macro\n.spin decb\n bne .spin\n endm\n wait\n wait\n",          "5A 26 FD 5A 26 FD" },
        // the 6809 family's accumulator spellings
        { nullptr,    " lda #1\n sta $80\n ora 0,x\n ldb #2\n stb 1,x\n cmpx #3\n",
          "86 01 97 80 AA 00 C6 02 E7 01 8C 00 03" },
        { "crasm",    " lda #1\n sta $80\n",                                                 "86 01 97 80" },
        // a fill up to an address without --from
        { nullptr,    " ORG $FFF0\nR NOP\n DS $FFF8-*,$FF\n FDB R\n",
          "01 FF FF FF FF FF FF FF FF F0" },
        // blanks inside the operand where the dialect has them
        { "crasm",    "BASE = $20\n ldx #BASE + 0x10 * 2\n",                                 "CE 00 40" },
    };
    check_bytes(converted, std::size(converted));

    // without --from, more of an expression after the blank in forms that are not ours
    Converted foreign = convert("BASE EQU $20\n LDX #BASE + 0x10 * 2\n");
    EXPECT_EQ(foreign.status, 3);
    EXPECT_NE(foreign.report.find("prog.asm:2: the operand ends at the blank before + 0x10 * 2"), std::string::npos)
        << foreign.report;
    // in our forms ours's reading is written (the rest is comment), but the assemblers with
    // free operands read on: both readings are reported, and --from motorola confirms ours
    Converted ours = convert("BASE EQU $20\n LDX #BASE + $10 * 2\n");
    EXPECT_EQ(ours.status, 3) << ours.report;
    EXPECT_EQ(ours.out, "BASE EQU $20\n LDX #BASE + $10 * 2\n");
    EXPECT_NE(ours.report.find("prog.asm:2: two readings: the operand #BASE ends at the blank"), std::string::npos)
        << ours.report;
    Converted confirmed = convert("BASE EQU $20\n LDX #BASE + $10 * 2\n", "motorola");
    EXPECT_EQ(confirmed.status, 0) << confirmed.report;
    EXPECT_EQ(confirmed.out, "BASE EQU $20\n LDX #BASE + $10 * 2\n");
}

}  // namespace
