// SPDX-License-Identifier: MIT
// What a processor provides to the shared engine: its instruction table and rule switches.
#pragma once

#include <cstdint>

// Instruction classes: decide which forms a mnemonic has and how its base value is adjusted.
enum InsnClass : int {
    CLASS_INVALID      = -1,  // no row matched, or the mnemonic is ill-formed
    CLASS_DIRECTIVE    = 0,   // value is the directive number
    CLASS_INHERENT     = 1,   // one-byte opcode, no operand
    CLASS_RELATIVE     = 2,   // branch with an 8-bit offset
    CLASS_MEMORY       = 3,   // A form; B +0x10, indexed +0x20, extended +0x30
    CLASS_STORE_ACC    = 4,   // STA: value is the empty immediate column; B +0x40
    CLASS_JUMP         = 5,   // value is the indexed form; extended +0x10
    CLASS_NO_IMMEDIATE = 6,   // value is the empty immediate column
    CLASS_WORD         = 7,   // immediate form with a 16-bit operand
    CLASS_ACC          = 8,   // A immediate form; B +0x40
    CLASS_STACK        = 9,   // PUL/PSH: A form; B +1
    CLASS_SHIFT_D      = 10,  // LSR/ASL: as class 3, plus the D forms
    CLASS_ARITH_D      = 11,  // SUB/ADD: as class 8, plus the D forms
    CLASS_BIT_IMM      = 12,  // AIM/OIM/EIM/TIM: value is the indexed form
};
inline constexpr int CLASS_COUNT = 13;  // classes 0..12

// Directive numbers: the value of a CLASS_DIRECTIVE row.
enum DirectiveNumber : int {
    DIR_ORG = 0, DIR_EQU = 1, DIR_SET = 2, DIR_END = 3, DIR_OPT = 4,
    DIR_NAM = 5, DIR_FCB = 6, DIR_FDB = 7, DIR_FCC = 8, DIR_RMB = 9,
};

// One row of an instruction table.
struct OpcodeEntry {
    uint16_t value;       // directive number or base opcode (always below 0x100)
    char     name[8];     // upper-case mnemonic, NUL-padded; empty in the sentinel
    int8_t   insn_class;  // InsnClass
};

// The processor: one table plus the few rules in which the processors differ.
struct CpuProfile {
    const char*        program;              // the assembler that takes this processor ("vorik")
    const char*        banner;               // banner printf format, "%s" takes the date text
    const OpcodeEntry* instruction_table;    // ends with the sentinel row (class -1)
    const char*        word_registers[CLASS_COUNT];  // letters taken as a separate word; nullptr: no register class
    const char*        fourth_letters;       // letters a register-class mnemonic may end in (LDAB)
    const char*        four_letter_word;     // the one four-letter mnemonic outside the register classes, or nullptr
    bool               stack_x_form;         // PUL X / PSH X exist (0x38 / 0x3C)
    bool               empty_index_offset;   // ",X" alone means offset 0 without evaluating
};

extern const CpuProfile CPU_MC6801;  // vorik: MC6801 with the HD6301 additions
extern const CpuProfile CPU_MC6800;  // halde: MC6800
