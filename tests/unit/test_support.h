// Runs the assembler on a source text in memory and hands back what it wrote.
#pragma once

#include <string>

struct CpuProfile;

struct AsmRun {
    std::string listing;  // the list file
    std::string object;   // the object file
    std::string console;  // standard output, the free-memory figure masked as "#"
    int status = -1;      // exit status the run ends with
};

// Assembles source with cpu; options are option letters as at the prompt ("cs", "t").
AsmRun assemble_text(const CpuProfile& cpu, const std::string& source, const std::string& options = "");

// The listing of one source line in context: the listing text of the last line of source and
// the diagnostics below it (continuation lines included), without the total.
std::string listing_of_last_line(const std::string& listing);
