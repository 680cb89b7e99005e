// SPDX-License-Identifier: MIT
// The writer's lines: the state of one writing and the pieces that put fields, comments, labels
// and data lines into it. Shared by the instruction writer and the data writer.
#pragma once

#include <cstdint>
#include <string>

#include "dis68/write.h"

namespace dis68 {

// The state of one writing: the text so far and its line count.
struct Out {
    const Program& p;
    const Names& names;
    const WriteOptions& options;
    Written written;
    uint32_t line = 0;  // lines written so far
};

std::string hex2(unsigned v);  // "$1F"
std::string hex4(unsigned v);  // "$E01F"

// One line, cut to the length the assemblers read, trailing blanks dropped.
void put_line(Out& out, const std::string& text);

// label, mnemonic, operand and comment in the columns the listing uses.
void put_fields(Out& out, const std::string& label, const std::string& mnemonic, const std::string& operand,
                const std::string& comment = "");

void put_comment(Out& out, const std::string& text);  // a '*' line

// The label of address, or nullptr.
const std::string* label_at(const Names& names, uint16_t address);

// The bytes from..from+count as an FCB operand ("$01,$02").
std::string bytes_text(const Image& im, uint32_t from, uint32_t count);

// Records the line about to be written as the item of address..address+length.
void add_item(Out& out, uint32_t address, uint32_t length, bool insn);

// The label part of the line at address, after writing its comment lines (the info file's,
// and the cross references of the label).
std::string line_label(Out& out, uint32_t address);

// True when a line must start at address: a label, a comment, a vector, or an instruction.
bool line_starts(const Out& out, uint32_t address);

// Writes the data bytes from..end (no line start inside but at from) as FCC, FDB and FCB.
void put_data(Out& out, uint32_t from, uint32_t end);

}  // namespace dis68
