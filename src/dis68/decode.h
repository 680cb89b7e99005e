// SPDX-License-Identifier: MIT
// The decoder: the engine's instruction tables read the other way, one entry per opcode byte.
#pragma once

#include <cstdint>
#include <string>

struct CpuProfile;

namespace dis68 {

// The processors dis68 writes for; 6801 and 6301 share vorik's table.
enum DisCpu : int {
    DIS_CPU_6800 = 0,  // halde
    DIS_CPU_6801,      // vorik, without the HD6301 additions
    DIS_CPU_6301,      // vorik with AIM, OIM, EIM, TIM, XGDX and SLP
};

// How the bytes after an opcode are read.
enum OperandKind : uint8_t {
    OPK_NONE = 0,     // no opcode: the byte is no instruction of this processor
    OPK_INHERENT,     // the opcode alone
    OPK_IMMEDIATE8,   // #byte
    OPK_IMMEDIATE16,  // #word, high byte first
    OPK_DIRECT,       // address $00-$FF
    OPK_INDEXED,      // offset,X
    OPK_EXTENDED,     // 16-bit address
    OPK_RELATIVE,     // branch offset from the next instruction
    OPK_BIT_DIRECT,   // #mask,address (HD6301)
    OPK_BIT_INDEXED,  // #mask,offset,X (HD6301)
};

// What an instruction does to the flow of control.
enum FlowKind : uint8_t {
    FLOWK_NEXT = 0,   // goes on to the next instruction
    FLOWK_BRANCH,     // conditional branch: the target and the next instruction
    FLOWK_GOTO,       // BRA, JMP: the target only
    FLOWK_CALL,       // BSR, JSR: the target, and the next instruction on return
    FLOWK_RETURN,     // RTS, RTI: nothing after it
    FLOWK_NEVER,      // BRN: the next instruction only; the offset names no target
};

// One opcode byte read back.
struct Opcode {
    char        mnemonic[6] = "";   // as written in the source ("LDAA", "PSHX", "ASLD")
    OperandKind operand = OPK_NONE;
    uint8_t     length = 0;         // bytes of the instruction, opcode included
    FlowKind    flow = FLOWK_NEXT;
    bool        has_direct = false; // the mnemonic has a direct form: an extended address
                                    // below $100 would be assembled direct
};

struct DecodeTable {
    Opcode op[256];
    DisCpu cpu = DIS_CPU_6801;
    const CpuProfile* profile = nullptr;  // the engine's processor (halde's or vorik's)
};

// Builds the table of cpu from the engine's rows and the rules of their classes: every form
// the encoder assembles without a diagnostic gets its opcode.
DecodeTable decode_table_build(DisCpu cpu);

// The engine's processor that assembles for cpu.
const CpuProfile& decode_profile(DisCpu cpu);

}  // namespace dis68
