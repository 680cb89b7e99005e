// SPDX-License-Identifier: MIT
// Runs both passes over a source held in memory, with memory streams for every output.
#include "test_support.h"

#include <cctype>
#include <cstdio>
#include <regex>

#include "harness.h"
#include "output/image_read.h"

AsmRun assemble_text(const CpuProfile& cpu, const std::string& source, const std::string& options,
                     long fail_allocation) {
    FaultPlan plan;
    plan.fail_allocation = fail_allocation;
    const RunResult run = run_engine(cpu, source, options, plan);
    AsmRun result;
    result.listing = run.listing;
    result.object = run.object;
    result.console = std::regex_replace(run.console, std::regex("\t\t\t[0-9]+ bytes free"), "\t\t\t# bytes free");
    result.status = run.status;
    return result;
}

std::string listing_line(const std::string& listing, unsigned number) {
    char key[16];
    snprintf(key, sizeof key, "%05u", number);
    // A listing text starts a line with the five digits, then a blank (or the line feed of
    // an empty line).
    for (size_t at = 0; at < listing.size(); at = listing.find('\n', at) + 1) {
        // The character after the digits is checked too, so that a row which merely begins with
        // the same five characters, such as a longer number, does not match.
        if (listing.compare(at, 5, key) == 0 && at + 5 < listing.size() &&
            (listing[at + 5] == ' ' || listing[at + 5] == '\n')) {
            return listing.substr(at, listing.find('\n', at) - at + 1);
        }
        // After the last line feed find returns npos, and npos + 1 is 0: without this break the
        // loop would start again at the top and never end.
        if (listing.find('\n', at) == std::string::npos) break;
    }
    return "";
}

std::string diagnostics_after(const std::string& listing, unsigned number) {
    const std::string line = listing_line(listing, number);
    if (line.empty()) return "";
    // The search text starts with the line number, which leads to the row that listing_line found;
    // the diagnostics begin right after its line feed.
    size_t pos = listing.find(line) + line.size();
    std::string texts;
    while (pos < listing.size()) {
        size_t end = listing.find('\n', pos);
        // A last row without a line feed is taken up to the end of the text.
        if (end == std::string::npos) end = listing.size() - 1;
        const std::string row = listing.substr(pos, end - pos + 1);
        pos = end + 1;
        // The next source line, or the empty line before the total, ends the diagnostics.
        if (row == "\n" || (row.size() > 5 && isdigit(static_cast<unsigned char>(row[0])) &&
                            isdigit(static_cast<unsigned char>(row[4])) && (row[5] == ' ' || row[5] == '\n'))) {
            break;
        }
        if (row.compare(0, 6, "      ") == 0) continue;  // continuation line of data bytes
        texts += row;
    }
    return texts;
}

std::string hex(const std::vector<uint8_t>& bytes) {
    std::string text;
    // Room for a blank, two digits and the NUL. The first byte gets no blank before it.
    char two[4];
    for (uint8_t byte : bytes) {
        snprintf(two, sizeof two, "%s%02X", text.empty() ? "" : " ", byte);
        text += two;
    }
    return text;
}

namespace {

size_t count_lines(const std::string& text) {
    size_t n = 0;
    for (char ch : text) n += ch == '\n';
    return n;
}

}  // namespace

LineResult assemble_line(const CpuProfile& cpu, const std::string& line, const std::string& prelude) {
    const std::string source = prelude + line + "\n";
    const AsmRun run = assemble_text(cpu, source);
    LineResult result;
    const unsigned number = static_cast<unsigned>(count_lines(source));
    result.listing = listing_line(run.listing, number);
    result.diagnostics = diagnostics_after(run.listing, number);
    // The line's address is in columns 7-10 of its listing text (EQU lines have none).
    unsigned address = 0;
    if (result.listing.size() > 10 && sscanf(result.listing.c_str() + 6, "%4X", &address) == 1) {
        for (const auto& [where, byte] : image_bytes(image_read_srecords(run.object))) {
            if (where >= address) result.bytes.push_back(byte);
        }
    }
    return result;
}
