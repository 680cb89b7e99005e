// SPDX-License-Identifier: MIT
// One disassembly from the image to the checked source: the phases in their order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dis68/decode.h"
#include "dis68/image.h"
#include "dis68/info.h"
#include "dis68/names.h"
#include "dis68/program.h"
#include "dis68/write.h"

namespace dis68 {

struct DisJob {
    DisCpu cpu = DIS_CPU_6801;
    std::vector<uint16_t> entries;   // --entry
    const Info* info = nullptr;      // --info, or nullptr
    std::string image_name;          // for the header of the source
    bool guess = true;               // find code beyond the flow (tables, guessed entries)
};

struct DisOutcome {
    bool        same = false;        // the source assembles to the image exactly
    std::string source;
    std::string fault;               // why not, when not
    std::unique_ptr<DecodeTable> table;
    std::unique_ptr<Program> program;
    Names       names;
    Written     written;
    uint32_t    insn_bytes = 0;      // bytes written as instructions
    uint32_t    fallbacks = 0;       // instructions found but written as FCB
    bool        all_raw = false;     // the last resort was needed: every byte as FCB
};

// Traces, names and writes image for job, then assembles the source and compares; an
// instruction that does not come back the same is written as FCB and the check repeated.
DisOutcome dis_run(const Image& image, const DisJob& job);

// The report of a run: what was found, the guessed entries and the unresolved indexed jumps.
std::string dis_report(const DisOutcome& outcome, const Image& image);

}  // namespace dis68
