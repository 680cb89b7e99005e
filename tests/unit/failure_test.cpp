// SPDX-License-Identifier: MIT
// Running out of memory ends the run with its own message and status.
#include <gtest/gtest.h>

#include "cpu/cpu_profile.h"
#include "harness.h"

namespace {

TEST(OutOfMemory, EndsTheRunWithItsStatusAndMessage) {
    struct Case {
        const char* what;
        const char* source;
        long        fail;    // the allocation that fails
        int         status;
        const char* errors;  // what reaches standard error
    };
    const Case cases[] = {
        // Allocation 0 is the index, 1 the first node, 2 the second node.
        {"symbol in pass 1", "A NOP\nB NOP\n", 2, 2, ""},
        // No symbols: allocation 0 is the node of the first diagnostic, 1 its text.
        {"diagnostic node", " NOPE\n", 0, 1, "*** Memory overflow for string node\n"},
        {"diagnostic text", " NOPE\n", 1, 1, "*** Memory overflow for string storage\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FaultPlan plan;
        plan.fail_allocation = c.fail;
        const RunResult run = run_engine(CPU_MC6801, c.source, "", plan);
        EXPECT_TRUE(run.stopped);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.errors, c.errors);
        EXPECT_EQ(run.console.find("Total error(s)"), std::string::npos);  // no total: the run ended
    }
}

}  // namespace
