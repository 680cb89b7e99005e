// SPDX-License-Identifier: MIT
// Fuzz target of the engine: the first byte picks the processor (bit 0) and the options c, o,
// l, s, t (bits 1 to 5); the rest is the source. Beside not crashing, every run must keep the
// promises check_run tests.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "cpu/cpu_profile.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const CpuProfile& cpu = (data[0] & 1) != 0 ? CPU_MC6800 : CPU_MC6801;
    std::string options;
    for (int bit = 0; bit < 5; ++bit) {
        if ((data[0] & (2 << bit)) != 0) options += "colst"[bit];
    }
    const std::string source(reinterpret_cast<const char*>(data) + 1, size - 1);
    const RunResult run = run_engine(cpu, source, options);
    const std::string fault = check_run(source, options, run);
    if (!fault.empty()) {
        fprintf(stderr, "%s with options \"%s\": %s\n", cpu.banner, options.c_str(), fault.c_str());
        abort();
    }
    return 0;
}
