// SPDX-License-Identifier: MIT
// The control flow of an assembled program: its instructions as nodes with their successors,
// the entries, which bytes are code, data or reserved, and the flags each node sets.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis.h"
#include "cpu/flags.h"

namespace asm68 {

// How control leaves a node.
enum FlowKind : uint8_t {
    FLOW_NEXT,      // on to the next instruction
    FLOW_BRANCH,    // a conditional branch: the target or the next instruction
    FLOW_JUMP,      // BRA or JMP to a known address: the target only
    FLOW_CALL,      // JSR or BSR to a known address: the target, then back to the next one
    FLOW_INDIRECT,  // JMP through X: where to is not known
    FLOW_CALL_INDIRECT,  // JSR through X: somewhere, then back to the next instruction
    FLOW_RETURN,    // RTS
    FLOW_INTERRUPT_RETURN,  // RTI
};

// What the program puts at an address.
enum ByteKind : uint8_t {
    BYTE_NONE,       // nothing of this program
    BYTE_CODE,       // the first byte of an instruction
    BYTE_CODE_REST,  // a later byte of an instruction
    BYTE_DATA,       // written by FCB, FDB or FCC
    BYTE_RESERVED,   // reserved by RMB and written by no line
};

struct FlowNode {
    uint32_t   line;            // index in Analysis::lines
    uint16_t   address;         // of its first byte
    uint8_t    size;            // bytes
    FlowKind   kind;
    int32_t    next;            // node run after it (fall-through, or the return of a call); -1 none
    int32_t    target;          // node a branch, jump or call goes to; -1 none or no node there
    int32_t    target_address;  // -1 when there is no target or it is not known
    FlagEffect flags;           // what it does to the condition codes
    uint8_t    tested;          // FLOW_BRANCH: the flags it tests (flags_tested); else 0
    bool       reached;         // reached from an entry
    Piece      name;            // the mnemonic in upper case without blanks, "LDAB" for "LDA B" (Flow::names)
};

// An interrupt or reset vector the program writes.
struct FlowVector {
    uint16_t address;  // of the vector ($FFFE: reset)
    uint16_t target;   // the address it holds
    uint32_t line;     // index in Analysis::lines of the line that wrote it
};

struct Flow {
    std::vector<FlowNode> nodes;          // by line order
    std::vector<int32_t> entries;         // nodes tracing starts from
    std::vector<FlowVector> vectors;      // the vectors written, by address
    std::vector<uint8_t> memory;          // ByteKind of every address (65536)
    std::vector<int32_t> writer;          // line that wrote or reserved each address last, -1
    std::vector<int32_t> node_at;         // node whose first byte is at each address, -1
    std::vector<int32_t> fall_from;       // by node: the node that runs on into it, -1
    std::vector<int32_t> caller;          // by node: the first node (in line order) whose JSR or BSR calls it, -1
    std::vector<int32_t> stack_loads;     // the nodes that give S a new value (LDS, TXS), in order
    std::string names;                    // the nodes' mnemonics, each written once for every node and rule that asks
};

// The mnemonic of node in upper case without blanks: what the rules compare ("PSHX", "LDAB").
inline std::string_view flow_name(const Flow& flow, const FlowNode& node) {
    return std::string_view(flow.names.data() + node.name.at, node.name.size);
}

// The flow of the program of analysis. The entries are the vectors, the first instruction,
// and then every labelled instruction that nothing else reaches.
Flow flow_build(const Analysis& analysis);

// The first address of the vectors of cpu ($FFF0 for the MC6801, $FFF8 for the MC6800).
uint16_t flow_vector_base(const CpuProfile& cpu);

}  // namespace asm68
