// SPDX-License-Identifier: MIT
// The keyed mnemonic look-up finds exactly the row that walking the instruction table finds.
#include <gtest/gtest.h>

#include <string>

#include "core/asm_context.h"
#include "core/scanner.h"
#include "cpu/cpu_profile.h"

namespace {

// Letters of both cases, the characters next to them in ASCII, digits, blanks and a high byte.
const std::string ALPHABET =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz@[`{09_. \t\xC1";

class MnemonicLookup : public testing::TestWithParam<const CpuProfile*> {};

TEST_P(MnemonicLookup, EveryThreeCharacterFieldFindsTheRowOfTheWalk) {
    AsmContext ctx;
    ctx.cpu = GetParam();
    const OpcodeEntry* table = ctx.cpu->instruction_table;
    char field[5] = {};
    int found = 0;
    for (char a : ALPHABET) {
        for (char b : ALPHABET) {
            for (char c : ALPHABET) {
                field[0] = a;
                field[1] = b;
                field[2] = c;
                field[3] = 'B';  // a fourth letter does not take part
                const OpcodeEntry& keyed = find_mnemonic(ctx, field);
                const OpcodeEntry& walked = find_mnemonic_by_walk(table, field);
                ASSERT_EQ(&keyed, &walked) << "field " << field;
                if (keyed.insn_class != CLASS_INVALID) ++found;
            }
        }
    }
    // Each row's name is found in its 8 spellings of upper and lower case, unless an
    // earlier row has the same three letters.
    int names = 0;
    for (const OpcodeEntry* row = table; row->insn_class != CLASS_INVALID; ++row) {
        if (&find_mnemonic_by_walk(table, row->name) == row) ++names;
    }
    EXPECT_EQ(found, names * 8);
}

TEST_P(MnemonicLookup, ShortFieldsGiveTheSentinel) {
    AsmContext ctx;
    ctx.cpu = GetParam();
    const OpcodeEntry* table = ctx.cpu->instruction_table;
    for (const char* field : {"", "L", "LD", "NO", "N\nP", "LD\n", "O G"}) {
        const OpcodeEntry& keyed = find_mnemonic(ctx, field);
        EXPECT_EQ(&keyed, &find_mnemonic_by_walk(table, field)) << field;
        EXPECT_EQ(keyed.insn_class, CLASS_INVALID) << field;
        EXPECT_EQ(keyed.name[0], '\0') << field;
    }
}

INSTANTIATE_TEST_SUITE_P(BothProcessors, MnemonicLookup, testing::Values(&CPU_MC6801, &CPU_MC6800),
                         [](const testing::TestParamInfo<const CpuProfile*>& param) {
                             return std::string(param.param == &CPU_MC6801 ? "vorik" : "halde");
                         });

}  // namespace
