// SPDX-License-Identifier: MIT
// The in-memory analysis: the runner's two passes with an observer that records each line.
#include "analysis/analysis.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "analysis/runner.h"
#include "core/ascii.h"
#include "core/asm_context.h"
#include "core/line_pass.h"
#include "core/observer.h"
#include "core/symbols.h"

namespace asm68 {
namespace {

struct Pass1Line {
    uint16_t location;  // where the line began
    uint16_t advance;   // how far it moved the location counter
    uint16_t label_value;  // the value of the line's label once the line was done
};

// What the observer keeps while the passes run. Node pointers are turned into symbol indexes
// once the run is over (the engine's nodes never move).
struct Recorder {
    Analysis* out = nullptr;
    std::vector<Pass1Line> pass1;               // by listing line, from 0
    std::vector<const SymbolNode*> term_nodes;  // pass 2: the node of each term of term_pool
    std::vector<const SymbolNode*> line_labels; // pass 2: label node of each recorded line
    uint32_t line_terms = 0;      // first term of the line being assembled in term_pool
    int  expressions = 0;         // expressions met in the current line
    int  pass = 0;                // the pass of the last line seen
    bool previous_cut = false;    // the line before was cut after 127 characters
    int  offset = 0;              // column where the current part starts
    bool resolved = false;        // resolve_symbols ran to its end
    bool results_only = false;    // analyze_results: no texts, fields, terms or symbols
};

std::string without_feed(const char* text) {
    std::string s(text);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

// Appends length characters of text to the analysis's characters; returns where they went.
Piece keep_chars(Analysis& out, const char* text, size_t length) {
    Piece p{static_cast<uint32_t>(out.chars.size()), static_cast<uint32_t>(length)};
    if (length > 0) out.chars.append(text, length);  // many fields are empty
    return p;
}

Piece keep_text(Analysis& out, const char* text) { return keep_chars(out, text, strlen(text)); }

// How far the line moves the location counter, ORG aside (a comment line: 0).
uint16_t line_size(const AsmContext& ctx, bool comment) {
    if (comment) return 0;
    if (is_data_directive(ctx)) return static_cast<uint16_t>(ctx.data_count);
    if (ctx.insn_class == CLASS_DIRECTIVE && ctx.opcode != DIR_RMB) return 0;
    return ctx.insn_length;
}

// Each pass starts at the first part of the first line; a line's terms come before its line.
void start_pass(Recorder& rec, const AsmContext& ctx) {
    if (ctx.pass == rec.pass) return;
    rec.pass = ctx.pass;
    rec.previous_cut = false;
    rec.offset = 0;
}

void on_term(void* data, const AsmContext& ctx, const ObservedTerm& term) {
    auto& rec = *static_cast<Recorder*>(data);
    if (ctx.pass != 2 || rec.results_only) return;
    start_pass(rec, ctx);
    if (term.first || rec.expressions == 0) ++rec.expressions;
    // Terms come before the line's own on_line: its part starts where on_line will put it.
    const int offset = rec.previous_cut ? rec.offset + SOURCE_LINE_MAX : 0;
    rec.out->term_pool.emplace_back();  // filled in place: a line has several terms
    TermFact& fact = rec.out->term_pool.back();
    fact.expression = rec.expressions - 1;
    fact.start = offset + ctx.operand_pos + term.start;
    fact.end = offset + ctx.operand_pos + term.end;
    fact.op = term.op;
    fact.first = term.first;
    fact.symbol = term.symbol;
    fact.node = -1;
    fact.value = term.value;
    fact.wide = term.wide;
    fact.result = term.result;
    fact.text = keep_chars(*rec.out, ctx.operand_text + term.start, static_cast<size_t>(term.end - term.start));
    rec.term_nodes.push_back(term.node);
}

// The bytes a pass-2 line writes, as the line pass hands them to the object writer.
Piece line_bytes(const AsmContext& ctx, std::vector<uint8_t>& pool) {
    Piece p{static_cast<uint32_t>(pool.size()), 0};
    if (is_data_directive(ctx)) {
        pool.insert(pool.end(), ctx.data_bytes, ctx.data_bytes + ctx.data_count);
    } else {
        uint8_t bytes[3];
        const int count = instruction_bytes(ctx, bytes);
        for (int i = 0; i < count; ++i) pool.push_back(bytes[i]);  // one to three: no range insert
    }
    p.size = static_cast<uint32_t>(pool.size() - p.at);
    return p;
}

void on_line(void* data, const AsmContext& ctx, uint16_t location, bool comment) {
    auto& rec = *static_cast<Recorder*>(data);
    start_pass(rec, ctx);
    rec.offset = rec.previous_cut ? rec.offset + SOURCE_LINE_MAX : 0;
    const int part_offset = rec.offset;
    const bool was_continuation = rec.previous_cut;
    rec.previous_cut = ctx.line_was_cut;
    if (ctx.pass == 1) {
        if (rec.results_only) return;
        const uint16_t label_value = !comment && ctx.label_symbol != nullptr ? ctx.label_symbol->value : 0;
        rec.pass1.push_back(Pass1Line{location, line_size(ctx, comment), label_value});
        return;
    }
    Analysis& out = *rec.out;
    out.lines.emplace_back();  // filled in place, not copied in whole once it is made
    LineFact& line = out.lines.back();
    line.editor_line = ctx.editor_line;
    line.listing_line = ctx.line_number;
    line.line_count = ctx.line_count;
    line.part = was_continuation ? (out.lines.size() < 2 ? 1 : out.lines[out.lines.size() - 2].part + 1) : 0;
    line.offset = part_offset;
    line.comment = comment;
    line.cut = ctx.line_was_cut;
    if (!rec.results_only) {
        size_t length = strlen(ctx.source_line);
        if (length > 0 && ctx.source_line[length - 1] == '\n') --length;
        line.text = keep_chars(out, ctx.source_line, length);
    }
    line.location = location;
    line.listed_address = ctx.listed_address;
    line.diagnostics.at = static_cast<uint32_t>(out.diagnostic_pool.size());
    for (const ErrorNode* e = ctx.error_head; e != nullptr; e = e->next) out.diagnostic_pool.push_back(without_feed(e->text));
    line.diagnostics.size = static_cast<uint32_t>(out.diagnostic_pool.size() - line.diagnostics.at);
    line.terms = Piece{rec.line_terms, static_cast<uint32_t>(out.term_pool.size() - rec.line_terms)};
    line.bytes.at = static_cast<uint32_t>(out.byte_pool.size());
    if (!comment) {
        if (!rec.results_only) {
            line.label = keep_text(out, ctx.label_text);
            line.mnemonic = keep_text(out, ctx.mnemonic_text);
            line.operand = keep_text(out, ctx.operand_text);
        }
        line.mnemonic_col = part_offset + ctx.mnemonic_pos;
        line.operand_col = part_offset + ctx.operand_pos;
        line.comment_col = part_offset + ctx.scan_pos;
        line.insn_class = ctx.insn_class;
        line.opcode = ctx.opcode;
        line.mode = ctx.operand_mode;
        line.operand_value = ctx.operand_value;
        line.length = ctx.insn_length;
        line.forward = ctx.forward_line > ctx.line_count;
        if (ctx.label_symbol != nullptr) line.label_value = ctx.label_symbol->value;
        line.bytes = line_bytes(ctx, out.byte_pool);
        line.advance = line_size(ctx, false);
    }
    const size_t index = static_cast<size_t>(ctx.line_count) - 1;
    if (index < rec.pass1.size()) {
        line.pass1_advance = rec.pass1[index].advance;
        line.pass1_location = rec.pass1[index].location;
        line.pass1_label_value = rec.pass1[index].label_value;
    }
    if (!rec.results_only) rec.line_labels.push_back(comment ? nullptr : ctx.label_symbol);
    rec.line_terms = static_cast<uint32_t>(out.term_pool.size());
    rec.expressions = 0;
}

// Node pointer -> index into Analysis::symbols, open-addressed: every term and label of a
// run is looked up here once, and a general hash map took 2.5 times as long for it.
struct NodeIndex {
    std::vector<const SymbolNode*> nodes;  // capacity slots; nullptr when free
    std::vector<int> indexes;              // the symbol index of each slot's node
    size_t mask = 0;                       // capacity - 1, capacity a power of two

    explicit NodeIndex(size_t count) {
        size_t capacity = 16;
        while (capacity < count * 2) capacity *= 2;
        nodes.assign(capacity, nullptr);
        indexes.assign(capacity, -1);
        mask = capacity - 1;
    }
    static size_t hash(const SymbolNode* node) {
        const uint64_t bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(node));
        return static_cast<size_t>((bits >> 4) * 0x9E3779B97F4A7C15ULL >> 20);
    }
    void add(const SymbolNode* node, int index) {
        size_t slot = hash(node) & mask;
        while (nodes[slot] != nullptr && nodes[slot] != node) slot = (slot + 1) & mask;
        if (nodes[slot] == node) return;  // the first index of a node stays
        nodes[slot] = node;
        indexes[slot] = index;
    }
    int find(const SymbolNode* node) const {
        for (size_t slot = hash(node) & mask;; slot = (slot + 1) & mask) {
            if (nodes[slot] == node) return indexes[slot];
            if (nodes[slot] == nullptr) return -1;
        }
    }
};

// Turns the recorded node pointers into symbol indexes.
void resolve_symbols(const AsmContext& ctx, Recorder& rec, Analysis& out) {
    const uint32_t count = symbol_count(ctx);
    NodeIndex index(count);
    out.symbols.reserve(count);
    for (uint32_t number = 0; number < count; ++number) {
        const SymbolNode* node = symbol_at(ctx, number);
        index.add(node, static_cast<int>(out.symbols.size()));
        SymbolFact fact;
        fact.name = node->name;
        fact.value = node->value;
        fact.flags = node->flags;
        fact.engine_line = node->line;
        out.symbols.push_back(std::move(fact));
    }
    auto find = [&](const SymbolNode* node) { return index.find(node); };
    for (size_t i = 0; i < out.lines.size() && i < rec.line_labels.size(); ++i) {
        LineFact& line = out.lines[i];
        line.label_node = rec.line_labels[i] != nullptr ? find(rec.line_labels[i]) : -1;
        if (line.label_node >= 0 && out.symbols[line.label_node].editor_line == 0) {
            out.symbols[line.label_node].editor_line = line.editor_line;
        }
    }
    for (size_t t = 0; t < out.term_pool.size() && t < rec.term_nodes.size(); ++t) {
        TermFact& term = out.term_pool[t];
        term.node = rec.term_nodes[t] != nullptr ? find(rec.term_nodes[t]) : -1;
        if (term.symbol && term.node >= 0) ++out.symbols[static_cast<size_t>(term.node)].references;
    }
    rec.resolved = true;
}

// The end of the run, before the engine's symbols are freed.
void on_finished(void* data, const AsmContext& ctx) {
    auto& rec = *static_cast<Recorder*>(data);
    rec.out->error_count = ctx.error_count;
    if (rec.results_only) {
        rec.resolved = true;
        return;
    }
    try {
        resolve_symbols(ctx, rec, *rec.out);
    } catch (const std::bad_alloc&) {
        // resolved stays false: the analysis reports the failure
    }
}

}  // namespace

std::string upper_text(std::string_view text) {
    std::string out(text);
    for (char& ch : out) ch = ascii_upper(ch);
    return out;
}

std::string_view written_mnemonic_view(const Analysis& analysis, const LineFact& line) {
    const std::string_view text = analysis.text(line);
    const int at = line.mnemonic_col - line.offset;
    if (line.mnemonic.size == 0 || at < 0 || at >= static_cast<int>(text.size())) return std::string_view();
    size_t end = static_cast<size_t>(at);
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    return text.substr(static_cast<size_t>(at), end - static_cast<size_t>(at));
}

std::string written_mnemonic(const Analysis& analysis, const LineFact& line) {
    return std::string(written_mnemonic_view(analysis, line));
}

void analysis_replace_text(Analysis& analysis, LineFact& line, std::string_view text) {
    // In place when it fits, so that typing in a comment does not grow the pool key by key.
    if (text.size() <= line.text.size) {
        analysis.chars.replace(line.text.at, text.size(), text.data(), text.size());
        line.text.size = static_cast<uint32_t>(text.size());
        return;
    }
    line.text = keep_chars(analysis, text.data(), text.size());
}

namespace {

// The line feeds of text; memchr finds them many bytes at a time.
size_t line_feeds(const std::string& text) {
    size_t count = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        const void* feed = memchr(at, '\n', static_cast<size_t>(end - at));
        if (feed == nullptr) break;
        ++count;
        at = static_cast<const char*>(feed) + 1;
    }
    return count;
}

Analysis analyze(const std::string& text, const CpuProfile& cpu, long fail_allocation, bool results_only) {
    Analysis out;
    out.cpu = &cpu;
    if (text.empty()) return out;
    Recorder rec;
    rec.out = &out;
    rec.results_only = results_only;
    try {
        const size_t lines = line_feeds(text) + 1;
        out.lines.reserve(lines);
        if (!results_only) {
            rec.pass1.reserve(lines);
            rec.line_labels.reserve(lines);
            out.chars.reserve(text.size() * 2);
        }
    } catch (const std::bad_alloc&) {
        out.failed = true;
        out.failure = "out of memory";
        return out;
    }
    AsmObserver observer{&rec, on_line, on_term, nullptr};
    Job job;
    job.cpu = &cpu;
    job.source = text;
    job.options = "lo";  // no object file, no list file: the texts are taken from the observer
    job.observer = &observer;
    job.faults.fail_allocation = fail_allocation;
    job.passes_only = true;
    job.finished = on_finished;
    job.finished_data = &rec;
    const RunResult run = run_job(job);
    out.status = run.status;
    if (run.stopped) {
        out.failed = true;
        out.failure = run.failure.empty() ? "the analysis stopped" : without_feed(run.failure.c_str());
        out.failure_line = static_cast<uint32_t>(run.failure_line);  // the line being read then
    } else if (!rec.resolved) {
        out.failed = true;
        out.failure = "out of memory";
    }
    return out;
}

}  // namespace

Analysis analyze_source(const std::string& text, const CpuProfile& cpu, long fail_allocation) {
    return analyze(text, cpu, fail_allocation, false);
}

Analysis analyze_results(const std::string& text, const CpuProfile& cpu) { return analyze(text, cpu, -1, true); }

}  // namespace asm68
