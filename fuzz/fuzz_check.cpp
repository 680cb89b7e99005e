// SPDX-License-Identifier: MIT
// Fuzz target of the in-memory analysis and the checker: the first byte picks the processor
// (bit 0), the rest is the source. The analysis must record exactly the bytes the assembler
// writes to its object file, at the same addresses and in the same order, and the same number
// of diagnostics; the checker must run to its end over whatever the analysis recorded.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "check/checker.h"
#include "cpu/cpu_profile.h"
#include "harness.h"

namespace {

using Written = std::vector<std::pair<unsigned, unsigned>>;  // (address, byte) in write order

unsigned hex_at(const std::string& s, size_t at, size_t digits) {
    return static_cast<unsigned>(std::stoul(s.substr(at, digits), nullptr, 16));
}

Written object_bytes(const std::string& object) {
    Written out;
    size_t start = 0;
    while (start < object.size()) {
        size_t end = object.find('\n', start);
        if (end == std::string::npos) end = object.size();
        const std::string line = object.substr(start, end - start);
        start = end + 1;
        if (line.size() < 10 || line.compare(0, 2, "S1") != 0) continue;
        const unsigned count = hex_at(line, 2, 2);
        unsigned address = hex_at(line, 4, 4);
        for (unsigned i = 0; i + 3 < count; ++i, ++address) {
            out.emplace_back(address & 0xFFFF, hex_at(line, 8 + 2 * i, 2));
        }
    }
    return out;
}

[[noreturn]] void fault(const char* what) {
    fprintf(stderr, "analysis and assembler disagree: %s\n", what);
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const CpuProfile& cpu = (data[0] & 1) != 0 ? CPU_MC6800 : CPU_MC6801;
    const std::string source(reinterpret_cast<const char*>(data) + 1, size - 1);
    const asm68::Analysis analysis = asm68::analyze_source(source, cpu);
    if (analysis.failed) fault("the analysis failed");
    const RunResult run = run_engine(cpu, source, "");
    Written recorded;
    int diagnostics = 0;
    for (const asm68::LineFact& line : analysis.lines) {
        const auto bytes = analysis.bytes(line);
        for (size_t i = 0; i < bytes.size(); ++i) recorded.emplace_back((line.location + i) & 0xFFFF, bytes[i]);
        diagnostics += static_cast<int>(analysis.diagnostics(line).size());
    }
    if (recorded != object_bytes(run.object)) fault("bytes");
    if (diagnostics != analysis.error_count || (run.status == 3) != (diagnostics > 0)) fault("diagnostics");
    const asm68::Findings findings = asm68::check_analysis(analysis);
    const uint32_t last = analysis.lines.empty() ? 0 : analysis.lines.back().editor_line;
    for (const asm68::Finding& f : findings) {
        if (f.line < 1 || f.line > last || f.column < 1 || f.end_column <= f.column) fault("a finding's place");
    }
    return 0;
}
