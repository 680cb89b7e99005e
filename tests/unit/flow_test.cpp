// SPDX-License-Identifier: MIT
// The control-flow view: nodes and their successors, entries, what each byte is, flags.
#include <gtest/gtest.h>

#include "analysis/flow.h"
#include "cpu/cpu_profile.h"

namespace {

using namespace asm68;

// A main loop that calls a subroutine, a branch over a store, a message, a handler reached
// only from its vector, and the vectors.
const char* const PROGRAM =
    "        ORG     $80\n"
    "VAR     RMB     2\n"
    "        ORG     $F000\n"
    "START   LDS     #$FF\n"      // node 0
    "LOOP    JSR     SUB\n"       // 1: call, returns to 2
    "        BEQ     SKIP\n"      // 2: branch to 4 or on to 3
    "        STAA    VAR\n"       // 3
    "SKIP    BRA     LOOP\n"      // 4: jump only
    "SUB     DECA\n"              // 5
    "        RTS\n"               // 6
    "MSG     FCC     /HI/\n"
    "IRQ     RTI\n"               // 7
    "        JMP     0,X\n"       // 8: never reached
    "        ORG     $FFF8\n"
    "        FDB     IRQ\n"
    "        ORG     $FFFE\n"
    "        FDB     START\n";

TEST(Flow, NodesSuccessorsAndEntries) {
    const Analysis analysis = analyze_source(PROGRAM, CPU_MC6801);
    const Flow flow = flow_build(analysis);
    ASSERT_EQ(flow.nodes.size(), 9u);
    const auto& n = flow.nodes;
    EXPECT_EQ(n[0].address, 0xF000);
    EXPECT_EQ(n[1].kind, FLOW_CALL);
    EXPECT_EQ(n[1].target, 5);
    EXPECT_EQ(n[1].next, 2);
    EXPECT_EQ(n[2].kind, FLOW_BRANCH);
    EXPECT_EQ(n[2].target, 4);
    EXPECT_EQ(n[2].next, 3);
    EXPECT_EQ(n[4].kind, FLOW_JUMP);
    EXPECT_EQ(n[4].target, 1);
    EXPECT_EQ(n[4].next, -1);
    EXPECT_EQ(n[6].kind, FLOW_RETURN);
    EXPECT_EQ(n[6].next, -1);
    EXPECT_EQ(n[7].kind, FLOW_INTERRUPT_RETURN);
    EXPECT_EQ(n[8].kind, FLOW_INDIRECT);
    EXPECT_EQ(n[8].target_address, -1);
    // The call's return is no fall-through: the flags after it come from the subroutine.
    EXPECT_EQ(flow.fall_from[2], -1);
    EXPECT_EQ(flow.fall_from[3], 2);
    // Entries: the vectors (IRQ, reset), then nothing else, for the first line is reached.
    ASSERT_EQ(flow.vectors.size(), 2u);
    EXPECT_EQ(flow.vectors[0].address, 0xFFF8);
    EXPECT_EQ(flow.vectors[0].target, n[7].address);
    EXPECT_EQ(flow.entries, (std::vector<int32_t>{7, 0}));
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(n[static_cast<size_t>(i)].reached) << i;
    EXPECT_FALSE(n[8].reached);
    // Bytes: code, its operands, the message, the RMB, and what the program leaves alone.
    EXPECT_EQ(flow.memory[0xF000], BYTE_CODE);
    EXPECT_EQ(flow.memory[0xF001], BYTE_CODE_REST);
    EXPECT_EQ(flow.memory[n[6].address + 1u], BYTE_DATA);
    EXPECT_EQ(flow.memory[0x80], BYTE_RESERVED);
    EXPECT_EQ(flow.memory[0x82], BYTE_NONE);
    EXPECT_EQ(flow.memory[0xFFFE], BYTE_DATA);
    // Flags per node: DECA sets N, Z and V; the call and the branch none.
    EXPECT_EQ(n[5].flags.result, FLAG_N | FLAG_Z | FLAG_V);
    EXPECT_EQ(n[1].flags.result | n[2].flags.result, 0);
    // The flags a branch tests: BEQ goes by Z; BRA, a jump, by none.
    EXPECT_EQ(n[2].tested, FLAG_Z);
    EXPECT_EQ(n[4].tested, 0);
    // The first caller of each routine, and where S is loaded anew.
    EXPECT_EQ(flow.caller[5], 1);
    EXPECT_EQ(flow.caller[0], -1);
    EXPECT_EQ(flow.stack_loads, (std::vector<int32_t>{0}));
}

TEST(Flow, LabelsNothingReachesAreEntries) {
    // Without vectors: the first instruction, then the labelled line after the JMP.
    const Analysis analysis = analyze_source(" JMP 0,X\nHERE NOP\n NOP\n", CPU_MC6800);
    const Flow flow = flow_build(analysis);
    ASSERT_EQ(flow.nodes.size(), 3u);
    EXPECT_EQ(flow.entries, (std::vector<int32_t>{0, 1}));
    EXPECT_TRUE(flow.nodes[2].reached);
    EXPECT_EQ(flow_vector_base(CPU_MC6800), 0xFFF8);
    EXPECT_EQ(flow_vector_base(CPU_MC6801), 0xFFF0);
}

}  // namespace
