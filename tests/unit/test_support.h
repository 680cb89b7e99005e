// SPDX-License-Identifier: MIT
// Runs the assembler on a source text in memory and hands back what it wrote.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CpuProfile;

struct AsmRun {
    std::string listing;  // the list file
    std::string object;   // the object file
    std::string console;  // standard output, the free-memory figure masked as "#"
    int status = -1;      // exit status the run ends with
};

// Assembles source with cpu; options are option letters as at the prompt ("cs", "t").
// fail_allocation >= 0 makes the allocation with that index (counting from 0) fail.
AsmRun assemble_text(const CpuProfile& cpu, const std::string& source, const std::string& options = "",
                     long fail_allocation = -1);

// The listing text of source line number (its first listing line, line feed included), or ""
// when the listing has none.
std::string listing_line(const std::string& listing, unsigned number);

// The diagnostic texts printed below the listing line of source line number, in order
// (continuation lines of data bytes skipped).
std::string diagnostics_after(const std::string& listing, unsigned number);

// Bytes as the listing shows them ("86 00"), so that a failing row reads like the map.
std::string hex(const std::vector<uint8_t>& bytes);

// What one instruction or directive line assembled to.
struct LineResult {
    std::vector<uint8_t> bytes;        // object bytes of the line, in address order
    std::string          diagnostics;  // its diagnostic texts, concatenated in order
    std::string          listing;      // its listing text (first listing line only)
};

// Assembles prelude (lines that define symbols, say; may be empty) followed by line, each
// ending in a line feed, with cpu, and returns what the last line produced. The object bytes
// are read back from the S-records, so the line's bytes are those at and after its address.
LineResult assemble_line(const CpuProfile& cpu, const std::string& line, const std::string& prelude = "");
