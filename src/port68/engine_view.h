// SPDX-License-Identifier: MIT
// What the engine makes of a converted source: per line its location and diagnostics, and
// the value of every symbol, from the analysis. The one place where port68 runs the engine.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct CpuProfile;

// One line of the converted source as the engine read it.
struct EngineLine {
    long address = -1;                     // location at the line's start, -1 when not shown
    std::vector<std::string> diagnostics;  // in the order raised
};

// A whole run of the engine over a converted source.
struct EngineView {
    std::vector<EngineLine> lines;                        // one per line of the source, in order
    std::unordered_map<std::string, int64_t> symbols;     // upper-case name -> value
    int status = -1;                                      // the exit status the run ended with
};

// Assembles source (lines ending in line feeds, none longer than the reader's line) with cpu,
// both passes, with its outputs in memory.
EngineView engine_assemble(const CpuProfile& cpu, const std::string& source);
