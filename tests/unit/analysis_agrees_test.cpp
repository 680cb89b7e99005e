// SPDX-License-Identifier: MIT
// The observer sees what the assembler writes: on every example and golden source, the bytes
// and addresses the analysis records are the object file's, in order, and its diagnostics are
// the assembler's.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/analysis.h"
#include "cpu/cpu_profile.h"
#include "harness.h"

namespace {

using Written = std::vector<std::pair<unsigned, unsigned>>;  // (address, byte) in write order

// The data bytes of the S1 records of an object file.
Written object_bytes(const std::string& object) {
    Written out;
    std::istringstream lines(object);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.size() < 10 || line.compare(0, 2, "S1") != 0) continue;
        const unsigned count = std::stoul(line.substr(2, 2), nullptr, 16);
        unsigned address = std::stoul(line.substr(4, 4), nullptr, 16);
        for (unsigned i = 0; i + 3 < count; ++i, ++address) {
            out.emplace_back(address & 0xFFFF, std::stoul(line.substr(8 + 2 * i, 2), nullptr, 16));
        }
    }
    return out;
}

Written analysis_bytes(const asm68::Analysis& a) {
    Written out;
    for (const auto& line : a.lines) {
        const auto bytes = a.bytes(line);
        for (size_t i = 0; i < bytes.size(); ++i) out.emplace_back((line.location + i) & 0xFFFF, bytes[i]);
    }
    return out;
}

std::vector<std::string> sources() {
    std::vector<std::string> paths;
    std::ifstream list(ASM_TEST_SOURCE_LIST);
    std::string path;
    while (std::getline(list, path)) {
        if (!path.empty()) paths.push_back(path);
    }
    return paths;
}

TEST(AnalysisAgrees, WithTheObjectFileOnEveryExampleAndGoldenSource) {
    const auto paths = sources();
    ASSERT_GT(paths.size(), 10u);
    for (const std::string& path : paths) {
        std::ifstream file(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        for (const CpuProfile* cpu : {&CPU_MC6801, &CPU_MC6800}) {
            SCOPED_TRACE(path + " (" + cpu->program + ")");
            const RunResult run = run_engine(*cpu, text, "");
            const asm68::Analysis a = asm68::analyze_source(text, *cpu);
            ASSERT_FALSE(a.failed) << a.failure;
            EXPECT_EQ(analysis_bytes(a), object_bytes(run.object));
            size_t diagnostics = 0;
            for (const auto& line : a.lines) diagnostics += a.diagnostics(line).size();
            EXPECT_EQ(static_cast<int>(diagnostics), a.error_count);
            EXPECT_EQ(run.status == 3, a.error_count > 0);
        }
    }
}

}  // namespace
