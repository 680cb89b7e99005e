// SPDX-License-Identifier: MIT
// The decoder against the assemblers and the data books: every opcode of each processor is
// written as an instruction that the assembler turns back into the same bytes, and the bytes
// that are no instruction are exactly those the processor lacks.
#include <gtest/gtest.h>

#include <set>

#include "dis68/decode.h"
#include "dis68/names.h"
#include "dis68/program.h"
#include "dis68/verify.h"
#include "dis68/write.h"
#include "support.h"

namespace {

using dis68::DisCpu;

// The opcode bytes each data book leaves undefined.
const std::set<int> MC6800_UNDEFINED = {
    0x00, 0x02, 0x03, 0x04, 0x05, 0x12, 0x13, 0x14, 0x15, 0x18, 0x1A, 0x1C, 0x1D, 0x1E, 0x1F,
    0x21, 0x38, 0x3A, 0x3C, 0x3D, 0x41, 0x42, 0x45, 0x4B, 0x4E, 0x51, 0x52, 0x55, 0x5B, 0x5E,
    0x61, 0x62, 0x65, 0x6B, 0x71, 0x72, 0x75, 0x7B, 0x83, 0x87, 0x8F, 0x93, 0x9D, 0xA3, 0xB3,
    0xC3, 0xC7, 0xCC, 0xCD, 0xCF, 0xD3, 0xDC, 0xDD, 0xE3, 0xEC, 0xED, 0xF3, 0xFC, 0xFD};
const std::set<int> MC6801_UNDEFINED = {
    0x00, 0x02, 0x03, 0x12, 0x13, 0x14, 0x15, 0x18, 0x1A, 0x1C, 0x1D, 0x1E, 0x1F, 0x41, 0x42,
    0x45, 0x4B, 0x4E, 0x51, 0x52, 0x55, 0x5B, 0x5E, 0x61, 0x62, 0x65, 0x6B, 0x71, 0x72, 0x75,
    0x7B, 0x87, 0x8F, 0xC7, 0xCD, 0xCF};
const std::set<int> HD6301_UNDEFINED = {
    0x00, 0x02, 0x03, 0x12, 0x13, 0x14, 0x15, 0x1C, 0x1D, 0x1E, 0x1F, 0x41, 0x42, 0x45, 0x4B,
    0x4E, 0x51, 0x52, 0x55, 0x5B, 0x5E, 0x87, 0x8F, 0xC7, 0xCD, 0xCF};

struct CpuCase {
    DisCpu cpu;
    const std::set<int>* undefined;
    size_t defined;  // instructions by the data book
};
const CpuCase CPUS[] = {
    {dis68::DIS_CPU_6800, &MC6800_UNDEFINED, 197},
    {dis68::DIS_CPU_6801, &MC6801_UNDEFINED, 220},
    {dis68::DIS_CPU_6301, &HD6301_UNDEFINED, 230},
};

TEST(Decode, TheBytesThatAreNoInstructionAreThoseTheProcessorLacks) {
    for (const CpuCase& c : CPUS) {
        const dis68::DecodeTable table = dis68::decode_table_build(c.cpu);
        std::set<int> none;
        for (int op = 0; op < 256; ++op) {
            if (table.op[op].operand == dis68::OPK_NONE) none.insert(op);
        }
        EXPECT_EQ(none, *c.undefined) << "cpu " << c.cpu;
        EXPECT_EQ(256 - none.size(), c.defined) << "cpu " << c.cpu;
    }
}

// Every opcode at its own address with operand bytes $12 $34: as an instruction each, and the
// source assembles back to the image.
TEST(Decode, EveryOpcodeIsWrittenAsAnInstructionThatAssemblesToItsBytes) {
    for (const CpuCase& c : CPUS) {
        const dis68::DecodeTable table = dis68::decode_table_build(c.cpu);
        dis68::Image image;
        dis68::Program p;
        p.table = &table;
        p.image = &image;
        for (int op = 0; op < 256; ++op) {
            if (table.op[op].operand == dis68::OPK_NONE) continue;
            const uint16_t at = static_cast<uint16_t>(0x1000 + op * 4);
            dis68_test::image_put(image, at, {static_cast<uint8_t>(op), 0x12, 0x34});
            p.start[at] = 1;
            for (int i = 0; i < table.op[op].length; ++i) p.covered[at + i] = 1;
        }
        const dis68::Names names;  // numbers only: no label to define before or after a line
        const dis68::Written w = dis68::write_source(p, names, dis68::WriteOptions{});
        size_t instructions = 0;
        for (const dis68::Item& item : w.items) {
            if (item.insn) {
                ++instructions;
                EXPECT_EQ(item.length, table.op[image.byte[item.address]].length);
            }
        }
        EXPECT_EQ(instructions, c.defined) << w.text;
        const dis68::Verdict v = dis68::verify_source(image, c.cpu, w.text);
        EXPECT_TRUE(v.same) << "cpu " << c.cpu << ": " << v.what;
    }
}

TEST(Decode, FormsWrittenAsTheManualWritesThem) {
    struct Case {
        DisCpu cpu;
        std::vector<uint8_t> bytes;
        const char* text;
    };
    const Case cases[] = {
        {dis68::DIS_CPU_6801, {0x04}, "LSRD"},
        {dis68::DIS_CPU_6801, {0x3C}, "PSHX"},
        {dis68::DIS_CPU_6801, {0xC3, 0x12, 0x34}, "ADDD #$1234"},
        {dis68::DIS_CPU_6801, {0x9D, 0x80}, "JSR $80"},
        {dis68::DIS_CPU_6800, {0xAD, 0x04}, "JSR $04,X"},
        {dis68::DIS_CPU_6800, {0xE6, 0x05}, "LDAB $05,X"},
        {dis68::DIS_CPU_6301, {0x71, 0xF0, 0x03}, "AIM #$F0,$03"},
        {dis68::DIS_CPU_6301, {0x65, 0x80, 0x05}, "EIM #$80,$05,X"},
        {dis68::DIS_CPU_6301, {0x18}, "XGDX"},
        {dis68::DIS_CPU_6800, {0x7F, 0x00, 0x40}, "CLR $0040"},
    };
    for (const Case& c : cases) {
        const dis68::DecodeTable table = dis68::decode_table_build(c.cpu);
        const dis68::Image image = dis68_test::image_of(0x2000, c.bytes);
        dis68::Program p;
        p.table = &table;
        p.image = &image;
        EXPECT_EQ(dis68::write_instruction(p, dis68::Names{}, 0x2000), c.text);
    }
}

}  // namespace
