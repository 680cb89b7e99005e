// SPDX-License-Identifier: MIT
// The phases of a disassembly: trace, guess, name, write, check.
#include "dis68/dis.h"

#include <algorithm>
#include <cstdio>

#include "dis68/guess.h"
#include "dis68/trace.h"
#include "dis68/verify.h"
#include "dis68/write_lines.h"

namespace dis68 {
namespace {

// Runs one disassembly from the image to a checked source and reports on it. dis_run enters the
// info file's types and names, the SWI setting and the vectors' data words into a shared Program
// before the first trace, then lets entries and guesses add code to it. The names are assigned
// once, after which the source is written, assembled and compared in a loop. Each mismatch is led
// back to an instruction, which is marked raw for the next round, until the source matches, the
// all-FCB form fails too or the rounds run out. dis_report only reads the finished outcome.
constexpr int FIX_ROUNDS = 200;  // rounds of the check; each turns at least one line into FCB

const char* cpu_name(DisCpu cpu) {
    return cpu == DIS_CPU_6800 ? "MC6800 (halde)" : cpu == DIS_CPU_6801 ? "MC6801 (vorik)" : "HD6301 (vorik)";
}

// The vectors: their words are data, their targets entries with the vector's name.
void trace_from_vectors(Program& p) {
    // Two passes: the words of all vectors are typed as data before the first trace_entry, so no
    // trace starts while a later vector's word is still untyped.
    const std::vector<Vector> vectors = trace_vectors(p);
    for (const Vector& v : vectors) {
        p.data_type[v.address] = p.data_type[v.address + 1] = DT_WORDS;
        p.vectors[v.address] = v.name;
    }
    for (const Vector& v : vectors) {
        const uint16_t target = image_word(*p.image, v.address);
        p.refs[target].push_back({v.address, REF_VECTOR});
        // A name already there stays: one that info_apply entered, or that of an earlier vector
        // with the same target. The reference above is recorded for each vector all the same.
        if (p.names.count(target) == 0) p.names[target] = Name{v.name, false};
        if (p.image->present[target]) trace_entry(p, target, ENTRY_VECTOR);
    }
}

// The item (line) that holds address, or nullptr.
const Item* item_at(const Written& w, uint32_t address) {
    // The end is exclusive: an item of 3 bytes at $E000 holds $E000 to $E002. The sum is 32 bits
    // wide, so an item that ends at $FFFF gives $10000 and not 0.
    for (const Item& item : w.items) {
        if (address >= item.address && address < static_cast<uint32_t>(item.address) + item.length) return &item;
    }
    return nullptr;
}

const Item* item_of_line(const Written& w, uint32_t line) {
    for (const Item& item : w.items) {
        if (item.line == line) return &item;
    }
    return nullptr;
}

}  // namespace

DisOutcome dis_run(const Image& image, const DisJob& job) {
    DisOutcome out;
    // On the heap because p.table points to it: the pointer stays good when the outcome is moved.
    // The image is only pointed to, so it must outlive the outcome.
    out.table = std::make_unique<DecodeTable>(decode_table_build(job.cpu));
    out.program = std::make_unique<Program>();
    Program& p = *out.program;
    p.table = out.table.get();
    p.image = &image;
    if (job.info != nullptr) info_apply(*job.info, p);
    guess_swi(p);
    trace_from_vectors(p);
    for (uint16_t entry : job.entries) trace_entry(p, entry, ENTRY_OPTION);
    if (job.info != nullptr) info_trace(*job.info, p);
    if (image.has_start && image.present[image.start]) trace_entry(p, image.start, ENTRY_START);
    // Each run of the image may begin with code (a ROM's first routine, reached through a
    // table): a guess there. Without any entry the image is a fragment, and a path of the
    // guess may run to the end of its run.
    const bool fragment = p.entries.empty();
    if (job.guess || fragment) {
        // A run starts at $0000 or after an address not held: bytes at $0000-$00FF and $E000-$FFFF
        // give guesses at $0000 and $E000. A 16-bit counter would wrap and never end the loop.
        for (uint32_t a = 0; a <= 0xFFFF; ++a) {
            if (image.present[a] && (a == 0 || !image.present[a - 1])) {
                trace_guess(p, static_cast<uint16_t>(a), fragment ? ENTRY_FIRST : ENTRY_GUESS, fragment);
            }
        }
    }
    if (job.guess) guess_more_code(p);
    out.names = names_assign(p);

    WriteOptions options;
    options.header.push_back("Disassembled by dis68 from " + job.image_name + " for the " + cpu_name(job.cpu));
    options.header.push_back(std::to_string(image.count) + " bytes in " + hex4(image.low) + "-" + hex4(image.high) +
                             "; assembles to the image byte for byte");
    options.raw.assign(0x10000, 0);
    // Round 0 is the first check, so the source is written at most 201 times. The raw marks add up
    // from round to round.
    for (int round = 0; round <= FIX_ROUNDS; ++round) {
        out.written = write_source(p, out.names, options);
        const Verdict v = verify_source(image, job.cpu, out.written.text);
        if (v.same) {
            out.same = true;
            break;
        }
        out.fault = v.what;
        // the first line at fault, turned into FCB; data lines are never at fault
        const Item* culprit = nullptr;
        for (uint32_t line : v.bad_lines) {
            culprit = item_of_line(out.written, line);
            if (culprit != nullptr) break;
        }
        if (culprit == nullptr && v.has_difference) {
            // The loop does not break, so the last match in item order stays. With an instruction
            // at $E000-$E002, data at $E003-$E006 and a difference at $E005, the instruction is
            // blamed; had $E005 been inside an instruction, item_at would choose that one.
            for (const Item& item : out.written.items) {  // a phase shift shows after its line
                if (item.insn && item.address <= v.difference) culprit = &item;
            }
            const Item* at = item_at(out.written, v.difference);
            if (at != nullptr && at->insn) culprit = at;
        }
        // Only an instruction can be turned into FCB. Without one to blame, every byte is made
        // raw; if that was already tried, the loop ends with the last fault kept.
        if (culprit == nullptr || !culprit->insn || options.all_raw) {
            if (options.all_raw) break;
            options.all_raw = true;  // the last resort: every byte as FCB
            continue;
        }
        // culprit points into out.written, which the next round replaces, so it must be used
        // before then.
        options.raw[culprit->address] = 1;
        ++out.fallbacks;
    }
    out.all_raw = options.all_raw;
    if (out.same) {
        out.source = out.written.text;
        out.fault.clear();
        for (const Item& item : out.written.items) {
            if (item.insn) out.insn_bytes += item.length;
        }
    }
    return out;
}

std::string dis_report(const DisOutcome& o, const Image& image) {
    const Program& p = *o.program;
    std::string r;
    char line[160];
    // An image without bytes gives 0.0 instead of a division by zero; 30 instruction bytes of 120
    // give 25.0 % and 90 as data.
    snprintf(line, sizeof line, "%u bytes in %s-%s: %u as instructions (%.1f %%), %u as data\n", image.count,
             hex4(image.low).c_str(), hex4(image.high).c_str(), o.insn_bytes,
             image.count ? 100.0 * o.insn_bytes / image.count : 0.0, image.count - o.insn_bytes);
    r += line;
    if (o.fallbacks > 0) r += std::to_string(o.fallbacks) + " instructions written as FCB after the check\n";
    if (o.all_raw) r += "every byte written as FCB: the instructions did not assemble back\n";
    // Works on a copy, so the lists in the Program keep their order. The sort must come first, as
    // std::unique drops only neighbouring duplicates.
    auto list = [&](const char* title, std::vector<uint16_t> addresses) {
        std::sort(addresses.begin(), addresses.end());
        addresses.erase(std::unique(addresses.begin(), addresses.end()), addresses.end());
        if (addresses.empty()) return;
        std::string text = title;
        size_t n = 0;
        for (uint16_t a : addresses) {
            // True at the 33rd address: 40 addresses print 32 and "and 8 more", while exactly 32
            // print without a tail.
            if (n++ == 32) {
                text += " and " + std::to_string(addresses.size() - 32) + " more";
                break;
            }
            text += " " + hex4(a);
        }
        r += text + "\n";
    };
    std::vector<uint16_t> guessed, tables;
    for (const Entry& e : p.entries) {
        if (e.origin == ENTRY_GUESS) guessed.push_back(e.address);
        if (e.origin == ENTRY_TABLE) tables.push_back(e.address);
    }
    std::vector<uint16_t> firsts;
    for (const Entry& e : p.entries) {
        if (e.origin == ENTRY_FIRST) firsts.push_back(e.address);
    }
    list("no vector and no entry given; code at the start of a run of the image:", firsts);
    list("entries guessed:", guessed);
    list("entries from address tables:", tables);
    list("indexed jumps unresolved:", p.unresolved);
    list("calls followed by inline data:", p.inline_calls);
    list("flow stopped at a byte that is no instruction:", p.stops);
    if (p.swi_takes_byte) r += "SWI takes the byte after it: the handler reads it\n";
    return r;
}

}  // namespace dis68
