// SPDX-License-Identifier: MIT
// Running out of memory ends the run with its own message and status.
#include <gtest/gtest.h>

#include "cpu/cpu_profile.h"
#include "test_support.h"

namespace {

TEST(OutOfMemory, SymbolTableOverflowInPassOne) {
    // Allocation 0 is the index, 1 the first node, 2 the second node.
    EXPECT_EXIT(assemble_text(CPU_MC6801, "A NOP\nB NOP\n", "", 2), testing::ExitedWithCode(2),
                "");
}

TEST(OutOfMemory, DiagnosticNode) {
    // No symbols: allocation 0 is the node of the first diagnostic.
    EXPECT_EXIT(assemble_text(CPU_MC6801, " NOPE\n", "", 0), testing::ExitedWithCode(1),
                "\\*\\*\\* Memory overflow for string node\n");
}

TEST(OutOfMemory, DiagnosticText) {
    EXPECT_EXIT(assemble_text(CPU_MC6801, " NOPE\n", "", 1), testing::ExitedWithCode(1),
                "\\*\\*\\* Memory overflow for string storage\n");
}

}  // namespace
