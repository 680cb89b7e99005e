// SPDX-License-Identifier: MIT
// In-process runs of the engine and of the whole program, with faults on request.
#include "harness.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/asm_context.h"
#include "core/exit_status.h"
#include "core/line_pass.h"
#include "core/symbols.h"
#include "cpu/cpu_profile.h"
#include "frontend/options.h"
#include "frontend/run.h"
#include "output/srecord.h"

namespace {

// Thrown by the exit hook: carries the status back to the harness.
struct RunEnded {
    int status;
};

[[noreturn]] void end_run(int status) { throw RunEnded{status}; }

// An output stream that keeps what it is given and fails every write from byte fail_at on.
struct Sink {
    std::string data;
    long fail_at = -1;
    FILE* file = nullptr;
};

ssize_t sink_write(void* cookie, const char* buffer, size_t size) {
    auto* sink = static_cast<Sink*>(cookie);
    size_t take = size;
    if (sink->fail_at >= 0) {
        const size_t room = sink->data.size() < static_cast<size_t>(sink->fail_at)
                                ? static_cast<size_t>(sink->fail_at) - sink->data.size()
                                : 0;
        if (room == 0) return -1;
        if (take > room) take = room;  // a short write: the stream records an error
    }
    sink->data.append(buffer, take);
    return static_cast<ssize_t>(take);
}

void sink_open(Sink& sink, long fail_at, bool unbuffered) {
    sink.fail_at = fail_at;
    cookie_io_functions_t io = {nullptr, sink_write, nullptr, nullptr};
    sink.file = fopencookie(&sink, "w", io);
    if (sink.file == nullptr) abort();
    if (unbuffered) setvbuf(sink.file, nullptr, _IONBF, 0);
}

// Closes the stream unless the run took it and closed it (asm_exit closes the output files).
void sink_close(Sink& sink, bool taken, FILE* left_in_context) {
    if (!taken || left_in_context == sink.file) fclose(sink.file);
    sink.file = nullptr;
}

}  // namespace

void release_run(AsmContext& ctx) { release_assembly(ctx); }

namespace {

// Runs start() with standard error in errors and the exit door leading back here; returns the
// status the run ended with.
template <typename Start>
int run_to_exit(Sink& errors, Start start) {
    sink_open(errors, -1, true);
    FILE* saved = stderr;
    stderr = errors.file;  // the C library lets a program point stderr elsewhere
    asm_exit_hook = end_run;
    int status = -1;
    try {
        start();
    } catch (const RunEnded& ended) {
        status = ended.status;
    }
    asm_exit_hook = nullptr;
    stderr = saved;
    fclose(errors.file);
    errors.file = nullptr;
    return status;
}

}  // namespace

RunResult run_engine(const CpuProfile& cpu, const std::string& source, const std::string& options,
                     const FaultPlan& plan) {
    AsmContext ctx;
    ctx.cpu = &cpu;
    ctx.alloc_countdown = plan.fail_allocation;
    for (char letter : options) option_set(ctx, letter);
    ctx.source_name = "test.asm";
    ctx.object_name = "test.s19";
    ctx.list_name = "test.lst";
    std::string text = source;  // fmemopen reads from a buffer of its own
    ctx.source_file = fmemopen(text.empty() ? nullptr : &text[0], text.size(), "r");
    if (ctx.source_file == nullptr) abort();

    Sink object, listing, console, errors;
    sink_open(object, plan.object_fail_at, plan.unbuffered);
    sink_open(listing, plan.list_fail_at, plan.unbuffered);
    sink_open(console, plan.console_fail_at, plan.unbuffered);
    const bool object_taken = !ctx.opt_list_only;
    const bool list_taken = !ctx.opt_object_only;
    if (object_taken) ctx.object_file = object.file;
    if (list_taken) ctx.list_file = listing.file;
    ctx.console = console.file;

    RunResult run;
    run.status = run_to_exit(errors, [&] {
        object_init(ctx);
        asm_exit(ctx, static_cast<ExitStatus>(assemble_files(ctx)));
    });
    sink_close(object, object_taken, ctx.object_file);
    sink_close(listing, list_taken, ctx.list_file);
    sink_close(console, false, nullptr);
    fclose(ctx.source_file);
    run.allocations = ctx.alloc_count;
    release_run(ctx);
    run.object = std::move(object.data);
    run.listing = std::move(listing.data);
    run.console = std::move(console.data);
    run.errors = std::move(errors.data);
    return run;
}

RunResult run_program_args(const CpuProfile& cpu, const std::vector<std::string>& args,
                           const std::string& input, const FaultPlan& plan) {
    std::vector<std::string> words;
    words.push_back(&cpu == &CPU_MC6800 ? "halde" : "vorik");
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(&word[0]);
    argv.push_back(nullptr);

    AsmContext ctx;
    ctx.alloc_countdown = plan.fail_allocation;
    std::string answers = input;
    ctx.input = fmemopen(answers.empty() ? nullptr : &answers[0], answers.size(), "r");
    if (ctx.input == nullptr) abort();
    Sink console, errors;
    sink_open(console, plan.console_fail_at, plan.unbuffered);
    ctx.console = console.file;

    RunResult run;
    run.status = run_to_exit(errors, [&] {
        run_with(ctx, cpu, static_cast<int>(words.size()), argv.data());
    });
    sink_close(console, false, nullptr);
    fclose(ctx.input);
    if (ctx.source_file != nullptr) fclose(ctx.source_file);
    // A stopped run leaves its output files to asm_exit; the closed ones are null by now.
    if (ctx.object_file != nullptr) fclose(ctx.object_file);
    if (ctx.list_file != nullptr) fclose(ctx.list_file);
    run.allocations = ctx.alloc_count;
    release_run(ctx);
    run.console = std::move(console.data);
    run.errors = std::move(errors.data);
    return run;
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

int hex_digit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// The value of the count hex digits at text[at], or -1.
long hex_at(const std::string& text, size_t at, size_t count) {
    if (at + count > text.size()) return -1;
    long value = 0;
    for (size_t i = 0; i < count; ++i) {
        const int digit = hex_digit(text[at + i]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

using Placed = std::vector<std::pair<unsigned, unsigned>>;  // (address, byte) in output order

// Checks every record of an object file; fills bytes with the data of its S1 records.
std::string check_records(const std::string& object, bool finished, Placed& bytes) {
    size_t start = 0;
    bool ended = false;
    while (start < object.size()) {
        size_t end = object.find('\n', start);
        if (end == std::string::npos) return "object file does not end with a line feed";
        const std::string record = object.substr(start, end - start);
        start = end + 1;
        if (ended) return "a record follows the S9 record";
        if (record == "S9030000FC") {
            ended = true;
            continue;
        }
        if (record.compare(0, 2, "S1") != 0 || record.size() % 2 != 0 || record.size() < 10) {
            return "bad record " + record;
        }
        const long length = hex_at(record, 2, 2);
        if (length < 0 || static_cast<size_t>(length) * 2 + 4 != record.size()) {
            return "record length does not match: " + record;
        }
        if (length - 3 > 32 || length - 3 < 1) return "record holds no data or more than 32 bytes: " + record;
        unsigned sum = 0;
        for (size_t i = 2; i + 2 < record.size(); i += 2) {
            const long byte = hex_at(record, i, 2);
            if (byte < 0) return "bad hex digit in " + record;
            sum += static_cast<unsigned>(byte);
        }
        if (hex_at(record, record.size() - 2, 2) != static_cast<long>((~sum) & 0xFF)) {
            return "bad checksum: " + record;
        }
        unsigned address = static_cast<unsigned>(hex_at(record, 4, 4));
        for (long i = 0; i < length - 3; ++i) {
            bytes.emplace_back(address, static_cast<unsigned>(hex_at(record, 8 + 2 * i, 2)));
            address = (address + 1) & 0xFFFF;
        }
    }
    if (finished && !ended) return "object file has no S9 record";
    return "";
}

// Bytes a listing line or continuation line shows at its hex columns, from at (column 11 of a
// listing line, column 11 of a continuation line too), appended with their addresses.
void shown_bytes(const std::string& row, unsigned address, Placed& shown) {
    for (size_t at = 11; at + 2 < row.size() && at < 20; at += 3) {
        const long byte = hex_at(row, at, 2);
        if (byte < 0 || row[at + 2] != ' ') break;
        shown.emplace_back(address, static_cast<unsigned>(byte));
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
        const std::string fault = check_records(run.object, true, object);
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
