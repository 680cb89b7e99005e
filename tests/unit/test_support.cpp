// Runs both passes over a source held in memory, with memory streams for every output.
#include "test_support.h"

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <utility>

#include "core/asm_context.h"
#include "core/line_pass.h"
#include "frontend/options.h"
#include "frontend/run.h"
#include "output/srecord.h"

namespace {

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

void release_symbols(AsmContext& ctx) {
    for (SymbolNode* node = ctx.symbol_head; node != nullptr;) {
        SymbolNode* next = node->next;
        free(node);
        node = next;
    }
    free(ctx.symbol_index.slots);
}

}  // namespace

AsmRun assemble_text(const CpuProfile& cpu, const std::string& source, const std::string& options,
                     long fail_allocation) {
    AsmContext ctx;
    ctx.cpu = &cpu;
    ctx.alloc_countdown = fail_allocation;
    for (char letter : options) option_set(ctx, letter);
    ctx.source_name = "test.asm";
    ctx.object_name = "test.s19";
    ctx.list_name = "test.lst";
    ctx.source_file = tmpfile();
    fwrite(source.data(), 1, source.size(), ctx.source_file);
    rewind(ctx.source_file);
    MemoryStream listing, object, console;
    if (!ctx.opt_list_only) ctx.object_file = object.file;
    if (!ctx.opt_object_only) ctx.list_file = listing.file;
    ctx.console = console.file;
    object_init(ctx);
    AsmRun run;
    run.status = assemble_files(ctx);
    fclose(ctx.source_file);
    run.listing = listing.take();
    run.object = object.take();
    run.console = std::regex_replace(console.take(), std::regex("\t\t\t[0-9]+ bytes free"), "\t\t\t# bytes free");
    release_symbols(ctx);
    return run;
}

std::string listing_of_last_line(const std::string& listing) {
    std::string body = listing.substr(0, listing.rfind("\nTotal error(s)"));
    // Drop the empty line that precedes the total, then find the start of the last source line:
    // the last line that begins with five digits.
    if (!body.empty() && body.back() == '\n') body.pop_back();
    size_t pos = body.size();
    while (pos > 0) {
        const size_t start = body.rfind('\n', pos - 1);
        const size_t begin = start == std::string::npos ? 0 : start + 1;
        if (body.size() - begin >= 5 && std::isdigit(static_cast<unsigned char>(body[begin])) &&
            std::isdigit(static_cast<unsigned char>(body[begin + 4]))) {
            return body.substr(begin) + "\n";
        }
        if (start == std::string::npos) break;
        pos = start;
    }
    return body;
}

namespace {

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
        if (record.compare(0, 2, "S1") != 0) continue;
        auto byte_at = [&](size_t i) { return hex_nibble(record[i]) * 16 + hex_nibble(record[i + 1]); };
        const int count = byte_at(2) - 3;
        uint16_t address = static_cast<uint16_t>(byte_at(4) * 256 + byte_at(6));
        for (int i = 0; i < count; ++i) {
            bytes.emplace_back(address, static_cast<uint8_t>(byte_at(8 + 2 * i)));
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
    // The last line's listing text starts with its line number.
    const size_t line_no = count_lines(source);
    char number[16];
    snprintf(number, sizeof number, "%05zu ", line_no);
    const size_t at = run.listing.find(std::string("\n") + number);
    const size_t begin = (line_no == 1) ? 0 : (at == std::string::npos ? std::string::npos : at + 1);
    if (begin == std::string::npos) return result;
    const size_t total = run.listing.rfind("\nTotal error(s)");
    std::string tail = run.listing.substr(begin, total == std::string::npos ? std::string::npos : total - begin);
    const size_t first_end = tail.find('\n');
    result.listing = tail.substr(0, first_end + 1);
    // Diagnostics: the lines after the listing line that are neither continuation lines nor
    // the empty line before the total.
    size_t pos = first_end + 1;
    while (pos < tail.size()) {
        size_t end = tail.find('\n', pos);
        if (end == std::string::npos) end = tail.size() - 1;
        const std::string row = tail.substr(pos, end - pos + 1);
        pos = end + 1;
        if (row == "\n" || row.compare(0, 6, "      ") == 0) continue;
        result.diagnostics += row;
    }
    // The line's address is in columns 7-10 of its listing text (EQU lines have none).
    unsigned address = 0;
    if (result.listing.size() > 10 && sscanf(result.listing.c_str() + 6, "%4X", &address) == 1) {
        for (const auto& [where, byte] : object_bytes(run.object)) {
            if (where >= address) result.bytes.push_back(byte);
        }
    }
    return result;
}
