// SPDX-License-Identifier: MIT
// Instruction forms of vorik (MC6801/HD6301) and halde (MC6800): bytes and diagnostics of
// every mnemonic in every form, the fallbacks of every class, the differences between the
// two programs, the sweeps of the branch and 8-bit limits, and the instruction tables.
//
// The expected bytes are written from the processors' opcode maps (the base values of the
// two instruction tables with the class offsets of the addressing modes, checked against
// the MC6801, HD6301 and MC6800 maps), never copied from the assembler's output.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <strings.h>
#include <vector>

#include "cpu/cpu_profile.h"
#include "test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A row states the complete outcome of one line, so an unexpected byte or an extra message fails
// it just as a wrong one does. An empty byte list means that the line puts nothing into the
// object, as for " LDX 5,Y", and an empty diagnostics text means that it must be accepted in
// silence.
struct FormCase {
    // The leading blank in most rows matters: it keeps the first word out of the label field.
    // Without it, as in "ONLY", the word is taken as a label and the line has no mnemonic at all.
    // The text also serves as the trace that names a failing row.
    const char* line;         // one source line, without its line feed
    // An unrecognised mnemonic is not an empty list: it expects the single byte 00, while an
    // instruction whose operand cannot be used expects {}. The two cases move the following
    // addresses differently, so they must not be swapped.
    Bytes       bytes;        // the object bytes of the line, in address order
    // Several messages are simply joined, each with its own line feed, so " CLR #5,X" expects two
    // lines in one string. The comparison is exact in case and spelling: "Syntax error" and
    // "syntax error" are two different messages that come up for different operands, and a change
    // of wording in the assembler has to be made here too.
    const char* diagnostics;  // its diagnostic texts, in the order raised
};

// Assembles every row (after prelude) with cpu and compares bytes and diagnostics.
void expect_forms(const CpuProfile& cpu, const std::vector<FormCase>& cases, const std::string& prelude = "") {
    // The checks in the loop are EXPECT and not ASSERT, so one bad row does not hide the result of
    // the rows after it, and a single run shows the whole extent of a change.
    for (const FormCase& c : cases) {
        // The comparisons below sit at the same place for hundreds of rows, so a failure report
        // would not tell which row it belongs to without this trace. It lasts until the end of the
        // loop body, so rows do not pile up in the report.
        SCOPED_TRACE(c.line);
        // Each row is a run of its own with the same prelude, which is why rows may be added,
        // removed or reordered freely. With an empty prelude the line stands at address 0000, and
        // some rows count on that: " BRA NOWHERE" expects offset FE because the undefined label
        // counts as 0 and 0 - 2 is FE.
        const LineResult result = assemble_line(cpu, c.line, prelude);
        // Both sides are turned into hex text first, so a mismatch prints as opcodes that can be
        // read against the processor's opcode map instead of as a list of decimal numbers or
        // characters.
        EXPECT_EQ(hex(result.bytes), hex(c.bytes));
        // The diagnostics are checked even when the bytes already differ, since the pair tells
        // more than either half: right bytes with a wrong message point to the reporting, wrong
        // bytes with the right message to the encoding.
        EXPECT_EQ(result.diagnostics, c.diagnostics);
    }
}

// ---------------------------------------------------------------------------------------
// vorik: every mnemonic of the MC6801/HD6301 table in every form it has. Operands are
// chosen so that each byte tells where it came from: immediate $5A, direct $42, index
// offset $7F, extended $1234.

const std::vector<FormCase> VORIK_FORMS = {
        // class 1, inherent: one byte; anything after the mnemonic is comment
        {" NOP",                {0x01}, ""},
        {" TAP",                {0x06}, ""},
        {" TPA",                {0x07}, ""},
        {" INX",                {0x08}, ""},
        {" DEX",                {0x09}, ""},
        {" CLV",                {0x0A}, ""},
        {" SEV",                {0x0B}, ""},
        {" CLC",                {0x0C}, ""},
        {" SEC",                {0x0D}, ""},
        {" CLI",                {0x0E}, ""},
        {" SEI",                {0x0F}, ""},
        {" SBA",                {0x10}, ""},
        {" CBA",                {0x11}, ""},
        {" TAB",                {0x16}, ""},
        {" TBA",                {0x17}, ""},
        {" DAA",                {0x19}, ""},
        {" ABA",                {0x1B}, ""},
        {" TSX",                {0x30}, ""},
        {" INS",                {0x31}, ""},
        {" DES",                {0x34}, ""},
        {" TXS",                {0x35}, ""},
        {" RTS",                {0x39}, ""},
        {" RTI",                {0x3B}, ""},
        {" WAI",                {0x3E}, ""},
        {" SWI",                {0x3F}, ""},
        {" ABX",                {0x3A}, ""},
        {" MUL",                {0x3D}, ""},
        {" XGDX",               {0x18}, ""},
        {" SLP",                {0x1A}, ""},
        // class 2, relative: a branch to itself is offset FE
        {" BRA *",              {0x20, 0xFE}, ""},
        {" BHI *",              {0x22, 0xFE}, ""},
        {" BLS *",              {0x23, 0xFE}, ""},
        {" BCC *",              {0x24, 0xFE}, ""},
        {" BCS *",              {0x25, 0xFE}, ""},
        {" BNE *",              {0x26, 0xFE}, ""},
        {" BEQ *",              {0x27, 0xFE}, ""},
        {" BVC *",              {0x28, 0xFE}, ""},
        {" BVS *",              {0x29, 0xFE}, ""},
        {" BPL *",              {0x2A, 0xFE}, ""},
        {" BMI *",              {0x2B, 0xFE}, ""},
        {" BGE *",              {0x2C, 0xFE}, ""},
        {" BLT *",              {0x2D, 0xFE}, ""},
        {" BGT *",              {0x2E, 0xFE}, ""},
        {" BLE *",              {0x2F, 0xFE}, ""},
        {" BSR *",              {0x8D, 0xFE}, ""},
        {" BRN *",              {0x21, 0xFE}, ""},
        // class 3 and 10, read-modify-write: A, B, indexed, extended; no direct form
        {" NEGA",               {0x40}, ""},
        {" NEGB",               {0x50}, ""},
        {" NEG A",              {0x40}, ""},
        {" neg b",              {0x50}, ""},
        {" NEG $7F,X",          {0x60, 0x7F}, ""},
        {" NEG $1234",          {0x70, 0x12, 0x34}, ""},
        {" NEG $42",            {0x70, 0x00, 0x42}, ""},
        {" COMA",               {0x43}, ""},
        {" COMB",               {0x53}, ""},
        {" COM A",              {0x43}, ""},
        {" com b",              {0x53}, ""},
        {" COM $7F,X",          {0x63, 0x7F}, ""},
        {" COM $1234",          {0x73, 0x12, 0x34}, ""},
        {" COM $42",            {0x73, 0x00, 0x42}, ""},
        {" LSRA",               {0x44}, ""},
        {" LSRB",               {0x54}, ""},
        {" LSR A",              {0x44}, ""},
        {" lsr b",              {0x54}, ""},
        {" LSR $7F,X",          {0x64, 0x7F}, ""},
        {" LSR $1234",          {0x74, 0x12, 0x34}, ""},
        {" LSR $42",            {0x74, 0x00, 0x42}, ""},
        {" RORA",               {0x46}, ""},
        {" RORB",               {0x56}, ""},
        {" ROR A",              {0x46}, ""},
        {" ror b",              {0x56}, ""},
        {" ROR $7F,X",          {0x66, 0x7F}, ""},
        {" ROR $1234",          {0x76, 0x12, 0x34}, ""},
        {" ROR $42",            {0x76, 0x00, 0x42}, ""},
        {" ASRA",               {0x47}, ""},
        {" ASRB",               {0x57}, ""},
        {" ASR A",              {0x47}, ""},
        {" asr b",              {0x57}, ""},
        {" ASR $7F,X",          {0x67, 0x7F}, ""},
        {" ASR $1234",          {0x77, 0x12, 0x34}, ""},
        {" ASR $42",            {0x77, 0x00, 0x42}, ""},
        {" ASLA",               {0x48}, ""},
        {" ASLB",               {0x58}, ""},
        {" ASL A",              {0x48}, ""},
        {" asl b",              {0x58}, ""},
        {" ASL $7F,X",          {0x68, 0x7F}, ""},
        {" ASL $1234",          {0x78, 0x12, 0x34}, ""},
        {" ASL $42",            {0x78, 0x00, 0x42}, ""},
        {" ROLA",               {0x49}, ""},
        {" ROLB",               {0x59}, ""},
        {" ROL A",              {0x49}, ""},
        {" rol b",              {0x59}, ""},
        {" ROL $7F,X",          {0x69, 0x7F}, ""},
        {" ROL $1234",          {0x79, 0x12, 0x34}, ""},
        {" ROL $42",            {0x79, 0x00, 0x42}, ""},
        {" DECA",               {0x4A}, ""},
        {" DECB",               {0x5A}, ""},
        {" DEC A",              {0x4A}, ""},
        {" dec b",              {0x5A}, ""},
        {" DEC $7F,X",          {0x6A, 0x7F}, ""},
        {" DEC $1234",          {0x7A, 0x12, 0x34}, ""},
        {" DEC $42",            {0x7A, 0x00, 0x42}, ""},
        {" INCA",               {0x4C}, ""},
        {" INCB",               {0x5C}, ""},
        {" INC A",              {0x4C}, ""},
        {" inc b",              {0x5C}, ""},
        {" INC $7F,X",          {0x6C, 0x7F}, ""},
        {" INC $1234",          {0x7C, 0x12, 0x34}, ""},
        {" INC $42",            {0x7C, 0x00, 0x42}, ""},
        {" TSTA",               {0x4D}, ""},
        {" TSTB",               {0x5D}, ""},
        {" TST A",              {0x4D}, ""},
        {" tst b",              {0x5D}, ""},
        {" TST $7F,X",          {0x6D, 0x7F}, ""},
        {" TST $1234",          {0x7D, 0x12, 0x34}, ""},
        {" TST $42",            {0x7D, 0x00, 0x42}, ""},
        {" CLRA",               {0x4F}, ""},
        {" CLRB",               {0x5F}, ""},
        {" CLR A",              {0x4F}, ""},
        {" clr b",              {0x5F}, ""},
        {" CLR $7F,X",          {0x6F, 0x7F}, ""},
        {" CLR $1234",          {0x7F, 0x12, 0x34}, ""},
        {" CLR $42",            {0x7F, 0x00, 0x42}, ""},
        // class 4, STA: direct, indexed, extended for A and B
        {" STAA $42",           {0x97, 0x42}, ""},
        {" STAA $7F,X",         {0xA7, 0x7F}, ""},
        {" STAA $1234",         {0xB7, 0x12, 0x34}, ""},
        {" STAB $42",           {0xD7, 0x42}, ""},
        {" STAB $7F,X",         {0xE7, 0x7F}, ""},
        {" STAB $1234",         {0xF7, 0x12, 0x34}, ""},
        {" STA A $42",          {0x97, 0x42}, ""},
        {" STA B $42",          {0xD7, 0x42}, ""},
        // class 5, JMP: indexed and extended only
        {" JMP $7F,X",          {0x6E, 0x7F}, ""},
        {" JMP $1234",          {0x7E, 0x12, 0x34}, ""},
        {" JMP $42",            {0x7E, 0x00, 0x42}, ""},
        // class 6: direct, indexed, extended; no immediate form
        {" JSR $42",            {0x9D, 0x42}, ""},
        {" JSR $7F,X",          {0xAD, 0x7F}, ""},
        {" JSR $1234",          {0xBD, 0x12, 0x34}, ""},
        {" STS $42",            {0x9F, 0x42}, ""},
        {" STS $7F,X",          {0xAF, 0x7F}, ""},
        {" STS $1234",          {0xBF, 0x12, 0x34}, ""},
        {" STX $42",            {0xDF, 0x42}, ""},
        {" STX $7F,X",          {0xEF, 0x7F}, ""},
        {" STX $1234",          {0xFF, 0x12, 0x34}, ""},
        {" STD $42",            {0xDD, 0x42}, ""},
        {" STD $7F,X",          {0xED, 0x7F}, ""},
        {" STD $1234",          {0xFD, 0x12, 0x34}, ""},
        // class 7: 16-bit immediate, direct, indexed, extended
        {" CPX #$1234",         {0x8C, 0x12, 0x34}, ""},
        {" CPX $42",            {0x9C, 0x42}, ""},
        {" CPX $7F,X",          {0xAC, 0x7F}, ""},
        {" CPX $1234",          {0xBC, 0x12, 0x34}, ""},
        {" LDS #$1234",         {0x8E, 0x12, 0x34}, ""},
        {" LDS $42",            {0x9E, 0x42}, ""},
        {" LDS $7F,X",          {0xAE, 0x7F}, ""},
        {" LDS $1234",          {0xBE, 0x12, 0x34}, ""},
        {" LDX #$1234",         {0xCE, 0x12, 0x34}, ""},
        {" LDX $42",            {0xDE, 0x42}, ""},
        {" LDX $7F,X",          {0xEE, 0x7F}, ""},
        {" LDX $1234",          {0xFE, 0x12, 0x34}, ""},
        {" LDD #$1234",         {0xCC, 0x12, 0x34}, ""},
        {" LDD $42",            {0xDC, 0x42}, ""},
        {" LDD $7F,X",          {0xEC, 0x7F}, ""},
        {" LDD $1234",          {0xFC, 0x12, 0x34}, ""},
        // class 8 and 11: A and B in every mode
        {" SUBA #$5A",          {0x80, 0x5A}, ""},
        {" SUBA $42",           {0x90, 0x42}, ""},
        {" SUBA $7F,X",         {0xA0, 0x7F}, ""},
        {" SUBA $1234",         {0xB0, 0x12, 0x34}, ""},
        {" SUBB #$5A",          {0xC0, 0x5A}, ""},
        {" SUBB $42",           {0xD0, 0x42}, ""},
        {" SUBB $7F,X",         {0xE0, 0x7F}, ""},
        {" SUBB $1234",         {0xF0, 0x12, 0x34}, ""},
        {" SUB B #$5A",         {0xC0, 0x5A}, ""},
        {" CMPA #$5A",          {0x81, 0x5A}, ""},
        {" CMPA $42",           {0x91, 0x42}, ""},
        {" CMPA $7F,X",         {0xA1, 0x7F}, ""},
        {" CMPA $1234",         {0xB1, 0x12, 0x34}, ""},
        {" CMPB #$5A",          {0xC1, 0x5A}, ""},
        {" CMPB $42",           {0xD1, 0x42}, ""},
        {" CMPB $7F,X",         {0xE1, 0x7F}, ""},
        {" CMPB $1234",         {0xF1, 0x12, 0x34}, ""},
        {" CMP B #$5A",         {0xC1, 0x5A}, ""},
        {" SBCA #$5A",          {0x82, 0x5A}, ""},
        {" SBCA $42",           {0x92, 0x42}, ""},
        {" SBCA $7F,X",         {0xA2, 0x7F}, ""},
        {" SBCA $1234",         {0xB2, 0x12, 0x34}, ""},
        {" SBCB #$5A",          {0xC2, 0x5A}, ""},
        {" SBCB $42",           {0xD2, 0x42}, ""},
        {" SBCB $7F,X",         {0xE2, 0x7F}, ""},
        {" SBCB $1234",         {0xF2, 0x12, 0x34}, ""},
        {" SBC B #$5A",         {0xC2, 0x5A}, ""},
        {" ANDA #$5A",          {0x84, 0x5A}, ""},
        {" ANDA $42",           {0x94, 0x42}, ""},
        {" ANDA $7F,X",         {0xA4, 0x7F}, ""},
        {" ANDA $1234",         {0xB4, 0x12, 0x34}, ""},
        {" ANDB #$5A",          {0xC4, 0x5A}, ""},
        {" ANDB $42",           {0xD4, 0x42}, ""},
        {" ANDB $7F,X",         {0xE4, 0x7F}, ""},
        {" ANDB $1234",         {0xF4, 0x12, 0x34}, ""},
        {" AND B #$5A",         {0xC4, 0x5A}, ""},
        {" BITA #$5A",          {0x85, 0x5A}, ""},
        {" BITA $42",           {0x95, 0x42}, ""},
        {" BITA $7F,X",         {0xA5, 0x7F}, ""},
        {" BITA $1234",         {0xB5, 0x12, 0x34}, ""},
        {" BITB #$5A",          {0xC5, 0x5A}, ""},
        {" BITB $42",           {0xD5, 0x42}, ""},
        {" BITB $7F,X",         {0xE5, 0x7F}, ""},
        {" BITB $1234",         {0xF5, 0x12, 0x34}, ""},
        {" BIT B #$5A",         {0xC5, 0x5A}, ""},
        {" LDAA #$5A",          {0x86, 0x5A}, ""},
        {" LDAA $42",           {0x96, 0x42}, ""},
        {" LDAA $7F,X",         {0xA6, 0x7F}, ""},
        {" LDAA $1234",         {0xB6, 0x12, 0x34}, ""},
        {" LDAB #$5A",          {0xC6, 0x5A}, ""},
        {" LDAB $42",           {0xD6, 0x42}, ""},
        {" LDAB $7F,X",         {0xE6, 0x7F}, ""},
        {" LDAB $1234",         {0xF6, 0x12, 0x34}, ""},
        {" LDA B #$5A",         {0xC6, 0x5A}, ""},
        {" EORA #$5A",          {0x88, 0x5A}, ""},
        {" EORA $42",           {0x98, 0x42}, ""},
        {" EORA $7F,X",         {0xA8, 0x7F}, ""},
        {" EORA $1234",         {0xB8, 0x12, 0x34}, ""},
        {" EORB #$5A",          {0xC8, 0x5A}, ""},
        {" EORB $42",           {0xD8, 0x42}, ""},
        {" EORB $7F,X",         {0xE8, 0x7F}, ""},
        {" EORB $1234",         {0xF8, 0x12, 0x34}, ""},
        {" EOR B #$5A",         {0xC8, 0x5A}, ""},
        {" ADCA #$5A",          {0x89, 0x5A}, ""},
        {" ADCA $42",           {0x99, 0x42}, ""},
        {" ADCA $7F,X",         {0xA9, 0x7F}, ""},
        {" ADCA $1234",         {0xB9, 0x12, 0x34}, ""},
        {" ADCB #$5A",          {0xC9, 0x5A}, ""},
        {" ADCB $42",           {0xD9, 0x42}, ""},
        {" ADCB $7F,X",         {0xE9, 0x7F}, ""},
        {" ADCB $1234",         {0xF9, 0x12, 0x34}, ""},
        {" ADC B #$5A",         {0xC9, 0x5A}, ""},
        {" ORAA #$5A",          {0x8A, 0x5A}, ""},
        {" ORAA $42",           {0x9A, 0x42}, ""},
        {" ORAA $7F,X",         {0xAA, 0x7F}, ""},
        {" ORAA $1234",         {0xBA, 0x12, 0x34}, ""},
        {" ORAB #$5A",          {0xCA, 0x5A}, ""},
        {" ORAB $42",           {0xDA, 0x42}, ""},
        {" ORAB $7F,X",         {0xEA, 0x7F}, ""},
        {" ORAB $1234",         {0xFA, 0x12, 0x34}, ""},
        {" ORA B #$5A",         {0xCA, 0x5A}, ""},
        {" ADDA #$5A",          {0x8B, 0x5A}, ""},
        {" ADDA $42",           {0x9B, 0x42}, ""},
        {" ADDA $7F,X",         {0xAB, 0x7F}, ""},
        {" ADDA $1234",         {0xBB, 0x12, 0x34}, ""},
        {" ADDB #$5A",          {0xCB, 0x5A}, ""},
        {" ADDB $42",           {0xDB, 0x42}, ""},
        {" ADDB $7F,X",         {0xEB, 0x7F}, ""},
        {" ADDB $1234",         {0xFB, 0x12, 0x34}, ""},
        {" ADD B #$5A",         {0xCB, 0x5A}, ""},
        // class 11, the D forms: 16-bit immediate
        {" SUBD #$1234",        {0x83, 0x12, 0x34}, ""},
        {" SUBD $42",           {0x93, 0x42}, ""},
        {" SUBD $7F,X",         {0xA3, 0x7F}, ""},
        {" SUBD $1234",         {0xB3, 0x12, 0x34}, ""},
        {" SUB D #$1234",       {0x83, 0x12, 0x34}, ""},
        {" ADDD #$1234",        {0xC3, 0x12, 0x34}, ""},
        {" ADDD $42",           {0xD3, 0x42}, ""},
        {" ADDD $7F,X",         {0xE3, 0x7F}, ""},
        {" ADDD $1234",         {0xF3, 0x12, 0x34}, ""},
        {" ADD D #$1234",       {0xC3, 0x12, 0x34}, ""},
        // class 10, the D forms
        {" LSRD",               {0x04}, ""},
        {" ASLD",               {0x05}, ""},
        {" LSR D",              {0x04}, ""},
        {" asl d",              {0x05}, ""},
        // class 9, PUL and PSH
        {" PULA",               {0x32}, ""},
        {" PULB",               {0x33}, ""},
        {" PSHA",               {0x36}, ""},
        {" PSHB",               {0x37}, ""},
        {" PUL A",              {0x32}, ""},
        {" PUL B",              {0x33}, ""},
        {" PSH A",              {0x36}, ""},
        {" PSH B",              {0x37}, ""},
        {" PULX",               {0x38}, ""},
        {" PSHX",               {0x3C}, ""},
        {" PUL X",              {0x38}, ""},
        {" PSH X",              {0x3C}, ""},
        // class 12, AIM OIM EIM TIM: #mask,address (direct) and #mask,offset,X (indexed)
        {" AIM #$F0,$42",       {0x71, 0xF0, 0x42}, ""},
        {" AIM #$F0,$7F,X",     {0x61, 0xF0, 0x7F}, ""},
        {" OIM #$F0,$42",       {0x72, 0xF0, 0x42}, ""},
        {" OIM #$F0,$7F,X",     {0x62, 0xF0, 0x7F}, ""},
        {" EIM #$F0,$42",       {0x75, 0xF0, 0x42}, ""},
        {" EIM #$F0,$7F,X",     {0x65, 0xF0, 0x7F}, ""},
        {" TIM #$F0,$42",       {0x7B, 0xF0, 0x42}, ""},
        {" TIM #$F0,$7F,X",     {0x6B, 0xF0, 0x7F}, ""},
};

// Each row here expects no diagnostic, so the test also shows that a well-formed line stays
// silent. The modes can be traced from the table's base values: LDA has base 86 and gives 86, 96,
// A6 and B6 for immediate, direct, indexed and extended, and 40 more for register B, that is C6,
// D6, E6 and F6. NEG has base 40 and gives 40, 50, 60 and 70 for A, B, indexed and extended.
TEST(VorikForms, EveryMnemonicInEveryForm) { expect_forms(CPU_MC6801, VORIK_FORMS); }

// Fallbacks and messages that both programs share (the classes 1 to 9 and -1 behave the
// same in both; only the rows whose mnemonics differ are kept apart below).
const std::vector<FormCase> COMMON_FALLBACKS = {
    // class 1: the rest of the line is comment; case is ignored
    {" NOP $10",             {0x01}, ""},
    {" nop",                 {0x01}, ""},
    {" SWI 1,2,3",           {0x3F}, ""},
    // class 2: offset from the address after the instruction; reach -128..+127
    {" BRA *+2",             {0x20, 0x00}, ""},
    {" BRA *+129",           {0x20, 0x7F}, ""},
    {" BRA *+130",           {0x20, 0x80}, "branch out of range\n"},
    {" BRA *-126",           {0x20, 0x80}, ""},
    {" BRA *-127",           {0x20, 0x7F}, "branch out of range\n"},
    {" BSR *+130",           {0x8D, 0x80}, "branch out of range\n"},
    {" BRA *+2X",            {0x20, 0x00}, "extra character in operand\n"},
    {" BRA",                 {0x20, 0xFE}, "Syntax error\n"},
    {" BRA NOWHERE",         {0x20, 0xFE}, "Undefined label\n"},
    {" beq *",               {0x27, 0xFE}, ""},
    // class 3: no direct form; immediate and unusable operands fall back to extended
    {" CLRA $10",            {0x4F}, ""},
    {" CLR B",               {0x5F}, ""},
    {" CLR X",               {0x7F, 0x00, 0x00}, "Undefined label\n"},
    {" CLR $10",             {0x7F, 0x00, 0x10}, ""},
    {" CLR 3,X",             {0x6F, 0x03}, ""},
    {" CLR #1",              {0x7F, 0x00, 0x01}, "immediet not allowed\n"},
    {" CLR #$1234",          {0x7F, 0x12, 0x34}, "immediet not allowed\n"},
    {" CLR 5,Y",             {0x7F, 0x00, 0x05}, "syntax error\nimmediet not allowed\nextra character in operand\n"},
    {" CLR #5,X",            {0x7F, 0x00, 0x05}, "immediet or index\nimmediet not allowed\n"},
    {" CLR $FF,X",           {0x6F, 0xFF}, ""},
    {" CLR $100,X",          {0x6F, 0x00}, "value out of range\n"},
    {" CLR -1,X",            {0x6F, 0xFF}, "value out of range\n"},
    {" CLR $10Z",            {0x7F, 0x00, 0x10}, "extra character in operand\n"},
    {" CLR",                 {0x7F, 0x00, 0x00}, "Syntax error\n"},
    {" TST #1",              {0x7D, 0x00, 0x01}, "immediet not allowed\n"},
    {" LSR #1",              {0x74, 0x00, 0x01}, "immediet not allowed\n"},
    {" ASL 5,Y",             {0x78, 0x00, 0x05}, "syntax error\nimmediet not allowed\nextra character in operand\n"},
    {" LSR $100,X",          {0x64, 0x00}, "value out of range\n"},
    {" ASL $10Z",            {0x78, 0x00, 0x10}, "extra character in operand\n"},
    // class 4: no immediate form; a missing register letter gives the A form
    {" STA $10",             {0x97, 0x10}, "need register operand\n"},
    {" STAA #1",             {0x97, 0x01}, "immediet not allowed\n"},
    {" STAB #1",             {0xD7, 0x01}, "immediet not allowed\n"},
    {" STAA #$100",          {0x97, 0x00}, "immediet not allowed\n"},
    {" STA #1",              {0x97, 0x01}, "need register operand\nimmediet not allowed\n"},
    {" STAA 5,Y",            {0x97, 0x05}, "syntax error\nimmediet not allowed\nextra character in operand\n"},
    {" STA 5,Y",             {0x97, 0x05}, "need register operand\nsyntax error\nimmediet not allowed\nextra character in operand\n"},
    {" STAA #5,X",           {0x97, 0x05}, "immediet or index\nimmediet not allowed\n"},
    {" STAB $1234",          {0xF7, 0x12, 0x34}, ""},
    {" STAA $100,X",         {0xA7, 0x00}, "value out of range\n"},
    {" STAA $10Z",           {0x97, 0x10}, "extra character in operand\n"},
    {" STA X $10",           {0xB7, 0x00, 0x00}, "need register operand\nUndefined label\n"},
    // class 5, JMP: no direct form; immediate and unusable operands give the extended form
    {" JMP $10",             {0x7E, 0x00, 0x10}, ""},
    {" JMP 0,X",             {0x6E, 0x00}, ""},
    {" JMP #1",              {0x7E, 0x00, 0x01}, "Invalid addressing mode\n"},
    {" JMP 5,Y",             {0x7E, 0x00, 0x05}, "syntax error\nInvalid addressing mode\nextra character in operand\n"},
    {" JMP #5,X",            {0x7E, 0x00, 0x05}, "immediet or index\nInvalid addressing mode\n"},
    {" JMP $100,X",          {0x6E, 0x00}, "value out of range\n"},
    {" JMP -1,X",            {0x6E, 0xFF}, "value out of range\n"},
    {" JMP $10Z",            {0x7E, 0x00, 0x10}, "extra character in operand\n"},
    {" JMP",                 {0x7E, 0x00, 0x00}, "Syntax error\n"},
    // class 6: no immediate form; immediate and unusable operands give the direct form
    {" STS #1",              {0x9F, 0x01}, "immediet not allowed\n"},
    {" STX #1",              {0xDF, 0x01}, "immediet not allowed\n"},
    {" STX #$1234",          {0xDF, 0x34}, "immediet not allowed\n"},
    {" STX 5,Y",             {0xDF, 0x05}, "syntax error\nimmediet not allowed\nextra character in operand\n"},
    {" STS #5,X",            {0x9F, 0x05}, "immediet or index\nimmediet not allowed\n"},
    {" STX $100,X",          {0xEF, 0x00}, "value out of range\n"},
    {" STX $10Z",            {0xDF, 0x10}, "extra character in operand\n"},
    {" STX $10",             {0xDF, 0x10}, ""},
    {" STX",                 {0xDF, 0x00}, "Syntax error\n"},
    // class 7: 16-bit immediate without range test; an unusable operand gives no bytes
    {" LDX #$FFFF",          {0xCE, 0xFF, 0xFF}, ""},
    {" LDX #-1",             {0xCE, 0xFF, 0xFF}, ""},
    {" LDX #$1234",          {0xCE, 0x12, 0x34}, ""},
    {" LDS $10",             {0x9E, 0x10}, ""},
    {" LDX 5,Y",             {}, "syntax error\nextra character in operand\n"},
    {" LDX #5,X",            {0xCE, 0x00, 0x05}, "immediet or index\n"},
    {" LDX $100,X",          {0xEE, 0x00}, "value out of range\n"},
    {" LDX #1Z",             {0xCE, 0x00, 0x01}, "extra character in operand\n"},
    {" LDX",                 {0xDE, 0x00}, "Syntax error\n"},
    // class 8: 8-bit immediate with range test; an unusable operand gives no bytes
    {" LDAA #$FF",           {0x86, 0xFF}, ""},
    {" LDAA #$100",          {0x86, 0x00}, "value out of range\n"},
    {" LDAA #-1",            {0x86, 0xFF}, "value out of range\n"},
    {" LDAB #256",           {0xC6, 0x00}, "value out of range\n"},
    {" LDAB $10",            {0xD6, 0x10}, ""},
    {" LDAA $1234",          {0xB6, 0x12, 0x34}, ""},
    {" LDAB 5,X",            {0xE6, 0x05}, ""},
    {" LDAA 0,X",            {0xA6, 0x00}, ""},
    {" LDAA 256,X",          {0xA6, 0x00}, "value out of range\n"},
    {" LDA #1",              {0x86, 0x01}, "need register operand\n"},
    {" CMP $10",             {0x91, 0x10}, "need register operand\n"},
    {" LDAA 5,Y",            {}, "syntax error\nextra character in operand\n"},
    {" ORAB 5,X+",           {}, "syntax error\nextra character in operand\n"},
    {" LDAA #5,Y",           {0x86, 0x05}, "syntax error\nextra character in operand\n"},
    {" LDAA #5,X",           {0x86, 0x05}, "immediet or index\n"},
    {" LDAA #1Z",            {0x86, 0x01}, "extra character in operand\n"},
    {" LDA X #1",            {0xB6, 0x00, 0x00}, "need register operand\nUndefined label\n"},
    {" LDA A#1",             {0xB6, 0x00, 0x00}, "need register operand\nUndefined label\nextra character in operand\n"},
    {" LDAB",                {0xD6, 0x00}, "Syntax error\n"},
    {" ldab #1",             {0xC6, 0x01}, ""},
    {" lda b #1",            {0xC6, 0x01}, ""},
    {" LDA   A #1",          {0x86, 0x01}, ""},
    {" LDA\tB\t#1",          {0xC6, 0x01}, ""},
    // SUB and ADD: class 11 in vorik, class 8 in halde; the A and B forms agree
    {" SUBA #1",             {0x80, 0x01}, ""},
    {" ADDB #1",             {0xCB, 0x01}, ""},
    {" SUBB #1",             {0xC0, 0x01}, ""},
    {" SUB #1",              {0x80, 0x01}, "need register operand\n"},
    {" ADD #1",              {0x8B, 0x01}, "need register operand\n"},
    {" SUBA #$100",          {0x80, 0x00}, "value out of range\n"},
    {" ADDB #-1",            {0xCB, 0xFF}, "value out of range\n"},
    {" ADDA 5,Y",            {}, "syntax error\nextra character in operand\n"},
    {" SUB 5,Y",             {}, "need register operand\nsyntax error\nextra character in operand\n"},
    {" SUBB $100,X",         {0xE0, 0x00}, "value out of range\n"},
    // class 9: no operand is scanned
    {" PUL",                 {0x32}, "need register operand\n"},
    {" PSH",                 {0x36}, "need register operand\n"},
    {" PSHA Z",              {0x36}, ""},
    {" pulb",                {0x33}, ""},
    // class -1: an unrecognised or ill-formed mnemonic is one byte 00
    {" NOPE",                {0x00}, "opcode error\n"},
    {" LSL",                 {0x00}, "opcode error\n"},
    {" LD",                  {0x00}, "opcode error\n"},
    {" LDAE #1",             {0x00}, "opcode error\n"},
    {" LDAAA",               {0x00}, "opcode error\n"},
    {" CLRXY",               {0x00}, "opcode error\n"},
    {" XGDA",                {0x00}, "opcode error\n"},
    {" ;comment",            {0x00}, "opcode error\n"},
    // class -1 with an empty mnemonic field: no byte, no message
    {"ONLY",                 {}, ""},
    {"",                     {}, ""},
};

// The same rows run against the other processor in HaldeForms, so a row may stay in this table
// only while both programs agree on it. They show that a faulty line often still yields bytes: "
// BRA *+130" stands at 0, its offset is 130 - 2 = 128, one more than the reach, and it is reported
// but still written as 80. Keeping the length steady this way keeps the addresses of later labels
// in place.
TEST(VorikForms, FallbacksAndMessagesSharedWithHalde) { expect_forms(CPU_MC6801, COMMON_FALLBACKS); }

// The forms that only vorik has: four-letter register forms, the D and X forms, XGDX, and
// the messages of class 12.
const std::vector<FormCase> VORIK_FALLBACKS = {
    {" xgdx",                {0x18}, ""},
    {" XGD",                 {0x18}, ""},
    {" SLPX",                {0x00}, "opcode error\n"},
    // D or X written as a fourth letter gives the A form where there is no such form
    {" CLRD",                {0x4F}, ""},
    {" CLRX",                {0x4F}, ""},
    {" NEGX",                {0x40}, ""},
    {" LSRX",                {0x44}, ""},
    {" ASLX",                {0x48}, ""},
    {" STAD $10",            {0x97, 0x10}, ""},
    {" STAX $10",            {0x97, 0x10}, ""},
    {" LDAD #1",             {0x86, 0x01}, ""},
    {" LDAX #1",             {0x86, 0x01}, ""},
    {" SUBX #1",             {0x80, 0x01}, ""},
    {" ADDX #1",             {0x8B, 0x01}, ""},
    {" PSHD",                {0x36}, ""},
    {" PULD",                {0x32}, ""},
    // D and X as separate words only where the class takes them
    {" LSR X",               {0x74, 0x00, 0x00}, "Undefined label\n"},
    {" LSRD $10",            {0x04}, ""},
    {" PSH D",               {0x36}, "need register operand\n"},
    {" pshx",                {0x3C}, ""},
    {" pul x",               {0x38}, ""},
    // class 6 direct JSR, class 7 and 11 D forms
    {" JSR $10",             {0x9D, 0x10}, ""},
    {" JSR #1",              {0x9D, 0x01}, "immediet not allowed\n"},
    {" STD #1",              {0xDD, 0x01}, "immediet not allowed\n"},
    {" STD #5,X",            {0xDD, 0x05}, "immediet or index\nimmediet not allowed\n"},
    {" LDD #1",              {0xCC, 0x00, 0x01}, ""},
    {" LDD 5,Y",             {}, "syntax error\nextra character in operand\n"},
    {" CPX ,",               {}, "syntax error\n"},
    {" LDX ,X",              {0xEE, 0x00}, ""},
    {" SUBD #1",             {0x83, 0x00, 0x01}, ""},
    {" ADDD $10",            {0xD3, 0x10}, ""},
    {" SUBD #$FFFF",         {0x83, 0xFF, 0xFF}, ""},
    {" ADDD #-1",            {0xC3, 0xFF, 0xFF}, ""},
    {" SUBD 5,Y",            {}, "syntax error\nextra character in operand\n"},
    {" ADDD #5,X",           {0xC3, 0x00, 0x05}, "immediet or index\n"},
    {" SUBD $100,X",         {0xA3, 0x00}, "value out of range\n"},
    {" SUBD #1Z",            {0x83, 0x00, 0x01}, "extra character in operand\n"},
    {" add d #1",            {0xC3, 0x00, 0x01}, ""},
    {" ADD D",               {0xD3, 0x00}, "Syntax error\n"},
    {" XgDx",                {0x18}, ""},
    // class 12: mask range as a signed number, address and offset as unsigned
    {" AIM #$F0,$10",        {0x71, 0xF0, 0x10}, ""},
    {" AIM #$F0,5,X",        {0x61, 0xF0, 0x05}, ""},
    {" AIM #1,5,x",          {0x61, 0x01, 0x05}, ""},
    {" AIM #$F0,5,Y",        {0x61, 0xF0, 0x05}, "X requred\n"},
    {" AIM #1,5,XY",         {0x61, 0x01, 0x05}, "X requred\n"},
    {" AIM #1,5,",           {0x61, 0x01, 0x05}, "X requred\n"},
    {" AIM #$1FF,$10",       {0x71, 0xFF, 0x10}, "value out of range\n"},
    {" AIM #255,$10",        {0x71, 0xFF, 0x10}, ""},
    {" AIM #256,$10",        {0x71, 0x00, 0x10}, "value out of range\n"},
    {" AIM #$7FFF,$10",      {0x71, 0xFF, 0x10}, "value out of range\n"},
    {" AIM #$8000,$10",      {0x71, 0x00, 0x10}, ""},
    {" AIM #-1,$10",         {0x71, 0xFF, 0x10}, ""},
    {" AIM $F0,$10",         {0x71, 0xF0, 0x10}, "must immediate mode\n"},
    {" AIM #1,$10Z",         {0x71, 0x01, 0x10}, "extracharactor\n"},
    {" EIM #1$10",           {0x75, 0x01, 0x10}, "need comma\n"},
    {" AIM #1",              {0x71, 0x01, 0x00}, "need comma\nSyntax error\n"},
    {" AIM 1",               {0x71, 0x01, 0x00}, "must immediate mode\nneed comma\nSyntax error\n"},
    {" TIM #1,$100",         {0x7B, 0x01, 0x00}, "value out of range\n"},
    {" TIM #1,$100,X",       {0x6B, 0x01, 0x00}, "value out of range\n"},
    {" OIM #$100,$100,Z",    {0x62, 0x00, 0x00}, "value out of range\nvalue out of range\nX requred\n"},
    {" AIM #1,,X",           {0x71, 0x01, 0x00}, "Syntax error\nextracharactor\n"},
    {" AIM #",               {0x71, 0x00, 0x00}, "Syntax error\nneed comma\nSyntax error\n"},
};

// These rows cannot join the common table, because the other program gives different results for
// the same text: " CLRD" is 4F here and an opcode error there. The mask rows of class 12 look odd
// until it is read as a signed number: $1FF is 511, too large, and is reported, whereas $8000 is
// negative, passes without a message and leaves 00 as its low byte.
TEST(VorikForms, FallbacksAndMessagesOfVorik) { expect_forms(CPU_MC6801, VORIK_FALLBACKS); }

// The direct/extended choice from symbols defined before the line (no forward reference).
const char SYMBOL_PRELUDE[] =
    "LOW EQU $42\n"
    "HIGH EQU $1234\n"
    "EDGE EQU $FF\n"
    "OVER EQU $100\n";

// EDGE and OVER sit on either side of the border: $FF is the last value that fits a direct address
// and $100 the first that needs the extended form. The choice follows the value of the whole
// expression and not that of the symbol, so HIGH-$1200 is $34 and gives 96 34, while LOW+$100 is
// $142 and gives B6 01 42. CLR and JMP have no direct form and stay extended even for LOW.
const std::vector<FormCase> SYMBOL_FORMS_COMMON = {
    {" LDAA LOW",            {0x96, 0x42}, ""},
    {" LDAA HIGH",           {0xB6, 0x12, 0x34}, ""},
    {" LDAA EDGE",           {0x96, 0xFF}, ""},
    {" LDAA OVER",           {0xB6, 0x01, 0x00}, ""},
    {" LDAA HIGH-$1200",     {0x96, 0x34}, ""},
    {" LDAA LOW+$100",       {0xB6, 0x01, 0x42}, ""},
    {" LDAA LOW,X",          {0xA6, 0x42}, ""},
    {" LDAA #LOW",           {0x86, 0x42}, ""},
    {" STX LOW",             {0xDF, 0x42}, ""},
    {" LDX LOW",             {0xDE, 0x42}, ""},
    {" LDX #HIGH",           {0xCE, 0x12, 0x34}, ""},
    {" CLR LOW",             {0x7F, 0x00, 0x42}, ""},
    {" JMP LOW",             {0x7E, 0x00, 0x42}, ""},
};

// The symbols must be defined above the tested line, since the size of the instruction depends on
// a value known when the line is first met. That is why the definitions go in as the prelude and
// are not part of the rows.
TEST(VorikForms, DirectOrExtendedBySymbolValue) {
    // The shared rows use mnemonics that both programs encode alike, so the same table is run
    // again for the MC6800 further down.
    expect_forms(CPU_MC6801, SYMBOL_FORMS_COMMON, SYMBOL_PRELUDE);
    // These rows are kept apart because the MC6800 program answers them differently or does not
    // know the mnemonic. JSR LOW has a direct form here, 9D 42, where the other one gives BD 00
    // 42, and LDD, SUBD and AIM are missing from its table. EDGE as a mask also shows that $FF is
    // still in range.
    expect_forms(CPU_MC6801,
                 {
                     {" JSR LOW",             {0x9D, 0x42}, ""},
                     {" JSR HIGH",            {0xBD, 0x12, 0x34}, ""},
                     {" SUBD LOW",            {0x93, 0x42}, ""},
                     {" LDD OVER",            {0xFC, 0x01, 0x00}, ""},
                     {" AIM #1,LOW",          {0x71, 0x01, 0x42}, ""},
                     {" AIM #EDGE,LOW,X",     {0x61, 0xFF, 0x42}, ""},
                 },
                 SYMBOL_PRELUDE);
}

// An unrecognised mnemonic takes one byte; an instruction with an unusable operand (MODE_BAD
// in the classes 7, 8 and 11) takes none and is listed like a directive line.
TEST(LineLength, InvalidMnemonicAndUnusableOperand) {
    // Both programs must agree on how many bytes a failed line takes, because that decides the
    // address of each later line. The loop therefore uses the same expected texts for both and has
    // no exceptions for either.
    for (const CpuProfile* cpu : {&CPU_MC6801, &CPU_MC6800}) {
        // The profile is recognised by its address, so the loop has to hold pointers to the two
        // profile objects themselves. Copies would not compare equal, and both rounds would be
        // labelled "halde".
        SCOPED_TRACE(cpu == &CPU_MC6801 ? "vorik" : "halde");
        // The length of a failed line is measured from outside: the line under test is a plain NOP
        // placed after it, and the address shown for the NOP reveals how many bytes went before.
        // Here NOPE took one byte, so NEXT stands at 0001.
        const LineResult after_invalid = assemble_line(*cpu, "NEXT NOP", " NOPE\n");
        // The first 21 columns hold the line number, the address and the object bytes: "00002 0001
        // 01" is 13 characters and 8 blanks fill the field. Cutting there leaves out the source
        // text, which has no bearing on the address.
        EXPECT_EQ(after_invalid.listing.substr(0, 21), "00002 0001 01        ");
        // The 00 of the prelude's NOPE is not part of this result, so the helper reports the bytes
        // of the tested line alone. The rows with a prelude elsewhere depend on this.
        EXPECT_EQ(hex(after_invalid.bytes), "01");
        // The prelude does raise an opcode error, yet the result for the NOP must be empty.
        // Diagnostics are thus tied to the tested line in the same way as the bytes are.
        EXPECT_EQ(after_invalid.diagnostics, "");

        // The same bad mnemonic, now as the tested line itself, to pin down how it is listed.
        const LineResult invalid = assemble_line(*cpu, " NOPE");
        // The byte 00 appears in the listing like any opcode, and the unknown word keeps its place
        // in the mnemonic column, which starts after 30 characters. The trailing blanks belong to
        // the padded mnemonic and operand fields, so they have to be kept when this text is
        // edited.
        EXPECT_EQ(invalid.listing, "00001 0000 00                 NOPE                     \n");

        // LDAA is a known mnemonic, but 5,Y is no addressing mode it can use. The line yields no
        // bytes at all, in contrast to the unknown mnemonic above, which yields one.
        const LineResult bad = assemble_line(*cpu, " LDAA 5,Y");
        // The finished line takes 56 characters with its line feed, well within the buffer. The
        // field widths below are minimum widths, so longer arguments would lengthen the line.
        char expected[128];
        // The eleven blanks after the address stand where the object bytes would be, since 10
        // characters of number and address plus 11 make up the same 21 columns as above. The
        // source LDAA is listed as "LDA A", with the register letter split off, and the empty
        // string keeps the 8 columns of the missing label.
        snprintf(expected, sizeof expected, "%05d %04X           %-8s %-7s %-16s %s", 1, 0, "", "LDA A", "5,Y", "\n");
        // The comparison covers the whole line including its trailing blanks and line feed, so a
        // stray byte in the object field or a shifted column is caught here.
        EXPECT_EQ(bad.listing, expected);
        // The same measurement as for NOPE: a NOP behind the failed line shows how far the address
        // has moved.
        const LineResult after_bad = assemble_line(*cpu, "NEXT NOP", " LDAA 5,Y\n");
        // The address is still 0000, so the unusable operand took no room. Together with the 0001
        // expected above, this is the whole difference between the two kinds of failure.
        EXPECT_EQ(after_bad.listing.substr(0, 21), "00002 0000 01        ");
        // The errors raised by the prelude line again do not leak into the result of the NOP.
        EXPECT_EQ(after_bad.diagnostics, "");

        // A word in the first column is a label without an instruction. It still has an address,
        // and that address is listed, because it is the value the label receives.
        const LineResult label_only = assemble_line(*cpu, "ONLY");
        // The label is padded to its 8 columns and the line ends there: without a mnemonic,
        // neither the mnemonic field nor the operand field is written, not even as blanks.
        EXPECT_EQ(label_only.listing, "00001 0000           ONLY    \n");
        // An empty line defines nothing and has nothing to show.
        const LineResult empty = assemble_line(*cpu, "");
        // Only the line number remains. There is no address and no blank after the number, which
        // sets this case apart from a label on its own.
        EXPECT_EQ(empty.listing, "00001\n");
    }
}

// ---------------------------------------------------------------------------------------
// halde: every mnemonic of the MC6800 table (83 rows) in every form it has.

const std::vector<FormCase> HALDE_FORMS = {
        // class 1, inherent: one byte; anything after the mnemonic is comment
        {" NOP",                {0x01}, ""},
        {" TAP",                {0x06}, ""},
        {" TPA",                {0x07}, ""},
        {" INX",                {0x08}, ""},
        {" DEX",                {0x09}, ""},
        {" CLV",                {0x0A}, ""},
        {" SEV",                {0x0B}, ""},
        {" CLC",                {0x0C}, ""},
        {" SEC",                {0x0D}, ""},
        {" CLI",                {0x0E}, ""},
        {" SEI",                {0x0F}, ""},
        {" SBA",                {0x10}, ""},
        {" CBA",                {0x11}, ""},
        {" TAB",                {0x16}, ""},
        {" TBA",                {0x17}, ""},
        {" DAA",                {0x19}, ""},
        {" ABA",                {0x1B}, ""},
        {" TSX",                {0x30}, ""},
        {" INS",                {0x31}, ""},
        {" DES",                {0x34}, ""},
        {" TXS",                {0x35}, ""},
        {" RTS",                {0x39}, ""},
        {" RTI",                {0x3B}, ""},
        {" WAI",                {0x3E}, ""},
        {" SWI",                {0x3F}, ""},
        // class 2, relative: a branch to itself is offset FE
        {" BRA *",              {0x20, 0xFE}, ""},
        {" BHI *",              {0x22, 0xFE}, ""},
        {" BLS *",              {0x23, 0xFE}, ""},
        {" BCC *",              {0x24, 0xFE}, ""},
        {" BCS *",              {0x25, 0xFE}, ""},
        {" BNE *",              {0x26, 0xFE}, ""},
        {" BEQ *",              {0x27, 0xFE}, ""},
        {" BVC *",              {0x28, 0xFE}, ""},
        {" BVS *",              {0x29, 0xFE}, ""},
        {" BPL *",              {0x2A, 0xFE}, ""},
        {" BMI *",              {0x2B, 0xFE}, ""},
        {" BGE *",              {0x2C, 0xFE}, ""},
        {" BLT *",              {0x2D, 0xFE}, ""},
        {" BGT *",              {0x2E, 0xFE}, ""},
        {" BLE *",              {0x2F, 0xFE}, ""},
        {" BSR *",              {0x8D, 0xFE}, ""},
        // class 3, read-modify-write: A, B, indexed, extended; no direct form
        {" NEGA",               {0x40}, ""},
        {" NEGB",               {0x50}, ""},
        {" NEG A",              {0x40}, ""},
        {" neg b",              {0x50}, ""},
        {" NEG $7F,X",          {0x60, 0x7F}, ""},
        {" NEG $1234",          {0x70, 0x12, 0x34}, ""},
        {" NEG $42",            {0x70, 0x00, 0x42}, ""},
        {" COMA",               {0x43}, ""},
        {" COMB",               {0x53}, ""},
        {" COM A",              {0x43}, ""},
        {" com b",              {0x53}, ""},
        {" COM $7F,X",          {0x63, 0x7F}, ""},
        {" COM $1234",          {0x73, 0x12, 0x34}, ""},
        {" COM $42",            {0x73, 0x00, 0x42}, ""},
        {" LSRA",               {0x44}, ""},
        {" LSRB",               {0x54}, ""},
        {" LSR A",              {0x44}, ""},
        {" lsr b",              {0x54}, ""},
        {" LSR $7F,X",          {0x64, 0x7F}, ""},
        {" LSR $1234",          {0x74, 0x12, 0x34}, ""},
        {" LSR $42",            {0x74, 0x00, 0x42}, ""},
        {" RORA",               {0x46}, ""},
        {" RORB",               {0x56}, ""},
        {" ROR A",              {0x46}, ""},
        {" ror b",              {0x56}, ""},
        {" ROR $7F,X",          {0x66, 0x7F}, ""},
        {" ROR $1234",          {0x76, 0x12, 0x34}, ""},
        {" ROR $42",            {0x76, 0x00, 0x42}, ""},
        {" ASRA",               {0x47}, ""},
        {" ASRB",               {0x57}, ""},
        {" ASR A",              {0x47}, ""},
        {" asr b",              {0x57}, ""},
        {" ASR $7F,X",          {0x67, 0x7F}, ""},
        {" ASR $1234",          {0x77, 0x12, 0x34}, ""},
        {" ASR $42",            {0x77, 0x00, 0x42}, ""},
        {" ASLA",               {0x48}, ""},
        {" ASLB",               {0x58}, ""},
        {" ASL A",              {0x48}, ""},
        {" asl b",              {0x58}, ""},
        {" ASL $7F,X",          {0x68, 0x7F}, ""},
        {" ASL $1234",          {0x78, 0x12, 0x34}, ""},
        {" ASL $42",            {0x78, 0x00, 0x42}, ""},
        {" ROLA",               {0x49}, ""},
        {" ROLB",               {0x59}, ""},
        {" ROL A",              {0x49}, ""},
        {" rol b",              {0x59}, ""},
        {" ROL $7F,X",          {0x69, 0x7F}, ""},
        {" ROL $1234",          {0x79, 0x12, 0x34}, ""},
        {" ROL $42",            {0x79, 0x00, 0x42}, ""},
        {" DECA",               {0x4A}, ""},
        {" DECB",               {0x5A}, ""},
        {" DEC A",              {0x4A}, ""},
        {" dec b",              {0x5A}, ""},
        {" DEC $7F,X",          {0x6A, 0x7F}, ""},
        {" DEC $1234",          {0x7A, 0x12, 0x34}, ""},
        {" DEC $42",            {0x7A, 0x00, 0x42}, ""},
        {" INCA",               {0x4C}, ""},
        {" INCB",               {0x5C}, ""},
        {" INC A",              {0x4C}, ""},
        {" inc b",              {0x5C}, ""},
        {" INC $7F,X",          {0x6C, 0x7F}, ""},
        {" INC $1234",          {0x7C, 0x12, 0x34}, ""},
        {" INC $42",            {0x7C, 0x00, 0x42}, ""},
        {" TSTA",               {0x4D}, ""},
        {" TSTB",               {0x5D}, ""},
        {" TST A",              {0x4D}, ""},
        {" tst b",              {0x5D}, ""},
        {" TST $7F,X",          {0x6D, 0x7F}, ""},
        {" TST $1234",          {0x7D, 0x12, 0x34}, ""},
        {" TST $42",            {0x7D, 0x00, 0x42}, ""},
        {" CLRA",               {0x4F}, ""},
        {" CLRB",               {0x5F}, ""},
        {" CLR A",              {0x4F}, ""},
        {" clr b",              {0x5F}, ""},
        {" CLR $7F,X",          {0x6F, 0x7F}, ""},
        {" CLR $1234",          {0x7F, 0x12, 0x34}, ""},
        {" CLR $42",            {0x7F, 0x00, 0x42}, ""},
        // class 4, STA: direct, indexed, extended for A and B
        {" STAA $42",           {0x97, 0x42}, ""},
        {" STAA $7F,X",         {0xA7, 0x7F}, ""},
        {" STAA $1234",         {0xB7, 0x12, 0x34}, ""},
        {" STAB $42",           {0xD7, 0x42}, ""},
        {" STAB $7F,X",         {0xE7, 0x7F}, ""},
        {" STAB $1234",         {0xF7, 0x12, 0x34}, ""},
        {" STA A $42",          {0x97, 0x42}, ""},
        {" STA B $42",          {0xD7, 0x42}, ""},
        // class 5, JMP and JSR: indexed and extended only
        {" JMP $7F,X",          {0x6E, 0x7F}, ""},
        {" JMP $1234",          {0x7E, 0x12, 0x34}, ""},
        {" JMP $42",            {0x7E, 0x00, 0x42}, ""},
        {" JSR $7F,X",          {0xAD, 0x7F}, ""},
        {" JSR $1234",          {0xBD, 0x12, 0x34}, ""},
        {" JSR $42",            {0xBD, 0x00, 0x42}, ""},
        // class 6: direct, indexed, extended; no immediate form
        {" STS $42",            {0x9F, 0x42}, ""},
        {" STS $7F,X",          {0xAF, 0x7F}, ""},
        {" STS $1234",          {0xBF, 0x12, 0x34}, ""},
        {" STX $42",            {0xDF, 0x42}, ""},
        {" STX $7F,X",          {0xEF, 0x7F}, ""},
        {" STX $1234",          {0xFF, 0x12, 0x34}, ""},
        // class 7: 16-bit immediate, direct, indexed, extended
        {" CPX #$1234",         {0x8C, 0x12, 0x34}, ""},
        {" CPX $42",            {0x9C, 0x42}, ""},
        {" CPX $7F,X",          {0xAC, 0x7F}, ""},
        {" CPX $1234",          {0xBC, 0x12, 0x34}, ""},
        {" LDS #$1234",         {0x8E, 0x12, 0x34}, ""},
        {" LDS $42",            {0x9E, 0x42}, ""},
        {" LDS $7F,X",          {0xAE, 0x7F}, ""},
        {" LDS $1234",          {0xBE, 0x12, 0x34}, ""},
        {" LDX #$1234",         {0xCE, 0x12, 0x34}, ""},
        {" LDX $42",            {0xDE, 0x42}, ""},
        {" LDX $7F,X",          {0xEE, 0x7F}, ""},
        {" LDX $1234",          {0xFE, 0x12, 0x34}, ""},
        // class 8: A and B in every mode
        {" SUBA #$5A",          {0x80, 0x5A}, ""},
        {" SUBA $42",           {0x90, 0x42}, ""},
        {" SUBA $7F,X",         {0xA0, 0x7F}, ""},
        {" SUBA $1234",         {0xB0, 0x12, 0x34}, ""},
        {" SUBB #$5A",          {0xC0, 0x5A}, ""},
        {" SUBB $42",           {0xD0, 0x42}, ""},
        {" SUBB $7F,X",         {0xE0, 0x7F}, ""},
        {" SUBB $1234",         {0xF0, 0x12, 0x34}, ""},
        {" SUB B #$5A",         {0xC0, 0x5A}, ""},
        {" CMPA #$5A",          {0x81, 0x5A}, ""},
        {" CMPA $42",           {0x91, 0x42}, ""},
        {" CMPA $7F,X",         {0xA1, 0x7F}, ""},
        {" CMPA $1234",         {0xB1, 0x12, 0x34}, ""},
        {" CMPB #$5A",          {0xC1, 0x5A}, ""},
        {" CMPB $42",           {0xD1, 0x42}, ""},
        {" CMPB $7F,X",         {0xE1, 0x7F}, ""},
        {" CMPB $1234",         {0xF1, 0x12, 0x34}, ""},
        {" CMP B #$5A",         {0xC1, 0x5A}, ""},
        {" SBCA #$5A",          {0x82, 0x5A}, ""},
        {" SBCA $42",           {0x92, 0x42}, ""},
        {" SBCA $7F,X",         {0xA2, 0x7F}, ""},
        {" SBCA $1234",         {0xB2, 0x12, 0x34}, ""},
        {" SBCB #$5A",          {0xC2, 0x5A}, ""},
        {" SBCB $42",           {0xD2, 0x42}, ""},
        {" SBCB $7F,X",         {0xE2, 0x7F}, ""},
        {" SBCB $1234",         {0xF2, 0x12, 0x34}, ""},
        {" SBC B #$5A",         {0xC2, 0x5A}, ""},
        {" ANDA #$5A",          {0x84, 0x5A}, ""},
        {" ANDA $42",           {0x94, 0x42}, ""},
        {" ANDA $7F,X",         {0xA4, 0x7F}, ""},
        {" ANDA $1234",         {0xB4, 0x12, 0x34}, ""},
        {" ANDB #$5A",          {0xC4, 0x5A}, ""},
        {" ANDB $42",           {0xD4, 0x42}, ""},
        {" ANDB $7F,X",         {0xE4, 0x7F}, ""},
        {" ANDB $1234",         {0xF4, 0x12, 0x34}, ""},
        {" AND B #$5A",         {0xC4, 0x5A}, ""},
        {" BITA #$5A",          {0x85, 0x5A}, ""},
        {" BITA $42",           {0x95, 0x42}, ""},
        {" BITA $7F,X",         {0xA5, 0x7F}, ""},
        {" BITA $1234",         {0xB5, 0x12, 0x34}, ""},
        {" BITB #$5A",          {0xC5, 0x5A}, ""},
        {" BITB $42",           {0xD5, 0x42}, ""},
        {" BITB $7F,X",         {0xE5, 0x7F}, ""},
        {" BITB $1234",         {0xF5, 0x12, 0x34}, ""},
        {" BIT B #$5A",         {0xC5, 0x5A}, ""},
        {" LDAA #$5A",          {0x86, 0x5A}, ""},
        {" LDAA $42",           {0x96, 0x42}, ""},
        {" LDAA $7F,X",         {0xA6, 0x7F}, ""},
        {" LDAA $1234",         {0xB6, 0x12, 0x34}, ""},
        {" LDAB #$5A",          {0xC6, 0x5A}, ""},
        {" LDAB $42",           {0xD6, 0x42}, ""},
        {" LDAB $7F,X",         {0xE6, 0x7F}, ""},
        {" LDAB $1234",         {0xF6, 0x12, 0x34}, ""},
        {" LDA B #$5A",         {0xC6, 0x5A}, ""},
        {" EORA #$5A",          {0x88, 0x5A}, ""},
        {" EORA $42",           {0x98, 0x42}, ""},
        {" EORA $7F,X",         {0xA8, 0x7F}, ""},
        {" EORA $1234",         {0xB8, 0x12, 0x34}, ""},
        {" EORB #$5A",          {0xC8, 0x5A}, ""},
        {" EORB $42",           {0xD8, 0x42}, ""},
        {" EORB $7F,X",         {0xE8, 0x7F}, ""},
        {" EORB $1234",         {0xF8, 0x12, 0x34}, ""},
        {" EOR B #$5A",         {0xC8, 0x5A}, ""},
        {" ADCA #$5A",          {0x89, 0x5A}, ""},
        {" ADCA $42",           {0x99, 0x42}, ""},
        {" ADCA $7F,X",         {0xA9, 0x7F}, ""},
        {" ADCA $1234",         {0xB9, 0x12, 0x34}, ""},
        {" ADCB #$5A",          {0xC9, 0x5A}, ""},
        {" ADCB $42",           {0xD9, 0x42}, ""},
        {" ADCB $7F,X",         {0xE9, 0x7F}, ""},
        {" ADCB $1234",         {0xF9, 0x12, 0x34}, ""},
        {" ADC B #$5A",         {0xC9, 0x5A}, ""},
        {" ORAA #$5A",          {0x8A, 0x5A}, ""},
        {" ORAA $42",           {0x9A, 0x42}, ""},
        {" ORAA $7F,X",         {0xAA, 0x7F}, ""},
        {" ORAA $1234",         {0xBA, 0x12, 0x34}, ""},
        {" ORAB #$5A",          {0xCA, 0x5A}, ""},
        {" ORAB $42",           {0xDA, 0x42}, ""},
        {" ORAB $7F,X",         {0xEA, 0x7F}, ""},
        {" ORAB $1234",         {0xFA, 0x12, 0x34}, ""},
        {" ORA B #$5A",         {0xCA, 0x5A}, ""},
        {" ADDA #$5A",          {0x8B, 0x5A}, ""},
        {" ADDA $42",           {0x9B, 0x42}, ""},
        {" ADDA $7F,X",         {0xAB, 0x7F}, ""},
        {" ADDA $1234",         {0xBB, 0x12, 0x34}, ""},
        {" ADDB #$5A",          {0xCB, 0x5A}, ""},
        {" ADDB $42",           {0xDB, 0x42}, ""},
        {" ADDB $7F,X",         {0xEB, 0x7F}, ""},
        {" ADDB $1234",         {0xFB, 0x12, 0x34}, ""},
        {" ADD B #$5A",         {0xCB, 0x5A}, ""},
        // class 9, PUL and PSH
        {" PULA",               {0x32}, ""},
        {" PULB",               {0x33}, ""},
        {" PSHA",               {0x36}, ""},
        {" PSHB",               {0x37}, ""},
        {" PUL A",              {0x32}, ""},
        {" PUL B",              {0x33}, ""},
        {" PSH A",              {0x36}, ""},
        {" PSH B",              {0x37}, ""},
};

// The operands are the same as in the other program's table, so the two lists can be laid side by
// side. The difference that is easiest to miss is JSR: it belongs to the class of JMP here, so JSR
// $42 takes three bytes, BD 00 42, where the other program makes two, 9D 42. As there, each row
// must pass without a diagnostic.
TEST(HaldeForms, EveryMnemonicInEveryForm) { expect_forms(CPU_MC6800, HALDE_FORMS); }

// Running the shared table for this profile as well is what proves that it is shared. SUB and ADD
// belong to different classes in the two programs, so their A and B rows are the ones most likely
// to drift apart when one class is changed.
TEST(HaldeForms, FallbacksAndMessagesSharedWithVorik) { expect_forms(CPU_MC6800, COMMON_FALLBACKS); }

// The forms in which halde has rules of its own: only A and B as register letters, JSR as
// class 5, and an indexed operand that always needs its offset.
const std::vector<FormCase> HALDE_FALLBACKS = {
    {" XGD",                 {0x00}, "opcode error\n"},
    {" CLRD",                {0x00}, "opcode error\n"},
    {" CLRX",                {0x00}, "opcode error\n"},
    {" LSRX",                {0x00}, "opcode error\n"},
    {" STAX $10",            {0x00}, "opcode error\n"},
    {" LDAD #1",             {0x00}, "opcode error\n"},
    {" PSHD",                {0x00}, "opcode error\n"},
    {" PSH D",               {0x36}, "need register operand\n"},
    {" PSH X",               {0x36}, "need register operand\n"},
    {" PUL X",               {0x32}, "need register operand\n"},
    {" LSR X",               {0x74, 0x00, 0x00}, "Undefined label\n"},
    {" LSR D",               {0x74, 0x00, 0x00}, "Undefined label\n"},
    {" SUB D #1",            {0xB0, 0x00, 0x00}, "need register operand\nUndefined label\n"},
    // JSR, class 5: indexed AD, everything else BD with a 16-bit address
    {" JSR $10",             {0xBD, 0x00, 0x10}, ""},
    {" JSR #1",              {0xBD, 0x00, 0x01}, "Invalid addressing mode\n"},
    {" JSR 5,Y",             {0xBD, 0x00, 0x05}, "syntax error\nInvalid addressing mode\nextra character in operand\n"},
    {" JSR #5,X",            {0xBD, 0x00, 0x05}, "immediet or index\nInvalid addressing mode\n"},
    {" JSR $100,X",          {0xAD, 0x00}, "value out of range\n"},
    {" JSR $10Z",            {0xBD, 0x00, 0x10}, "extra character in operand\n"},
    // ",X" without an offset: the comma is a faulty term, the X is left over
    {" LDAA ,X",             {0x96, 0x00}, "Syntax error\nextra character in operand\n"},
    {" LDAA #,X",            {0x86, 0x00}, "Syntax error\nextra character in operand\n"},
    {" CLR ,X",              {0x7F, 0x00, 0x00}, "Syntax error\nextra character in operand\n"},
    {" STAB ,X",             {0xD7, 0x00}, "Syntax error\nextra character in operand\n"},
    {" JMP ,X",              {0x7E, 0x00, 0x00}, "Syntax error\nextra character in operand\n"},
    {" JSR ,X",              {0xBD, 0x00, 0x00}, "Syntax error\nextra character in operand\n"},
    {" STX ,X",              {0xDF, 0x00}, "Syntax error\nextra character in operand\n"},
    {" LDX ,X",              {0xDE, 0x00}, "Syntax error\nextra character in operand\n"},
    {" LDAA ,",              {0x96, 0x00}, "Syntax error\n"},
    {" CPX ,",               {0x9C, 0x00}, "Syntax error\n"},
    {" LDAA 0,X",            {0xA6, 0x00}, ""},
};

// Two rules explain most of these rows. A letter other than A or B is not a register, so in " SUB
// D #1" the D is read as the operand: an undefined label counts as 0 and gives the extended A form
// B0 00 00. And a comma cannot start an indexed operand, so " LDAA ,X" becomes a faulty term of
// value 0, encoded as direct 96 00, with the X left over as an extra character.
TEST(HaldeForms, FallbacksAndMessagesOfHalde) { expect_forms(CPU_MC6800, HALDE_FALLBACKS); }

// This repeats the check made for the other program, with the same symbol definitions, so the
// border between direct and extended at $FF and $100 is held in the same place in both.
TEST(HaldeForms, DirectOrExtendedBySymbolValue) {
    // Only mnemonics known to both tables occur in these rows, so no row can fail merely because
    // this processor lacks the instruction.
    expect_forms(CPU_MC6800, SYMBOL_FORMS_COMMON, SYMBOL_PRELUDE);
    // JSR LOW is the row that matters most: the value fits into one byte, but class 5 has no
    // direct form, so the address is written in full as 00 42. SUBA and ADDB take the place of
    // SUBD and LDD, which this program does not have, and still test the choice on both sides of
    // the border.
    expect_forms(CPU_MC6800,
                 {
                     {" JSR LOW",             {0xBD, 0x00, 0x42}, ""},
                     {" JSR HIGH",            {0xBD, 0x12, 0x34}, ""},
                     {" SUBA LOW",            {0x90, 0x42}, ""},
                     {" ADDB OVER",           {0xFB, 0x01, 0x00}, ""},
                 },
                 SYMBOL_PRELUDE);
}

// ---------------------------------------------------------------------------------------
// Where the two programs differ, each line run against both.

struct DiffCase {
    // The text is given once and goes to both assemblers, so a difference in the results can come
    // only from the profile and not from two slightly different spellings of the line.
    const char* line;
    // Empty for " LDAA ,", where this program finds no usable addressing mode and writes nothing,
    // while the other one still produces two bytes.
    Bytes       vorik_bytes;
    // Each program has its own expected text because the same fault may be worded differently: for
    // " JSR #1" this one says that immediate is not allowed, the other that the addressing mode is
    // invalid.
    const char* vorik_diagnostics;
    // The length may differ as well as the values, as for " JSR $0080" with two bytes against
    // three. A program that assembles under both profiles can therefore end up with different
    // addresses.
    Bytes       halde_bytes;
    // An unknown mnemonic on this side goes with the single byte 00 in the field before it. Both
    // must be set together when a row is added.
    const char* halde_diagnostics;
};

// Not each row shows a difference. Lines such as " JSR 4,X", " PSHA" and " LDX #$1234" expect the
// same from both programs and mark how far each difference reaches: next to the JSR rows that
// differ, the indexed form shows that the mode and not the mnemonic is at issue.
TEST(Differences, BothPrograms) {
    // A short name keeps the rows within one line. It is used for the MC6800 side only, where many
    // mnemonics and register forms of the larger instruction set are missing.
    const char* OPC = "opcode error\n";
    // The spelling with and without a blank is tested separately, because the failure differs. "
    // LSRD" is unknown to the MC6800 program and gives 00 with an opcode error. " LSR D" is a
    // known LSR whose operand happens to be D, an undefined label, and so gives 74 00 00. The
    // other program reads both as the 16-bit shift 04.
    const DiffCase cases[] = {
        {" JSR $0080",      {0x9D, 0x80}, "",                        {0xBD, 0x00, 0x80}, ""},
        {" JSR 4,X",        {0xAD, 0x04}, "",                        {0xAD, 0x04}, ""},
        {" JSR #1",         {0x9D, 0x01}, "immediet not allowed\n",  {0xBD, 0x00, 0x01}, "Invalid addressing mode\n"},
        {" JSR $1234",      {0xBD, 0x12, 0x34}, "",                  {0xBD, 0x12, 0x34}, ""},
        {" LDAA ,X",        {0xA6, 0x00}, "",                        {0x96, 0x00}, "Syntax error\nextra character in operand\n"},
        {" LDAA 0,X",       {0xA6, 0x00}, "",                        {0xA6, 0x00}, ""},
        {" LDAA #,X",       {0x86, 0x00}, "immediet or index\n",     {0x86, 0x00}, "Syntax error\nextra character in operand\n"},
        {" LDAA ,",         {}, "syntax error\n",                    {0x96, 0x00}, "Syntax error\n"},
        {" PSH X",          {0x3C}, "",                              {0x36}, "need register operand\n"},
        {" PUL X",          {0x38}, "",                              {0x32}, "need register operand\n"},
        {" PSHX",           {0x3C}, "",                              {0x00}, OPC},
        {" PULX",           {0x38}, "",                              {0x00}, OPC},
        {" PSHA",           {0x36}, "",                              {0x36}, ""},
        {" PSHB",           {0x37}, "",                              {0x37}, ""},
        {" PULA",           {0x32}, "",                              {0x32}, ""},
        {" PULB",           {0x33}, "",                              {0x33}, ""},
        {" LSRD",           {0x04}, "",                              {0x00}, OPC},
        {" ASLD",           {0x05}, "",                              {0x00}, OPC},
        {" LSR D",          {0x04}, "",                              {0x74, 0x00, 0x00}, "Undefined label\n"},
        {" LSRA",           {0x44}, "",                              {0x44}, ""},
        {" LSRB",           {0x54}, "",                              {0x54}, ""},
        {" ASLA",           {0x48}, "",                              {0x48}, ""},
        {" ASLB",           {0x58}, "",                              {0x58}, ""},
        {" LSR A",          {0x44}, "",                              {0x44}, ""},
        {" ASL 5,X",        {0x68, 0x05}, "",                        {0x68, 0x05}, ""},
        {" LSR $1234",      {0x74, 0x12, 0x34}, "",                  {0x74, 0x12, 0x34}, ""},
        {" SUBD #1",        {0x83, 0x00, 0x01}, "",                  {0x00}, OPC},
        {" ADDD #1",        {0xC3, 0x00, 0x01}, "",                  {0x00}, OPC},
        {" SUBD $10",       {0x93, 0x10}, "",                        {0x00}, OPC},
        {" SUB D #1",       {0x83, 0x00, 0x01}, "",                  {0xB0, 0x00, 0x00}, "need register operand\nUndefined label\n"},
        {" SUBA #1",        {0x80, 0x01}, "",                        {0x80, 0x01}, ""},
        {" ADDB #1",        {0xCB, 0x01}, "",                        {0xCB, 0x01}, ""},
        {" CLRX",           {0x4F}, "",                              {0x00}, OPC},
        {" ABX",            {0x3A}, "",                              {0x00}, OPC},
        {" MUL",            {0x3D}, "",                              {0x00}, OPC},
        {" XGDX",           {0x18}, "",                              {0x00}, OPC},
        {" SLP",            {0x1A}, "",                              {0x00}, OPC},
        {" BRN *",          {0x21, 0xFE}, "",                        {0x00}, OPC},
        {" LDD #1",         {0xCC, 0x00, 0x01}, "",                  {0x00}, OPC},
        {" STD $10",        {0xDD, 0x10}, "",                        {0x00}, OPC},
        {" AIM #$F0,$10",   {0x71, 0xF0, 0x10}, "",                  {0x00}, OPC},
        {" OIM #1,5,X",     {0x62, 0x01, 0x05}, "",                  {0x00}, OPC},
        {" EIM #1,$10",     {0x75, 0x01, 0x10}, "",                  {0x00}, OPC},
        {" TIM #1,$10",     {0x7B, 0x01, 0x10}, "",                  {0x00}, OPC},
        {" STX $10",        {0xDF, 0x10}, "",                        {0xDF, 0x10}, ""},
        {" LDX #$1234",     {0xCE, 0x12, 0x34}, "",                  {0xCE, 0x12, 0x34}, ""},
    };
    // Both runs for a row take place in the same round, so a failure report shows the two programs
    // together and makes it plain whether one or both have moved.
    for (const DiffCase& c : cases) {
        // The trace gives the source line but not the program, which is why the checks below add
        // the name themselves.
        SCOPED_TRACE(c.line);
        // No prelude is passed, so the line stands at address 0000 and labels such as D or X are
        // undefined, as the rows expect.
        const LineResult vorik = assemble_line(CPU_MC6801, c.line);
        EXPECT_EQ(hex(vorik.bytes), hex(c.vorik_bytes)) << "vorik";
        EXPECT_EQ(vorik.diagnostics, c.vorik_diagnostics) << "vorik";
        // The second run gets its own result object. Nothing from the first is reused, so the
        // order of the two runs does not matter.
        const LineResult halde = assemble_line(CPU_MC6800, c.line);
        EXPECT_EQ(hex(halde.bytes), hex(c.halde_bytes)) << "halde";
        EXPECT_EQ(halde.diagnostics, c.halde_diagnostics) << "halde";
    }
}

// ---------------------------------------------------------------------------------------
// Small domains swept whole.

// Every offset from -200 to +200 around a branch at $1000, for every branch of both programs.
TEST(Sweeps, BranchOffsetsAroundTheLimits) {
    // The reach of a branch does not depend on the processor, so both profiles share the same
    // expected values without any exception.
    for (const CpuProfile* cpu : {&CPU_MC6801, &CPU_MC6800}) {
        // Three mnemonics are swept: BRA and BLE have the lowest and the highest opcode of the
        // group from 20 to 2F, and BSR lies outside it at 8D. The remaining branches are covered
        // by the form tables with a branch to itself.
        for (const char* branch : {"BRA", "BSR", "BLE"}) {
            // The second letter is enough to tell these three apart. Anything that is neither R
            // nor S falls through to 2F, so a further mnemonic in the list above needs its own
            // case here.
            const uint8_t opcode = branch[1] == 'R' ? 0x20 : branch[1] == 'S' ? 0x8D : 0x2F;
            // The range goes well past both limits, so the sweep covers offsets that fit, the two
            // borders and values whose low byte alone would look like a valid offset.
            for (int offset = -200; offset <= 200; ++offset) {
                // The longest line has 10 characters, for example " BRA $10CA", so 32 leaves ample
                // room.
                char line[32];
                // The offset counts from the address after the instruction. The branch stands at
                // $1000 and is two bytes long, hence $1002. The last target in reach forwards is
                // $1002 + 127 = $1081, and the last backwards is $1002 - 128 = $0F82.
                snprintf(line, sizeof line, " %s $%04X", branch, 0x1002 + offset);
                // The trace shows the target address and not the offset. Subtract $1002 from it to
                // get the offset that failed.
                SCOPED_TRACE(line);
                // The origin lies far enough from 0 for the sweep to stay clear of the wrap at the
                // top and bottom of memory, which has a test of its own below.
                const LineResult result = assemble_line(*cpu, line, " ORG $1000\n");
                // The range of a signed byte is not symmetric: -128 is in reach, but +128 is not.
                // A test written with one limit for both directions would be off by one on one
                // side.
                const bool reach = offset >= -128 && offset <= 127;
                // The low byte is expected even when the target is out of reach, so the
                // instruction keeps its two bytes. An offset of +128 gives 80 and -129 gives 7F.
                // The cast is needed because a braced list does not accept an int that might not
                // fit into a byte.
                EXPECT_EQ(hex(result.bytes), hex({opcode, static_cast<uint8_t>(offset & 0xFF)}));
                // Together with the check above this says that the message alone marks a bad
                // branch. The bytes look like those of a valid one: 80 stands for -128 as well as
                // for the rejected +128.
                EXPECT_EQ(result.diagnostics, reach ? "" : "branch out of range\n");
            }
        }
    }
}

// The offset is computed in 16 bits: a branch across the top of memory is near.
TEST(Sweeps, BranchOffsetWrapsAroundTheAddressSpace) {
    // The address after the branch is $FFF2, and $0010 - $FFF2 is 001E in 16 bits, a step of 30
    // bytes forwards. Computed in wider numbers it would be about -65500 and would be rejected.
    expect_forms(CPU_MC6801, {{" BRA $0010", {0x20, 0x1E}, ""}}, " ORG $FFF0\n");
    // The other direction: $FFF0 - $0002 is FFEE in 16 bits, which is -18 as a signed number and
    // therefore the byte EE.
    expect_forms(CPU_MC6801, {{" BRA $FFF0", {0x20, 0xEE}, ""}}, " ORG $0000\n");
    // The forward case is repeated for the MC6800, so the wrap is not a peculiarity of one
    // profile.
    expect_forms(CPU_MC6800, {{" BRA $0010", {0x20, 0x1E}, ""}}, " ORG $FFF0\n");
}

// Values 0 to $1FF and -256 to -1: the 8-bit immediate, the index offset and the
// direct/extended choice, in both programs.
TEST(Sweeps, EightBitBoundary) {
    // The list holds 768 values, 512 from the bottom of the address space and 256 from its top. It
    // is built once and used by both loops below, so the two see the same borders.
    std::vector<unsigned> values;
    // This part runs through $FF and $100, where the 8-bit range ends and the direct form gives
    // way to the extended one, and on to $1FF, so each low byte occurs once with a high byte of 0
    // and once with 1.
    for (unsigned v = 0; v <= 0x1FF; ++v) values.push_back(v);
    // These are -256 to -1 as 16-bit numbers. They show that negative values are not accepted as
    // bytes: $FFFF is -1 and would fit a signed byte, but it is reported as out of range, and only
    // its low byte FF is written.
    for (unsigned v = 0xFF00; v <= 0xFFFF; ++v) values.push_back(v);
    // LDAA, LDAB, CPX and LDX exist in both programs and behave alike for these operands, so this
    // loop needs no case for the profile.
    for (const CpuProfile* cpu : {&CPU_MC6801, &CPU_MC6800}) {
        // Each value goes through five lines: two kinds of 8-bit operand, an index offset of a
        // 16-bit instruction, a plain address and a 16-bit immediate.
        for (unsigned v : values) {
            // The expected bytes are derived from the value by plain arithmetic and not looked up,
            // so they do not depend on how the assembler splits it. For $FF80 this gives low 80
            // and high FF.
            const uint8_t low = v & 0xFF, high = v >> 8;
            // The text applies to the first three lines below, where just one byte is available.
            // The last two have room for the whole value and expect no message for the same
            // numbers.
            const char* range = v > 0xFF ? "value out of range\n" : "";
            // One buffer is reused for the five lines. Each is compared before the next is
            // formatted, because the row keeps a pointer to the text and not a copy of it.
            char line[32];
            // An immediate operand of an 8-bit register. $FF gives 86 FF in silence, and $100
            // gives 86 00 with the message.
            snprintf(line, sizeof line, " LDAA #$%X", v);
            expect_forms(*cpu, {{line, {0x86, low}, range}});
            // An index offset has one byte too and is unsigned: $FF is the largest, and $FFFF is
            // rejected and not taken as one step back from X.
            snprintf(line, sizeof line, " LDAB $%X,X", v);
            expect_forms(*cpu, {{line, {0xE6, low}, range}});
            // CPX works on 16 bits, and its immediate operand has no range test, but its index
            // offset is still a single byte. This line makes sure that the test depends on the
            // mode and not on the instruction.
            snprintf(line, sizeof line, " CPX $%X,X", v);
            expect_forms(*cpu, {{line, {0xAC, low}, range}});
            // A plain address is never out of range here: the form changes instead. $FF gives 96
            // FF in two bytes and $100 gives B6 01 00 in three, so the length of the line depends
            // on the value.
            snprintf(line, sizeof line, " LDAA $%X", v);
            // The type is spelled out on both sides because a conditional expression cannot choose
            // between two bare braced lists.
            expect_forms(*cpu, {{line, v > 0xFF ? Bytes{0xB6, high, low} : Bytes{0x96, low}, ""}});
            // The counterpart to the 8-bit immediate: the operand fills two bytes, high byte
            // first, so $FFFF gives CE FF FF and no value in the list is reported.
            snprintf(line, sizeof line, " LDX #$%X", v);
            expect_forms(*cpu, {{line, {0xCE, high, low}, ""}});
        }
    }
    // AIM and ADDD are missing from the MC6800 table, so this loop runs for one program only.
    for (unsigned v : values) {
        // The high byte is needed in just one of the two lines below and is worked out there.
        const uint8_t low = v & 0xFF;
        char line[32];
        // AIM has no extended form, so an address above $FF cannot switch to a longer encoding as
        // LDAA does. It is reported and cut to its low byte: $100 gives 71 01 00. The mask stays 1
        // so that the message can come from the address alone.
        snprintf(line, sizeof line, " AIM #1,$%X", v);
        expect_forms(CPU_MC6801, {{line, {0x71, 0x01, low}, v > 0xFF ? "value out of range\n" : ""}});
        // ADD with register D takes a 16-bit immediate, although ADDA and ADDB of the same table
        // row take 8 bits with a range test. $1FF must therefore give C3 01 FF and no message.
        snprintf(line, sizeof line, " ADDD #$%X", v);
        expect_forms(CPU_MC6801, {{line, {0xC3, static_cast<uint8_t>(v >> 8), low}, ""}});
    }
    // The mask of class 12 is tested as a signed number: 256 to 32767 are out of range.
    for (unsigned v : {0x00u, 0xFFu, 0x100u, 0x7FFFu, 0x8000u, 0xFF00u, 0xFFFFu}) {
        // Few values suffice here, because the border values on both sides of the signed range
        // show the rule: $7FFF is the largest positive number and $8000 the smallest negative one.
        char line[32];
        // The address $10 is a valid direct address, so any message has to come from the mask.
        snprintf(line, sizeof line, " OIM #$%X,$10", v);
        // The test has only an upper limit. $8000 is -32768 as a signed number, lies below 256 and
        // passes, and so do $FF00 and $FFFF. An unsigned comparison would reject these three.
        const bool out = v >= 0x100 && v <= 0x7FFF;
        // The mask is cut to its low byte whether or not it is reported, so $FF00 becomes 00
        // without any message, while $100 also becomes 00 but with one.
        expect_forms(CPU_MC6801, {{line, {0x72, static_cast<uint8_t>(v & 0xFF), 0x10}, out ? "value out of range\n" : ""}});
    }
}

// ---------------------------------------------------------------------------------------
// The instruction tables themselves.

struct TableRow {
    // The name is written as it stands in the table, in capitals. It is also used as the trace, so
    // a row that has slipped is reported under the name that was expected at that place.
    const char* name;
    // For a directive this is its running number, from 0 for ORG to 9 for RMB. For an instruction
    // it is the base from which the opcodes of the modes are formed, and it need not be an opcode
    // the program ever writes: STA has 87, but its first real form is 97.
    uint16_t    value;
    // The class is given as a plain number and not by the names of the constants, so renumbering
    // the constants shows up as a failure here.
    int         insn_class;
};

// Walks a table up to its sentinel (at most 256 rows) and returns its rows, sentinel included.
std::vector<OpcodeEntry> rows_of(const CpuProfile& cpu) {
    // The rows are copied, so the checks can use an index and a size, which the raw table does not
    // offer: it marks its end by a row and carries no length.
    std::vector<OpcodeEntry> rows;
    // The limit ends the walk if no end marker turns up. The result then has 256 rows, which does
    // not match the 94 or 83 that the callers ask for.
    for (const OpcodeEntry* row = cpu.instruction_table; rows.size() < 256; ++row) {
        // The row is stored before it is tested. The other way round, the end marker would be
        // missing from the result, and both callers count on it being the last element.
        rows.push_back(*row);
        // The class decides the end and not the empty name, so a row with this class in the middle
        // of the table would cut off everything after it. The row count is what brings that to
        // light.
        if (row->insn_class == CLASS_INVALID) break;
    }
    // The result holds at least one row, because the loop stores the first one before it can stop.
    // Taking the last element is therefore valid for the callers.
    return rows;
}

// Checks rules that hold for both tables whatever their contents, while the row lists further down
// pin the contents themselves. The count includes the end marker, and the highest class is the one
// limit that differs in kind: the MC6800 program stops at the stack class.
void expect_table_invariants(const CpuProfile& cpu, size_t row_count, int highest_class) {
    // Both this check and the row comparison go through the same walk, so they agree on what
    // counts as the end of the table.
    const std::vector<OpcodeEntry> rows = rows_of(cpu);
    // ASSERT is used because the rest makes little sense on a table of the wrong length, and one
    // clear failure is better than a long list of rows that follow from it.
    ASSERT_EQ(rows.size(), row_count);
    // The last row is treated apart from the others, as it breaks most of the rules for named rows
    // on purpose.
    const OpcodeEntry& sentinel = rows.back();
    EXPECT_EQ(sentinel.insn_class, CLASS_INVALID);
    // The value agrees with the single byte 00 that the form tables expect for an unrecognised
    // mnemonic.
    EXPECT_EQ(sentinel.value, 0);
    // An empty name cannot be equal to a mnemonic of three letters, so the end marker does not
    // double as an instruction.
    EXPECT_EQ(sentinel.name[0], '\0');
    // Collects the first three letters of each row met so far, to find duplicates in one pass.
    std::set<std::string> prefixes;
    // Adding 1 on the left leaves out the end marker without subtracting from an unsigned size,
    // which would wrap to a huge number for an empty list.
    for (size_t i = 0; i + 1 < rows.size(); ++i) {
        const OpcodeEntry& row = rows[i];
        SCOPED_TRACE(row.name);
        EXPECT_GE(row.insn_class, CLASS_DIRECTIVE);  // class -1 only in the sentinel
        // The bound is passed in because the classes from 10 upwards, such as the bit instructions
        // with a mask, occur in the larger instruction set only.
        EXPECT_LE(row.insn_class, highest_class);
        // A base must fit into one byte, since the object holds single-byte opcodes. The offsets
        // of the modes come on top of it: STX has base CF, the highest in either table, and its
        // extended form reaches FF exactly.
        EXPECT_LT(row.value, 0x100);
        // The bounded length is used because a name may fill its array to the last character and
        // then has no zero behind it.
        const size_t length = strnlen(row.name, sizeof row.name);
        // Four letters are allowed for XGDX alone. Its first three letters are enough to find it,
        // as the row " XGD" in the form tables shows by giving the same opcode 18.
        EXPECT_TRUE(length == 3 || (length == 4 && strcmp(row.name, "XGDX") == 0));
        // Unused places must be zero and not blanks or leftovers, so that a comparison over the
        // whole array gives the same result as one that stops at the end of the name.
        for (size_t k = length; k < sizeof row.name; ++k) EXPECT_EQ(row.name[k], '\0');
        // Source lines may use small letters, as " nop" and " XgDx" do in the form tables, so the
        // table has to keep to one case for the two to be brought together.
        for (size_t k = 0; k < length; ++k) EXPECT_TRUE(row.name[k] >= 'A' && row.name[k] <= 'Z');
        // A row whose first three letters repeat those of an earlier one could not be told apart
        // by them. The insertion reports false in its second member when the text is already in
        // the set, which is what fails here.
        EXPECT_TRUE(prefixes.insert(std::string(row.name, 3)).second) << "first three letters repeated";
        // The directives come first and their value is their own position, so moving one, or
        // putting a new one between them, changes what the numbers mean.
        if (i < 10) {
            EXPECT_EQ(row.insn_class, CLASS_DIRECTIVE);
            // For example EQU is the second row and must have the value 1. The opcode rule does
            // not apply to these rows: 1 here has nothing to do with the opcode 01 of NOP.
            EXPECT_EQ(row.value, i);
        }
    }
}

// The 94 rows are 10 directives, 83 instructions and the end marker. Adding an instruction means
// raising this number, adding the row to the ordered list below and giving it lines in the form
// table.
TEST(InstructionTable, VorikInvariants) { expect_table_invariants(CPU_MC6801, 94, CLASS_BIT_IMM); }
// The 83 rows are 10 directives, 72 instructions and the end marker. The highest class is that of
// PUL and PSH, so a row taken over from the other table with class 10, 11 or 12 fails at once.
TEST(InstructionTable, HaldeInvariants) { expect_table_invariants(CPU_MC6800, 83, CLASS_STACK); }

// The rows in the order of Parts 4.1 and 5.1: the order is part of the lookup rule.
void expect_rows(const CpuProfile& cpu, const std::vector<TableRow>& expected) {
    // The walk returns the end marker too, which the expected lists leave out.
    const std::vector<OpcodeEntry> rows = rows_of(cpu);
    // The added 1 is that end marker. The check has to stop the function, because the loop uses
    // one index for both lists and would run past the end of the table's rows if they were fewer.
    ASSERT_EQ(rows.size(), expected.size() + 1);
    // The comparison goes by position, so two rows that have changed places fail as two errors
    // even though the table still holds the same set of instructions.
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        // The contents of the names are compared. A plain equality check on the two pointers would
        // compare addresses and fail even for the same text.
        EXPECT_STREQ(rows[i].name, expected[i].name);
        // The value and the class are checked separately from the name, so a report shows whether
        // a row was moved or only altered.
        EXPECT_EQ(rows[i].value, expected[i].value);
        EXPECT_EQ(rows[i].insn_class, expected[i].insn_class);
    }
}

// The list is written out in full and not derived from the profile. A change to the table must
// therefore be made twice, and an accidental edit in one place is caught.
TEST(InstructionTable, VorikRowsInOrder) {
    // BSR and JSR share the value 8D and are told apart by their class: for the branch it is the
    // opcode itself, for JSR the base to which the direct form adds 10 to give 9D. AIM has 61, its
    // indexed opcode, and the direct form is 71. LSR and ASL stand after CLR in class 10, because
    // they also take register D.
    expect_rows(CPU_MC6801, {
        {"ORG", 0, 0}, {"EQU", 1, 0}, {"SET", 2, 0}, {"END", 3, 0}, {"OPT", 4, 0},
        {"NAM", 5, 0}, {"FCB", 6, 0}, {"FDB", 7, 0}, {"FCC", 8, 0}, {"RMB", 9, 0},
        {"NOP", 0x01, 1}, {"TAP", 0x06, 1}, {"TPA", 0x07, 1}, {"INX", 0x08, 1}, {"DEX", 0x09, 1},
        {"CLV", 0x0A, 1}, {"SEV", 0x0B, 1}, {"CLC", 0x0C, 1}, {"SEC", 0x0D, 1}, {"CLI", 0x0E, 1},
        {"SEI", 0x0F, 1}, {"SBA", 0x10, 1}, {"CBA", 0x11, 1}, {"TAB", 0x16, 1}, {"TBA", 0x17, 1},
        {"DAA", 0x19, 1}, {"ABA", 0x1B, 1}, {"TSX", 0x30, 1}, {"INS", 0x31, 1}, {"DES", 0x34, 1},
        {"TXS", 0x35, 1}, {"RTS", 0x39, 1}, {"RTI", 0x3B, 1}, {"WAI", 0x3E, 1}, {"SWI", 0x3F, 1},
        {"ABX", 0x3A, 1}, {"MUL", 0x3D, 1}, {"XGDX", 0x18, 1}, {"SLP", 0x1A, 1},
        {"BRA", 0x20, 2}, {"BHI", 0x22, 2}, {"BLS", 0x23, 2}, {"BCC", 0x24, 2}, {"BCS", 0x25, 2},
        {"BNE", 0x26, 2}, {"BEQ", 0x27, 2}, {"BVC", 0x28, 2}, {"BVS", 0x29, 2}, {"BPL", 0x2A, 2},
        {"BMI", 0x2B, 2}, {"BGE", 0x2C, 2}, {"BLT", 0x2D, 2}, {"BGT", 0x2E, 2}, {"BLE", 0x2F, 2},
        {"BSR", 0x8D, 2}, {"BRN", 0x21, 2},
        {"NEG", 0x40, 3}, {"COM", 0x43, 3}, {"ROR", 0x46, 3}, {"ASR", 0x47, 3}, {"ROL", 0x49, 3},
        {"DEC", 0x4A, 3}, {"INC", 0x4C, 3}, {"TST", 0x4D, 3}, {"CLR", 0x4F, 3},
        {"LSR", 0x44, 10}, {"ASL", 0x48, 10}, {"STA", 0x87, 4}, {"JMP", 0x6E, 5},
        {"JSR", 0x8D, 6}, {"STS", 0x8F, 6}, {"STX", 0xCF, 6}, {"STD", 0xCD, 6},
        {"CPX", 0x8C, 7}, {"LDS", 0x8E, 7}, {"LDX", 0xCE, 7}, {"LDD", 0xCC, 7},
        {"CMP", 0x81, 8}, {"SBC", 0x82, 8}, {"AND", 0x84, 8}, {"BIT", 0x85, 8}, {"LDA", 0x86, 8},
        {"EOR", 0x88, 8}, {"ADC", 0x89, 8}, {"ORA", 0x8A, 8}, {"SUB", 0x80, 11}, {"ADD", 0x8B, 11},
        {"PUL", 0x32, 9}, {"PSH", 0x36, 9},
        {"AIM", 0x61, 12}, {"OIM", 0x62, 12}, {"EIM", 0x65, 12}, {"TIM", 0x6B, 12},
    });
}

// Keeping a second full list, and not just the differences from the first, makes the order
// visible, and the order is not the same: LSR, ASL, SUB and ADD stand at other places than in the
// larger table.
TEST(InstructionTable, HaldeRowsInOrder) {
    // JSR has AD and class 5 here, against 8D and class 6 above. As with JMP, the value is the
    // indexed opcode and the extended one lies 10 higher, BD. LSR and ASL are in class 3, and SUB
    // and ADD in class 8, because without register D they need no rules beyond those of their
    // neighbours.
    expect_rows(CPU_MC6800, {
        {"ORG", 0, 0}, {"EQU", 1, 0}, {"SET", 2, 0}, {"END", 3, 0}, {"OPT", 4, 0},
        {"NAM", 5, 0}, {"FCB", 6, 0}, {"FDB", 7, 0}, {"FCC", 8, 0}, {"RMB", 9, 0},
        {"NOP", 0x01, 1}, {"TAP", 0x06, 1}, {"TPA", 0x07, 1}, {"INX", 0x08, 1}, {"DEX", 0x09, 1},
        {"CLV", 0x0A, 1}, {"SEV", 0x0B, 1}, {"CLC", 0x0C, 1}, {"SEC", 0x0D, 1}, {"CLI", 0x0E, 1},
        {"SEI", 0x0F, 1}, {"SBA", 0x10, 1}, {"CBA", 0x11, 1}, {"TAB", 0x16, 1}, {"TBA", 0x17, 1},
        {"DAA", 0x19, 1}, {"ABA", 0x1B, 1}, {"TSX", 0x30, 1}, {"INS", 0x31, 1}, {"DES", 0x34, 1},
        {"TXS", 0x35, 1}, {"RTS", 0x39, 1}, {"RTI", 0x3B, 1}, {"WAI", 0x3E, 1}, {"SWI", 0x3F, 1},
        {"BRA", 0x20, 2}, {"BHI", 0x22, 2}, {"BLS", 0x23, 2}, {"BCC", 0x24, 2}, {"BCS", 0x25, 2},
        {"BNE", 0x26, 2}, {"BEQ", 0x27, 2}, {"BVC", 0x28, 2}, {"BVS", 0x29, 2}, {"BPL", 0x2A, 2},
        {"BMI", 0x2B, 2}, {"BGE", 0x2C, 2}, {"BLT", 0x2D, 2}, {"BGT", 0x2E, 2}, {"BLE", 0x2F, 2},
        {"BSR", 0x8D, 2},
        {"NEG", 0x40, 3}, {"COM", 0x43, 3}, {"LSR", 0x44, 3}, {"ROR", 0x46, 3}, {"ASR", 0x47, 3},
        {"ASL", 0x48, 3}, {"ROL", 0x49, 3}, {"DEC", 0x4A, 3}, {"INC", 0x4C, 3}, {"TST", 0x4D, 3},
        {"CLR", 0x4F, 3},
        {"STA", 0x87, 4}, {"JMP", 0x6E, 5}, {"JSR", 0xAD, 5}, {"STS", 0x8F, 6}, {"STX", 0xCF, 6},
        {"CPX", 0x8C, 7}, {"LDS", 0x8E, 7}, {"LDX", 0xCE, 7},
        {"SUB", 0x80, 8}, {"CMP", 0x81, 8}, {"SBC", 0x82, 8}, {"AND", 0x84, 8}, {"BIT", 0x85, 8},
        {"LDA", 0x86, 8}, {"EOR", 0x88, 8}, {"ADC", 0x89, 8}, {"ORA", 0x8A, 8}, {"ADD", 0x8B, 8},
        {"PUL", 0x32, 9}, {"PSH", 0x36, 9},
    });
}

}  // namespace
