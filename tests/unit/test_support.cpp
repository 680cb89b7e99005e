// SPDX-License-Identifier: MIT
// Runs both passes over a source held in memory, with memory streams for every output.
#include "test_support.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <utility>

#include "core/asm_context.h"
#include "core/line_pass.h"
#include "frontend/options.h"
#include "frontend/run.h"
#include "harness.h"
#include "output/srecord.h"

namespace {

// The stream writes back through the addresses of data and size, so an object must stay where it
// was made and not be copied. Call take exactly once: it closes the stream, which makes the text
// complete, and frees the buffer.
struct MemoryStream {
    char*  data = nullptr;
    size_t size = 0;
    FILE*  file = nullptr;
    MemoryStream() { file = open_memstream(&data, &size); }
    std::string take() {
        fclose(file);
        std::string text(data, size);
        free(data);
        return text;
    }
};

}  // namespace

AsmRun assemble_text(const CpuProfile& cpu, const std::string& source, const std::string& options,
                     long fail_allocation) {
    AsmContext ctx;
    ctx.cpu = &cpu;
    ctx.alloc_countdown = fail_allocation;
    // The options come first, because they decide below which output streams the run gets.
    for (char letter : options) option_set(ctx, letter);
    ctx.source_name = "test.asm";
    ctx.object_name = "test.s19";
    ctx.list_name = "test.lst";
    ctx.source_file = tmpfile();
    fwrite(source.data(), 1, source.size(), ctx.source_file);
    // The source was written through the same stream, so it must go back to the start before the
    // passes read it.
    rewind(ctx.source_file);
    MemoryStream listing, object, console;
    // An output that the options switch off keeps its null file pointer. Its memory stream exists
    // all the same, and take later closes it and yields "".
    if (!ctx.opt_list_only) ctx.object_file = object.file;
    if (!ctx.opt_object_only) ctx.list_file = listing.file;
    ctx.console = console.file;
    object_init(ctx);
    AsmRun run;
    run.status = assemble_files(ctx);
    fclose(ctx.source_file);
    run.listing = listing.take();
    run.object = object.take();
    // The figure for free memory can differ between runs, so it is masked to keep console texts
    // comparable.
    run.console = std::regex_replace(console.take(), std::regex("\t\t\t[0-9]+ bytes free"), "\t\t\t# bytes free");
    release_run(ctx);
    return run;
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

// Expects a digit or an upper-case letter, as the S-record writer produces; other characters are
// not detected.
int hex_nibble(char ch) { return ch <= '9' ? ch - '0' : ch - 'A' + 10; }

// Every data byte of the S1 records, with its address.
std::vector<std::pair<uint16_t, uint8_t>> object_bytes(const std::string& object) {
    std::vector<std::pair<uint16_t, uint8_t>> bytes;
    size_t start = 0;
    while (start < object.size()) {
        size_t end = object.find('\n', start);
        if (end == std::string::npos) end = object.size();
        const std::string record = object.substr(start, end - start);
        start = end + 1;
        // Passes over the S9 record, which carries no data.
        if (record.compare(0, 2, "S1") != 0) continue;
        auto byte_at = [&](size_t i) { return hex_nibble(record[i]) * 16 + hex_nibble(record[i + 1]); };
        // The count covers two address bytes and the checksum besides the data. In
        // S106010086013938 it is 6, so three data bytes follow from index 8, starting at address
        // 0100.
        const int count = byte_at(2) - 3;
        uint16_t address = static_cast<uint16_t>(byte_at(4) * 256 + byte_at(6));
        for (int i = 0; i < count; ++i) {
            bytes.emplace_back(address, static_cast<uint8_t>(byte_at(8 + 2 * i)));
            // Wraps from FFFF to 0000, as the writer does within a record.
            address = static_cast<uint16_t>(address + 1);
        }
    }
    return bytes;
}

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
    // Every line ends in a line feed, so their count is the number of the last line. A prelude
    // without its final line feed would run into the line under test.
    const unsigned number = static_cast<unsigned>(count_lines(source));
    result.listing = listing_line(run.listing, number);
    result.diagnostics = diagnostics_after(run.listing, number);
    // The line's address is in columns 7-10 of its listing text (EQU lines have none).
    unsigned address = 0;
    // sscanf starts at index 6, which is column 7. When no hex number stands there, bytes stays
    // empty.
    if (result.listing.size() > 10 && sscanf(result.listing.c_str() + 6, "%4X", &address) == 1) {
        for (const auto& [where, byte] : object_bytes(run.object)) {
            // Bytes of the prelude are told apart by address alone, so a prelude must not place
            // any at or above the line's own address.
            if (where >= address) result.bytes.push_back(byte);
        }
    }
    return result;
}
