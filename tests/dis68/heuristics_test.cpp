// SPDX-License-Identifier: MIT
// What stops the flow and how the writer keeps the bytes: each small image shows one rule, by
// the lines it must produce; every image must also come back byte for byte.
#include <gtest/gtest.h>

#include "dis68/dis.h"
#include "support.h"

namespace {

using dis68::DisCpu;

struct Piece {
    uint16_t address;
    std::vector<uint8_t> bytes;
};

struct Case {
    const char* what;
    DisCpu cpu;
    std::vector<Piece> pieces;
    std::vector<const char*> lines;  // each must be a line of the source (trailing blanks aside)
    const char* report;              // in the report, or ""
};

const std::vector<uint8_t> RESET_E000 = {0xE0, 0x00};

const Case CASES[] = {
    {"the skip trick: a branch into the operand of a CPX # splits it",
     dis68::DIS_CPU_6800,
     {{0xE000, {0x4F, 0x27, 0x03, 0x86, 0x01, 0x8C, 0x86, 0x02, 0x39}}, {0xFFFE, RESET_E000}},
     {"        FCB     $8C             CPX #$8602", "LE006   LDAA    #$02", "        BEQ     LE006"},
     ""},
    {"inline text after a call to a routine that takes its return address",
     dis68::DIS_CPU_6800,
     {{0xE000, {0xBD, 0xE0, 0x10, 'H', 'E', 'L', 'L', 'O', 0x00, 0x20, 0xFE}},
      {0xE010, {0x30, 0xEE, 0x00, 0x39}},
      {0xFFFE, RESET_E000}},
     {"RESET   JSR     LE010", "        FCC     /HELLO/", "        FCB     $00", "LE009   BRA     LE009"},
     "calls followed by inline data: $E000"},
    {"inline text after a call to a routine that sets X and jumps to one that pulls the address",
     dis68::DIS_CPU_6800,
     {{0xE000, {0xBD, 0xE0, 0x10, 'O', 'K', '!' + 0x80, 0x20, 0xFE}},
      {0xE010, {0xCE, 0x80, 0x00, 0x7E, 0xE0, 0x20}},
      {0xE020, {0x32, 0x33, 0x39}},
      {0xFFFE, RESET_E000}},
     {"RESET   JSR     LE010", "        FCC     /OK/", "        FCB     $A1", "LE006   BRA     LE006"},
     "calls followed by inline data: $E000"},
    {"inline display codes up to the byte with bit 7 set, as the routine's own loop tests",
     dis68::DIS_CPU_6800,
     {{0xE000, {0xBD, 0xE0, 0x10, 0x4E, 0x00, 0x3E, 0xE7, 0x20, 0xFE}},
      {0xE010, {0x30, 0xEE, 0x00, 0x31, 0x31, 0xA6, 0x00, 0x08, 0x4D, 0x2A, 0xFA, 0x6E, 0x00}},
      {0xFFFE, RESET_E000}},
     {"        FCB     $4E,$00,$3E,$E7", "LE007   BRA     LE007"},
     "calls followed by inline data: $E000"},
    {"an address table that nothing points at, its targets traced",
     dis68::DIS_CPU_6800,
     {{0xE000, {0x39, 'R', 'E', 'A', 'D', 'Y', 0x00, 0xE0, 0x0D, 0xE0, 0x0F, 0xE0, 0x11,
                 0x39, 0x01, 0x3B, 0x01, 0x4F, 0x39}},
      {0xFFFE, RESET_E000}},
     {"        FDB     LE00D,LE00F,LE011", "LE00D   RTS", "LE00F   RTI", "LE011   CLRA"},
     "entries from address tables: $E00D $E00F $E011"},
    {"an address table the code loads: FDB with labels, its targets traced",
     dis68::DIS_CPU_6800,
     {{0xE000, {0xCE, 0xE0, 0x10, 0xEE, 0x00, 0x6E, 0x00}},
      {0xE010, {0xE0, 0x20, 0xE0, 0x22}},
      {0xE020, {0x39, 0x01, 0x3B}},
      {0xFFFE, RESET_E000}},
     {"RESET   LDX     #LE010", "LE010   FDB     LE020,LE022", "LE020   RTS", "LE022   RTI"},
     "indexed jumps unresolved: $E005"},
    {"the function byte after SWI when the handler reads it",
     dis68::DIS_CPU_6800,
     {{0xE000, {0x3F, 0x07, 0x20, 0xFE}},
      {0xE100, {0x30, 0xEE, 0x05, 0x08, 0xEF, 0x05, 0x3B}},
      {0xFFFA, {0xE1, 0x00, 0xE0, 0x02, 0xE0, 0x00}}},
     {"RESET   SWI", "        FCB     $07", "NMI     BRA     NMI", "SWI     TSX"},
     "SWI takes the byte after it"},
    {"an extended address below $100 where the assemblers choose direct",
     dis68::DIS_CPU_6800,
     {{0xE000, {0xB6, 0x00, 0x40, 0x7F, 0x00, 0x40, 0x96, 0x40, 0x39}}, {0xFFFE, RESET_E000}},
     {"RESET   FCB     $B6,$00,$40     LDAA M0040", "        CLR     M0040", "        LDAA    M0040",
      "M0040   EQU     $40"},
     ""},
    {"targets outside the image are EQUs; the vectors are named",
     dis68::DIS_CPU_6801,
     {{0xE000, {0x20, 0x10}}, {0xFFF8, {0xF0, 0x00, 0xE0, 0x00, 0xE0, 0x00, 0xE0, 0x00}}},
     {"ME012   EQU     $E012", "RESET   BRA     ME012", "IRQ     EQU     $F000", "        FDB     IRQ             IRQ vector",
      "        FDB     RESET           SWI vector"},
     ""},
    {"the MC6801's internal registers by name",
     dis68::DIS_CPU_6801,
     {{0xE000, {0x96, 0x11, 0x97, 0x13, 0x71, 0xFE, 0x08, 0x39}}, {0xFFFE, RESET_E000}},
     {"TRCSR   EQU     $11", "RESET   LDAA    TRCSR", "        STAA    TDR", "        FCB     $71,$FE,$08,$39"},
     "flow stopped at a byte that is no instruction: $E004"},
    {"an HD6301 image: the additions are instructions, with register names",
     dis68::DIS_CPU_6301,
     {{0xE000, {0x71, 0xFE, 0x08, 0x18, 0x39}}, {0xFFFE, RESET_E000}},
     {"RESET   AIM     #$FE,TCSR", "        XGDX"},
     ""},
    {"the MC6800 has no register names",
     dis68::DIS_CPU_6800,
     {{0xE000, {0x96, 0x11, 0x39}}, {0xFFFE, RESET_E000}},
     {"M0011   EQU     $11", "RESET   LDAA    M0011"},
     ""},
    {"a direct operand into the image names a label defined above it only",
     dis68::DIS_CPU_6800,
     {{0x0010, {0x96, 0x20, 0x96, 0x10, 0x20, 0xFA}}, {0x0020, {0x55}}},
     {"L0010   LDAA    $20", "        LDAA    L0010"},
     "code at the start of a run of the image: $0010"},
    {"text, words that point at labels, and bytes, eight a line",
     dis68::DIS_CPU_6800,
     {{0xE000, {0xCE, 0xE0, 0x10, 0x39}},
      {0xE010, {'R', 'E', 'A', 'D', 'Y', 0x04, 0xE0, 0x00, 0xE0, 0x10, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {0xE030, {'G', 'O', 'O', 'D', 'B', 'Y', 'E' + 0x80}},
      {0xFFFE, RESET_E000}},
     {"RESET   LDX     #LE010", "LE010   FCC     /READY/", "        FCB     $04", "        FDB     RESET,LE010",
      "        FCB     $01,$02,$03,$04,$05,$06,$07,$08", "        FCB     $09", "        FCC     /GOODBY/",
      "        FCB     'E+$80"},
     ""},
};

bool has_line(const std::string& text, const std::string& line) {
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string l = text.substr(at, end - at);
        while (!l.empty() && l.back() == ' ') l.pop_back();
        if (l == line) return true;
        at = end + 1;
    }
    return false;
}

TEST(Heuristics, EachImageGivesItsLinesAndComesBack) {
    for (const Case& c : CASES) {
        dis68::Image image;
        for (const Piece& piece : c.pieces) dis68_test::image_put(image, piece.address, piece.bytes);
        const dis68::DisOutcome o = dis68_test::disassemble(image, c.cpu);
        ASSERT_TRUE(o.same) << c.what << ": " << o.fault;
        for (const char* line : c.lines) EXPECT_TRUE(has_line(o.source, line)) << c.what << ": no line '" << line << "' in\n" << o.source;
        const std::string report = dis68::dis_report(o, image);
        EXPECT_NE(report.find(c.report), std::string::npos) << c.what << ": report\n" << report;
    }
}

}  // namespace
