// SPDX-License-Identifier: MIT
// The info file: what the user knows about an image (entries, code and data ranges, names,
// comments), read before the trace and written back from what a run found.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dis68/decode.h"
#include "dis68/names.h"
#include "dis68/program.h"

namespace dis68 {

enum InfoKind : uint8_t {
    INFO_CPU = 0,  // cpu 6800|6801|6301
    INFO_ENTRY,    // entry ADDR [NAME]
    INFO_RANGE,    // code|bytes|words|text FROM[-TO]
    INFO_LABEL,    // label ADDR NAME (outside the image: an EQU)
    INFO_COMMENT,  // comment ADDR TEXT
};

struct InfoLine {
    InfoKind    kind;
    uint16_t    from = 0, to = 0;     // the address, or the range's first and last address
    DataType    type = DT_NONE;       // of a range
    std::string text;                 // a name or a comment
    DisCpu      cpu = DIS_CPU_6801;
};

struct Info {
    std::vector<InfoLine> lines;
    bool has_cpu = false;
    DisCpu cpu = DIS_CPU_6801;
};

// ADDR as the info file and the command line write it: $hex, 0xhex or decimal, at most $FFFF.
bool address_number(const std::string& text, uint16_t& value);

// Reads an info file; on a bad line returns false with its number (from 1) and what is wrong.
bool info_read(std::string_view text, Info& info, uint32_t& error_line, std::string& error);

// Enters the info file's ranges, names and comments into p (before the trace).
void info_apply(const Info& info, Program& p);

// The entries of the info file and its code ranges traced; code ranges are then swept so that
// every byte in them is code.
void info_trace(const Info& info, Program& p);

// An info file of what the run found: the entries given and guessed, the code and data ranges,
// every name and the info file's comments, so that a run from it writes the same source.
std::string info_write(const Program& p, const Names& names, const std::string& image_name);

}  // namespace dis68
