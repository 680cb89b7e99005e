// SPDX-License-Identifier: MIT
// The flags table against the processors' instruction tables and the data sheets' rules.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cpu/cpu_profile.h"
#include "cpu/flags.h"

namespace {

bool in_table(const CpuProfile& cpu, const char* name) {
    for (const OpcodeEntry* row = cpu.instruction_table; row->insn_class != CLASS_INVALID; ++row) {
        if (strcmp(row->name, name) == 0) return true;
    }
    return false;
}

TEST(FlagTable, EveryInstructionHasItsProcessorsColumn) {
    for (const CpuProfile* cpu : {&CPU_MC6801, &CPU_MC6800}) {
        for (const OpcodeEntry* row = cpu->instruction_table; row->insn_class != CLASS_INVALID; ++row) {
            if (row->insn_class == CLASS_DIRECTIVE) continue;
            const FlagEffect* e = flag_effect(*cpu, row->name);
            ASSERT_NE(e, nullptr) << row->name;
            EXPECT_TRUE(e->exists) << row->name;
        }
    }
    // What the MC6801 added is absent from the MC6800's column.
    for (const char* name : {"ABX", "MUL", "XGDX", "SLP", "LDD", "STD", "ADDD", "SUBD", "ASLD", "LSRD", "PSHX", "PULX"}) {
        EXPECT_FALSE(flag_effect(CPU_MC6800, name)->exists) << name;
        EXPECT_TRUE(flag_effect(CPU_MC6801, name)->exists) << name;
    }
    for (const FlagRow* row = FLAG_TABLE; row->name != nullptr; ++row) {
        const std::string three = std::string(row->name).substr(0, 3);
        EXPECT_TRUE(in_table(CPU_MC6801, row->name) || in_table(CPU_MC6801, three.c_str())) << row->name;
        EXPECT_EQ(row->mc6801.result & row->mc6801.constant, 0) << row->name;  // a flag is one or the other
    }
}

TEST(FlagTable, DataSheetRules) {
    constexpr uint8_t NZ = FLAG_N | FLAG_Z, NZVC = NZ | FLAG_V | FLAG_C;
    for (const CpuProfile* cpu : {&CPU_MC6801, &CPU_MC6800}) {
        // Loads, stores, logic and the accumulator transfers set N and Z and clear V; C stays.
        for (const char* name : {"LDAA", "LDX", "LDS", "STAB", "STX", "STS", "ANDA", "BITB", "EORA", "ORAB", "TAB", "TBA"}) {
            const FlagEffect* e = flag_effect(*cpu, name);
            EXPECT_EQ(e->result, NZ) << name;
            EXPECT_EQ(e->constant, FLAG_V) << name;
        }
        // INX and DEX change Z alone; the stack and X moves change nothing.
        EXPECT_EQ(flag_effect(*cpu, "INX")->result, FLAG_Z);
        EXPECT_EQ(flag_effect(*cpu, "DEX")->result, FLAG_Z);
        for (const char* name : {"INS", "DES", "PSHA", "PULB", "TSX", "TXS", "TPA", "NOP", "JSR", "BSR"}) {
            EXPECT_EQ(flag_effect(*cpu, name)->result | flag_effect(*cpu, name)->constant, 0) << name;
        }
        // INC and DEC leave C; CLR sets N=0, Z=1, V=0, C=0 whatever the operand; TST clears V and C.
        EXPECT_EQ(flag_effect(*cpu, "INCA")->result, NZ | FLAG_V);
        EXPECT_EQ(flag_effect(*cpu, "DEC")->constant, 0);
        EXPECT_EQ(flag_effect(*cpu, "CLRB")->constant, NZVC);
        EXPECT_EQ(flag_effect(*cpu, "TST")->constant, FLAG_V | FLAG_C);
        // The 8-bit additions set H, which DAA reads; subtractions and compares do not.
        for (const char* name : {"ABA", "ADDA", "ADCB"}) EXPECT_TRUE(flag_effect(*cpu, name)->result & FLAG_H) << name;
        for (const char* name : {"SUBA", "SBA", "CMPB", "NEG"}) EXPECT_FALSE(flag_effect(*cpu, name)->result & FLAG_H) << name;
        EXPECT_EQ(flag_effect(*cpu, "LSRA")->constant, FLAG_N);  // a zero shifted in
    }
    // CPX: a 16-bit compare on the MC6801; on the MC6800 Z alone, N and V from the high bytes,
    // C left as it was.
    EXPECT_EQ(flag_effect(CPU_MC6801, "CPX")->result, NZVC);
    EXPECT_EQ(flag_effect(CPU_MC6800, "CPX")->result, FLAG_Z);
    EXPECT_EQ(flag_effect(CPU_MC6800, "CPX")->partial, FLAG_N | FLAG_V);
    EXPECT_EQ(flag_effect(CPU_MC6801, "MUL")->result, FLAG_C);
    EXPECT_FALSE(flag_effect(CPU_MC6801, "ADDD")->result & FLAG_H);
    EXPECT_EQ(flag_effect(CPU_MC6801, "LDA D"), flag_effect(CPU_MC6801, "LDA"));  // the listing's form
    EXPECT_EQ(flag_effect(CPU_MC6801, "FROB"), nullptr);
}

TEST(FlagTable, WhatTheBranchesTest) {
    // Motorola's branch conditions: BHI C+Z=0, BGE N^V=0, BGT Z+(N^V)=0, BLS C+Z=1.
    const struct { const char* name; uint8_t flags; } cases[] = {
        {"BEQ", FLAG_Z}, {"BNE", FLAG_Z}, {"BCS", FLAG_C}, {"BCC", FLAG_C}, {"BMI", FLAG_N}, {"BPL", FLAG_N},
        {"BVS", FLAG_V}, {"BVC", FLAG_V}, {"BHI", FLAG_C | FLAG_Z}, {"BLS", FLAG_C | FLAG_Z},
        {"BGE", FLAG_N | FLAG_V}, {"BLT", FLAG_N | FLAG_V}, {"BGT", FLAG_N | FLAG_V | FLAG_Z},
        {"BLE", FLAG_N | FLAG_V | FLAG_Z}, {"BRA", 0}, {"BRN", 0}, {"BSR", 0}, {"LDA", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(flags_tested(c.name), c.flags) << c.name;
}

}  // namespace
