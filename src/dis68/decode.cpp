// SPDX-License-Identifier: MIT
// The reverse of the encoder: each row of the engine's table gives the opcodes of its class's
// forms, so dis68 knows exactly the instructions the assembler makes.
#include "dis68/decode.h"

#include <cstring>

#include "cpu/cpu_profile.h"

namespace dis68 {
namespace {

// The instructions the HD6301 adds to the MC6801: vorik takes them, the MC6801 has none.
const char* const HD6301_ADDITIONS[] = {"AIM", "OIM", "EIM", "TIM", "XGDX", "SLP"};

bool is_hd6301_addition(const char* name) {
    for (const char* addition : HD6301_ADDITIONS) {
        if (strcmp(addition, name) == 0) return true;
    }
    return false;
}

bool has_letter(const char* letters, char letter) {
    return letters != nullptr && strchr(letters, letter) != nullptr;
}

// What the mnemonic does to the flow of control; every other instruction goes on.
FlowKind flow_of(const char* name, int insn_class) {
    if (strcmp(name, "BRA") == 0 || strcmp(name, "JMP") == 0) return FLOWK_GOTO;
    if (strcmp(name, "BSR") == 0 || strcmp(name, "JSR") == 0) return FLOWK_CALL;
    if (strcmp(name, "RTS") == 0 || strcmp(name, "RTI") == 0) return FLOWK_RETURN;
    if (strcmp(name, "BRN") == 0) return FLOWK_NEVER;
    return insn_class == CLASS_RELATIVE ? FLOWK_BRANCH : FLOWK_NEXT;
}

// The table being filled and the row whose forms are added.
struct Builder {
    DecodeTable& table;
    const OpcodeEntry& row;
};

// Enters one form: the opcode, the mnemonic with its register letter, the operand.
void add(Builder& b, int opcode, char letter, OperandKind operand, bool has_direct = false) {
    Opcode& op = b.table.op[opcode & 0xFF];
    if (op.operand != OPK_NONE) return;  // the first row of an opcode wins, as in the table walk
    const size_t n = strlen(b.row.name);
    memcpy(op.mnemonic, b.row.name, n);
    op.mnemonic[n] = letter;
    op.mnemonic[n + (letter != '\0' ? 1 : 0)] = '\0';
    op.operand = operand;
    static const uint8_t LENGTH[] = {0, 1, 2, 3, 2, 2, 3, 2, 3, 3};  // by OperandKind
    op.length = LENGTH[operand];
    op.flow = flow_of(b.row.name, b.row.insn_class);
    op.has_direct = has_direct;
}

// The direct, indexed and extended columns at +0x10, +0x20 and +0x30 from base.
void add_memory_columns(Builder& b, int base, char letter) {
    add(b, base + 0x10, letter, OPK_DIRECT);
    add(b, base + 0x20, letter, OPK_INDEXED);
    add(b, base + 0x30, letter, OPK_EXTENDED, true);
}

// The accumulator forms of a class with a register letter: A at base, B at base + b_offset.
template <typename Forms>
void each_accumulator(Builder& b, const CpuProfile& cpu, int b_offset, Forms forms) {
    const char* letters = cpu.word_registers[b.row.insn_class];
    if (has_letter(letters, 'A')) forms(b.row.value, 'A');
    if (has_letter(letters, 'B')) forms(b.row.value + b_offset, 'B');
}

void add_row(Builder& b, const CpuProfile& cpu) {
    const int v = b.row.value;
    const char* letters = cpu.word_registers[b.row.insn_class];
    switch (b.row.insn_class) {
    case CLASS_INHERENT:
        add(b, v, '\0', OPK_INHERENT);
        break;
    case CLASS_RELATIVE:
        add(b, v, '\0', OPK_RELATIVE);
        break;
    case CLASS_MEMORY:
    case CLASS_SHIFT_D:
        // A and B are one-byte forms; without a letter there is no direct form: an address
        // below $100 is assembled extended.
        each_accumulator(b, cpu, 0x10, [&](int op, char letter) { add(b, op, letter, OPK_INHERENT); });
        if (b.row.insn_class == CLASS_SHIFT_D && has_letter(letters, 'D')) {
            add(b, v == 0x44 ? 0x04 : 0x05, 'D', OPK_INHERENT);
        }
        add(b, v + 0x20, '\0', OPK_INDEXED);
        add(b, v + 0x30, '\0', OPK_EXTENDED, false);
        break;
    case CLASS_STORE_ACC:  // the value is the empty immediate column
        each_accumulator(b, cpu, 0x40, [&](int op, char letter) { add_memory_columns(b, op, letter); });
        break;
    case CLASS_JUMP:  // the value is the indexed form; a direct address is assembled extended
        add(b, v, '\0', OPK_INDEXED);
        add(b, v + 0x10, '\0', OPK_EXTENDED, false);
        break;
    case CLASS_NO_IMMEDIATE:
        add_memory_columns(b, v, '\0');
        break;
    case CLASS_WORD:
        add(b, v, '\0', OPK_IMMEDIATE16);
        add_memory_columns(b, v, '\0');
        break;
    case CLASS_ACC:
    case CLASS_ARITH_D:
        each_accumulator(b, cpu, 0x40, [&](int op, char letter) {
            add(b, op, letter, OPK_IMMEDIATE8);
            add_memory_columns(b, op, letter);
        });
        if (b.row.insn_class == CLASS_ARITH_D && has_letter(letters, 'D')) {
            const int d = v == 0x80 ? 0x83 : 0xC3;  // SUBD, ADDD
            add(b, d, 'D', OPK_IMMEDIATE16);
            add_memory_columns(b, d, 'D');
        }
        break;
    case CLASS_STACK:
        each_accumulator(b, cpu, 1, [&](int op, char letter) { add(b, op, letter, OPK_INHERENT); });
        if (cpu.stack_x_form) add(b, v == 0x32 ? 0x38 : 0x3C, 'X', OPK_INHERENT);
        break;
    case CLASS_BIT_IMM:  // the value is the indexed form
        add(b, v, '\0', OPK_BIT_INDEXED);
        add(b, v + 0x10, '\0', OPK_BIT_DIRECT);
        break;
    default:  // directives
        break;
    }
}

}  // namespace

const CpuProfile& decode_profile(DisCpu cpu) { return cpu == DIS_CPU_6800 ? CPU_MC6800 : CPU_MC6801; }

DecodeTable decode_table_build(DisCpu cpu) {
    DecodeTable table;
    table.cpu = cpu;
    const CpuProfile& profile = decode_profile(cpu);
    table.profile = &profile;
    for (const OpcodeEntry* row = profile.instruction_table; row->insn_class != CLASS_INVALID; ++row) {
        if (cpu == DIS_CPU_6801 && is_hd6301_addition(row->name)) continue;
        Builder b{table, *row};
        add_row(b, profile);
    }
    return table;
}

}  // namespace dis68
