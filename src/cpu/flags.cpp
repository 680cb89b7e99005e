// SPDX-License-Identifier: MIT
// The condition codes each instruction sets, one column per processor.
#include "cpu/flags.h"

#include <cstring>

#include "cpu/cpu_profile.h"

namespace {

constexpr uint8_t NZVC = FLAG_N | FLAG_Z | FLAG_V | FLAG_C;
constexpr uint8_t NZ = FLAG_N | FLAG_Z;
constexpr uint8_t ALL = NZVC | FLAG_H | FLAG_I;
constexpr FlagEffect NONE = {true, 0, 0, 0};
constexpr FlagEffect ABSENT = {false, 0, 0, 0};

// Short names for the columns.
constexpr FlagEffect fx(uint8_t result, uint8_t constant = 0, uint8_t partial = 0) {
    return FlagEffect{true, result, constant, partial};
}

}  // namespace

const FlagRow FLAG_TABLE[] = {
    /* name     MC6801 (and HD6301)                MC6800                              */
    // Arithmetic: every flag from the result; the 8-bit additions also set H.
    {"ABA",  fx(NZVC | FLAG_H),               fx(NZVC | FLAG_H)},
    {"ADC",  fx(NZVC | FLAG_H),               fx(NZVC | FLAG_H)},
    {"ADD",  fx(NZVC | FLAG_H),               fx(NZVC | FLAG_H)},
    {"ADDD", fx(NZVC),                        ABSENT},
    {"SBA",  fx(NZVC),                        fx(NZVC)},
    {"SBC",  fx(NZVC),                        fx(NZVC)},
    {"SUB",  fx(NZVC),                        fx(NZVC)},
    {"SUBD", fx(NZVC),                        ABSENT},
    {"CBA",  fx(NZVC),                        fx(NZVC)},
    {"CMP",  fx(NZVC),                        fx(NZVC)},
    {"NEG",  fx(NZVC),                        fx(NZVC)},
    // The 16-bit compare: the MC6800 sets Z from all 16 bits, N and V from the high bytes,
    // and leaves C as it was.
    {"CPX",  fx(NZVC),                        fx(FLAG_Z, 0, FLAG_N | FLAG_V)},
    // Increments and decrements leave C; those of X only set Z; of S none.
    {"INC",  fx(FLAG_N | FLAG_Z | FLAG_V),    fx(FLAG_N | FLAG_Z | FLAG_V)},
    {"DEC",  fx(FLAG_N | FLAG_Z | FLAG_V),    fx(FLAG_N | FLAG_Z | FLAG_V)},
    {"INX",  fx(FLAG_Z),                      fx(FLAG_Z)},
    {"DEX",  fx(FLAG_Z),                      fx(FLAG_Z)},
    {"INS",  NONE,                            NONE},
    {"DES",  NONE,                            NONE},
    // Shifts and rotates: C is the bit shifted out, V is N xor C; LSR clears N.
    {"ASL",  fx(NZVC),                        fx(NZVC)},
    {"ASLD", fx(NZVC),                        ABSENT},
    {"ASR",  fx(NZVC),                        fx(NZVC)},
    {"LSR",  fx(FLAG_Z | FLAG_V | FLAG_C, FLAG_N), fx(FLAG_Z | FLAG_V | FLAG_C, FLAG_N)},
    {"LSRD", fx(FLAG_Z | FLAG_V | FLAG_C, FLAG_N), ABSENT},
    {"ROL",  fx(NZVC),                        fx(NZVC)},
    {"ROR",  fx(NZVC),                        fx(NZVC)},
    // Loads, stores, logic and transfers between accumulators: N and Z, V cleared.
    {"LDA",  fx(NZ, FLAG_V),                  fx(NZ, FLAG_V)},
    {"LDD",  fx(NZ, FLAG_V),                  ABSENT},
    {"LDX",  fx(NZ, FLAG_V),                  fx(NZ, FLAG_V)},
    {"LDS",  fx(NZ, FLAG_V),                  fx(NZ, FLAG_V)},
    {"STA",  fx(NZ, FLAG_V),                  fx(NZ, FLAG_V)},
    {"STD",  fx(NZ, FLAG_V),                  ABSENT},
    {"STX",  fx(NZ, FLAG_V),                  fx(NZ, FLAG_V)},
    {"STS",  fx(NZ, FLAG_V),                  fx(NZ, FLAG_V)},
    {"AND",  fx(NZ, FLAG_V),                  fx(NZ, FLAG_V)},
    {"BIT",  fx(NZ, FLAG_V),                  fx(NZ, FLAG_V)},
    {"EOR",  fx(NZ, FLAG_V),                  fx(NZ, FLAG_V)},
    {"ORA",  fx(NZ, FLAG_V),                  fx(NZ, FLAG_V)},
    {"TAB",  fx(NZ, FLAG_V),                  fx(NZ, FLAG_V)},
    {"TBA",  fx(NZ, FLAG_V),                  fx(NZ, FLAG_V)},
    {"AIM",  fx(NZ, FLAG_V),                  ABSENT},
    {"OIM",  fx(NZ, FLAG_V),                  ABSENT},
    {"EIM",  fx(NZ, FLAG_V),                  ABSENT},
    {"TIM",  fx(NZ, FLAG_V),                  ABSENT},
    // Test, clear and complement fix some flags whatever the operand.
    {"TST",  fx(NZ, FLAG_V | FLAG_C),         fx(NZ, FLAG_V | FLAG_C)},
    {"CLR",  fx(0, NZVC),                     fx(0, NZVC)},
    {"COM",  fx(NZ, FLAG_V | FLAG_C),         fx(NZ, FLAG_V | FLAG_C)},
    // Decimal adjust: N, Z and C from the result; V is undefined.
    {"DAA",  fx(FLAG_N | FLAG_Z | FLAG_C, 0, FLAG_V), fx(FLAG_N | FLAG_Z | FLAG_C, 0, FLAG_V)},
    // MUL sets C to bit 7 of the product's low byte and nothing else.
    {"MUL",  fx(FLAG_C),                      ABSENT},
    // The flag instructions and the transfers of the CCR.
    {"CLC",  fx(0, FLAG_C),                   fx(0, FLAG_C)},
    {"SEC",  fx(0, FLAG_C),                   fx(0, FLAG_C)},
    {"CLV",  fx(0, FLAG_V),                   fx(0, FLAG_V)},
    {"SEV",  fx(0, FLAG_V),                   fx(0, FLAG_V)},
    {"CLI",  fx(0, FLAG_I),                   fx(0, FLAG_I)},
    {"SEI",  fx(0, FLAG_I),                   fx(0, FLAG_I)},
    {"TAP",  fx(ALL),                         fx(ALL)},
    {"TPA",  NONE,                            NONE},
    {"RTI",  fx(ALL),                         fx(ALL)},
    {"SWI",  fx(0, FLAG_I),                   fx(0, FLAG_I)},
    {"WAI",  fx(0, FLAG_I),                   fx(0, FLAG_I)},
    // No flag changes: the stack, X and D moves, jumps, branches, NOP and SLP.
    {"PSH",  NONE,                            NONE},
    {"PUL",  NONE,                            NONE},
    {"PSHX", NONE,                            ABSENT},
    {"PULX", NONE,                            ABSENT},
    {"TSX",  NONE,                            NONE},
    {"TXS",  NONE,                            NONE},
    {"ABX",  NONE,                            ABSENT},
    {"XGDX", NONE,                            ABSENT},
    {"SLP",  NONE,                            ABSENT},
    {"NOP",  NONE,                            NONE},
    {"JMP",  NONE,                            NONE},
    {"JSR",  NONE,                            NONE},
    {"RTS",  NONE,                            NONE},
    {"BRA",  NONE,                            NONE},
    {"BRN",  NONE,                            NONE},
    {"BSR",  NONE,                            NONE},
    {"BHI",  NONE,                            NONE},
    {"BLS",  NONE,                            NONE},
    {"BCC",  NONE,                            NONE},
    {"BCS",  NONE,                            NONE},
    {"BNE",  NONE,                            NONE},
    {"BEQ",  NONE,                            NONE},
    {"BVC",  NONE,                            NONE},
    {"BVS",  NONE,                            NONE},
    {"BPL",  NONE,                            NONE},
    {"BMI",  NONE,                            NONE},
    {"BGE",  NONE,                            NONE},
    {"BLT",  NONE,                            NONE},
    {"BGT",  NONE,                            NONE},
    {"BLE",  NONE,                            NONE},
    {nullptr, ABSENT,                         ABSENT},   // sentinel: the look-up stops here
};

const FlagEffect* flag_effect(const CpuProfile& cpu, std::string_view mnemonic) {
    // The name without blanks, in a buffer of its own: the flow asks this of every line.
    char name[8] = {};
    size_t length = 0;
    for (const char c : mnemonic) {
        if (c == ' ' || c == '\t') continue;
        if (length + 1 >= sizeof name) return nullptr;
        name[length++] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    const FlagRow* three = nullptr;
    for (const FlagRow* row = FLAG_TABLE; row->name != nullptr; ++row) {
        if (strcmp(name, row->name) == 0) return &cpu == &CPU_MC6800 ? &row->mc6800 : &row->mc6801;
        if (three == nullptr && row->name[3] == '\0' && length >= 3 && strncmp(name, row->name, 3) == 0) three = row;
    }
    if (three == nullptr) return nullptr;
    return &cpu == &CPU_MC6800 ? &three->mc6800 : &three->mc6801;
}

uint8_t flags_tested(std::string_view mnemonic) {
    static const struct { const char* name; uint8_t flags; } BRANCHES[] = {
        {"BHI", FLAG_C | FLAG_Z}, {"BLS", FLAG_C | FLAG_Z}, {"BCC", FLAG_C}, {"BCS", FLAG_C},
        {"BNE", FLAG_Z},          {"BEQ", FLAG_Z},          {"BVC", FLAG_V}, {"BVS", FLAG_V},
        {"BPL", FLAG_N},          {"BMI", FLAG_N},          {"BGE", FLAG_N | FLAG_V},
        {"BLT", FLAG_N | FLAG_V}, {"BGT", FLAG_N | FLAG_V | FLAG_Z},
        {"BLE", FLAG_N | FLAG_V | FLAG_Z},
    };
    for (const auto& b : BRANCHES) {
        if (mnemonic.size() == 3 && mnemonic.compare(0, 3, b.name) == 0) return b.flags;
    }
    return 0;
}
