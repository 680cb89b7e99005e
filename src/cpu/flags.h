// SPDX-License-Identifier: MIT
// What each instruction does to the condition codes, by processor: a table beside the
// instruction tables, as the processors' data sheets give it.
#pragma once

#include <cstdint>
#include <string_view>

struct CpuProfile;

// Condition code bits, as the CCR holds them (11HINZVC).
inline constexpr uint8_t FLAG_C = 0x01;  // carry
inline constexpr uint8_t FLAG_V = 0x02;  // overflow
inline constexpr uint8_t FLAG_Z = 0x04;  // zero
inline constexpr uint8_t FLAG_N = 0x08;  // negative
inline constexpr uint8_t FLAG_I = 0x10;  // interrupt mask
inline constexpr uint8_t FLAG_H = 0x20;  // half carry

// An instruction's effect on the flags in one processor.
struct FlagEffect {
    bool    exists;    // the processor has the instruction
    uint8_t result;    // flags set from the result (a branch on them tests the result)
    uint8_t constant;  // flags set or cleared to a fixed value whatever the operands
    uint8_t partial;   // flags changed, but not as the result of the whole operation (the
                       // MC6800's CPX sets N and V from the high bytes alone)
};

// One row: the mnemonic as the data sheets list it (the register letter where it changes
// the effect: ADDD, ASLD, LSRD), and the effect in each processor.
struct FlagRow {
    const char* name;
    FlagEffect  mc6801;  // vorik: the MC6801 with the HD6301 additions
    FlagEffect  mc6800;  // halde
};

// Every row; ends with the sentinel {nullptr}.
extern const FlagRow FLAG_TABLE[];

// The effect of mnemonic (upper case: "LDAA", "LDA A", "CPX", "ASLD") on cpu: the row of its
// four letters if there is one, else of its first three; nullptr for an unknown mnemonic.
const FlagEffect* flag_effect(const CpuProfile& cpu, std::string_view mnemonic);

// The flags a conditional branch tests (BEQ: Z, BHI: C and Z, BGT: N, V and Z); 0 for BRA,
// BRN, BSR and anything that is no branch.
uint8_t flags_tested(std::string_view mnemonic);
