// SPDX-License-Identifier: MIT
// The writer: the program's instructions and data as a source for halde or vorik.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dis68/names.h"
#include "dis68/program.h"

namespace dis68 {

// One line of the source that assembles to bytes.
struct Item {
    uint16_t address;
    uint16_t length;
    bool     insn;      // written as an instruction (else FCB, FDB or FCC)
    uint32_t line;      // its line in the source, from 1
};

struct Written {
    std::string       text;
    std::vector<Item> items;  // in address order
};

// What the writer is told beyond the program.
struct WriteOptions {
    std::vector<std::string> header;      // comment lines at the top, without the '*'
    std::vector<uint8_t>     raw;         // by address: 1 writes the instruction there as FCB
    bool                     all_raw = false;  // every byte as FCB: the last resort
};

// Writes the source: EQUs first, then every run of the image from an ORG, labels in column 1.
Written write_source(const Program& p, const Names& names, const WriteOptions& options);

// The instruction at address as the writer writes it, without the label ("LDAA #$01").
std::string write_instruction(const Program& p, const Names& names, uint16_t address);

}  // namespace dis68
