// SPDX-License-Identifier: MIT
// The checks of a run against its source, and the fuzz targets' way into the runner.
#include "harness.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/asm_context.h"
#include "output/image_read.h"

RunResult run_engine(const CpuProfile& cpu, const std::string& source, const std::string& options,
                     const FaultPlan& plan) {
    asm68::Job job;
    job.cpu = &cpu;
    job.source = source;
    job.options = options;
    job.faults = plan;
    return asm68::run_job(job);
}

std::string check_object(const std::string& object, bool finished, Placed* bytes) {
    if (object.empty()) return finished ? "object file has no S9 record" : "";
    const ImageRead image = image_read_srecords(object);
    if (!image.lf_ended) return "object file does not end with a line feed";
    if (!image.ok) return image.error + " in record " + std::to_string(image.error_line);
    if (object.find_first_not_of("S0123456789ABCDEF\n") != std::string::npos || object[0] == '\n' ||
        object.find("\n\n") != std::string::npos) {
        return "object file holds more than upper-case S-records";
    }
    for (const ImageRecord& record : image.records) {
        if (record.type != '1') return "record " + std::to_string(record.line) + " is no S1 record";
        if (record.data.empty() || record.data.size() > 32) {
            return "record " + std::to_string(record.line) + " holds no data or more than 32 bytes";
        }
    }
    if (image.ended && image.end_record != "S9030000FC") return "unexpected end record " + image.end_record;
    if (finished && !image.ended) return "object file has no S9 record";
    if (bytes != nullptr) *bytes = image_bytes(image);
    return "";
}

std::vector<std::string> source_lines(const std::string& source) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;  // the last byte taken was not a line feed
    for (unsigned char byte : source) {
        if (byte == 0x1A) break;
        if (byte == '\r' || byte == '\0') continue;
        line.push_back(static_cast<char>(byte));
        open = byte != '\n';
        if (byte == '\n' || line.size() == SOURCE_LINE_MAX) {
            lines.push_back(line);
            line.clear();
        }
    }
    // The reader gives an unfinished last line its line feed; after a cut at 127 characters
    // that line feed is a line of its own.
    if (open) lines.push_back(line + "\n");
    return lines;
}

namespace {

// The value of the count hex digits at text[at] (upper case), or -1.
long hex_at(const std::string& text, size_t at, size_t count) {
    if (at + count > text.size()) return -1;
    long value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char ch = text[at + i];
        const int digit = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

// Bytes a listing line or continuation line shows at its hex columns, from at (column 11 of a
// listing line, column 11 of a continuation line too), appended with their addresses.
void shown_bytes(const std::string& row, unsigned address, Placed& shown) {
    for (size_t at = 11; at + 2 < row.size() && at < 20; at += 3) {
        const long byte = hex_at(row, at, 2);
        if (byte < 0 || row[at + 2] != ' ') break;
        shown.emplace_back(static_cast<uint16_t>(address), static_cast<uint8_t>(byte));
        address = (address + 1) & 0xFFFF;
    }
}

bool has(const std::string& options, char letter) {
    return options.find(letter) != std::string::npos ||
           options.find(static_cast<char>(letter - 'a' + 'A')) != std::string::npos;
}

}  // namespace

std::string check_run(const std::string& source, const std::string& options, const RunResult& run) {
    const bool console_list = has(options, 'c');
    const bool no_list_file = console_list || has(options, 'o');
    const bool no_object = has(options, 'l');
    const bool truncate = has(options, 't');

    // The total and the status.
    const size_t total_at = run.console.rfind("\nTotal error(s) = ");
    if (total_at == std::string::npos) return "no total on the console";
    const long total = strtol(run.console.c_str() + total_at + 18, nullptr, 10);
    if (run.status != (total == 0 ? 0 : 3)) {
        return "status " + std::to_string(run.status) + " with a total of " + std::to_string(total);
    }
    if (!run.errors.empty()) return "standard error: " + run.errors;
    if (!console_list) {
        // Without a console listing, every diagnostic is one console row "NNNNN  text"; the
        // symbol list, where it goes to the console, comes after them.
        size_t end = run.console.find("\nSymbols:\n");
        if (end == std::string::npos) end = total_at;
        long rows = 0;
        for (size_t at = 0; at < end; at = run.console.find('\n', at) + 1) {
            rows += at + 7 <= end && strspn(run.console.c_str() + at, "0123456789") == 5 &&
                    run.console.compare(at + 5, 2, "  ") == 0;
            if (run.console.find('\n', at) == std::string::npos) break;
        }
        if (rows != total) {
            return std::to_string(rows) + " diagnostics on the console, total " + std::to_string(total);
        }
    }

    Placed object;
    if (no_object) {
        if (!run.object.empty()) return "object written with option l";
    } else {
        const std::string fault = check_object(run.object, true, &object);
        if (!fault.empty()) return fault;
    }
    if (!no_list_file && !run.console.empty() && console_list) return "list file and console listing";
    const std::string& listing = console_list ? run.console : run.listing;
    if (!console_list && no_list_file) return "";  // no listing to compare with

    // Walk the listing: listing line n starts a row with its five-digit number; the rows
    // between are diagnostics and continuation lines of data bytes.
    const std::vector<std::string> lines = source_lines(source);
    Placed shown;
    size_t next = 0;        // index of the source line whose listing line comes next
    bool complete = true;   // every listing line was read
    bool after_line = false;
    // With option t a row of exactly 79 columns after a line cut at 127 characters is either
    // the cut listing text or a shorter one with the next text joined to it; it is taken as
    // cut until a row contradicts that, and then the bytes up to it are all that is compared.
    bool maybe_joined = false;
    size_t settled = 0;     // bytes shown up to that row
    for (size_t at = 0; at < listing.size();) {
        size_t end = listing.find('\n', at);
        if (end == std::string::npos) end = listing.size();
        const std::string row = listing.substr(at, end - at);
        at = end + 1;
        // After the last line's diagnostics and continuation lines, the empty row before the
        // symbol list or the total ends the listing.
        if (next == lines.size() && row.empty()) break;
        char key[8];
        snprintf(key, sizeof key, "%05u", static_cast<unsigned>((next + 1) & 0xFFFF));
        if (row.compare(0, 5, key) == 0 && (row.size() == 5 || row[5] == ' ')) {
            const long address = row.size() > 10 && row[10] == ' ' ? hex_at(row, 6, 4) : -1;
            if (address >= 0) shown_bytes(row, static_cast<unsigned>(address), shown);
            after_line = true;
            maybe_joined = false;
            const std::string& text = lines[next++];
            // A source line cut at 127 characters lists without a line feed, so the next text
            // joins its row, unless option t cut the row and ended it.
            if (text.back() != '\n') {
                if (!truncate || row.size() != 79) {
                    complete = false;
                    break;
                }
                maybe_joined = true;
                settled = shown.size();
            }
            if (truncate && row.size() > 79) return "listing line longer than 79 columns: " + row;
            continue;
        }
        if (truncate && row.size() > 79) return "row longer than 79 columns with option t: " + row;
        if (row.compare(0, 6, "      ") == 0 && after_line) {
            const long address = hex_at(row, 6, 4);
            if (address < 0 || row.size() < 11 || row[10] != ' ') return "bad continuation line: " + row;
            shown_bytes(row, static_cast<unsigned>(address), shown);
            continue;
        }
        if (next < lines.size() && !row.empty() && row[0] >= '0' && row[0] <= '9') {
            if (maybe_joined) break;
            return std::string("listing line ") + key + " missing, found: " + row;
        }
    }
    if (next != lines.size() && maybe_joined) {
        shown.resize(settled);
        complete = false;
    }
    if (complete && next != lines.size()) return "listing ends before source line " + std::to_string(next + 1);
    if (no_object) return "";
    if (complete ? shown != object
                 : (shown.size() > object.size() || !std::equal(shown.begin(), shown.end(), object.begin()))) {
        for (size_t i = 0; i < shown.size() && i < object.size(); ++i) {
            if (shown[i] != object[i]) {
                char text[96];
                snprintf(text, sizeof text, "byte %zu: listing %04X:%02X, object %04X:%02X", i,
                         shown[i].first, shown[i].second, object[i].first, object[i].second);
                return text;
            }
        }
        return "listing shows " + std::to_string(shown.size()) + " bytes, object holds " +
               std::to_string(object.size());
    }
    return "";
}
