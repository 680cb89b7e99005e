// SPDX-License-Identifier: MIT
// A symbol table of more than half a million names, looked up both ways: every operand must
// still find its own label, whatever the table does to be fast at that size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cpu/cpu_profile.h"
#include "harness.h"
#include "output/image_read.h"

namespace {

TEST(LargeSymbolTable, EveryOperandFindsItsLabel) {
    // Line k defines Lk at 3k (modulo 65536) and loads the address of a label before or after
    // it: the next one for even k, the one 1000 lines back for odd k.
    const int count = 600000;
    std::string source;
    source.reserve(static_cast<size_t>(count) * 20);
    std::vector<int> target(count);
    for (int k = 0; k < count; ++k) {
        target[k] = k % 2 == 0 ? (k + 1) % count : (k >= 1000 ? k - 1000 : k);
        source += "L" + std::to_string(k) + " LDX #L" + std::to_string(target[k]) + "\n";
    }
    const RunResult run = run_engine(CPU_MC6801, source, "o");
    ASSERT_EQ(run.status, 0) << run.console.substr(0, 400);
    std::vector<int> bytes;
    for (const auto& placed : image_bytes(image_read_srecords(run.object))) bytes.push_back(placed.second);
    ASSERT_EQ(bytes.size(), static_cast<size_t>(count) * 3);
    for (int k = 0; k < count; ++k) {
        const int value = (3 * target[k]) & 0xFFFF;
        ASSERT_EQ(bytes[3 * k], 0xCE) << "line " << k + 1;
        ASSERT_EQ(bytes[3 * k + 1] * 256 + bytes[3 * k + 2], value) << "line " << k + 1;
    }
}

}  // namespace
