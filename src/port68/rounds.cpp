// SPDX-License-Identifier: MIT
// The conversion checked by the engine: rounds of converting and assembling until the
// locations and values the conversion used are those the engine gives, then the engine's
// verdict on every line.
#include <algorithm>

#include "cpu/cpu_profile.h"
#include "port68/engine_view.h"
#include "port68/expr.h"
#include "port68/port68.h"
#include "port68/text.h"

namespace {

// Where each line of the converted source came from: the index of its expanded line.
int source_index(const PortContext& ctx, size_t out_line) {
    auto it = std::upper_bound(ctx.conv.out_first_line.begin(), ctx.conv.out_first_line.end(), static_cast<int>(out_line));
    return it == ctx.conv.out_first_line.begin() ? 0 : static_cast<int>(it - ctx.conv.out_first_line.begin()) - 1;
}

// The per-line locations of a run, indexed by expanded line.
std::vector<long> locations(const PortContext& ctx, const EngineView& view) {
    std::vector<long> at(ctx.lines.size(), -1);
    for (size_t i = 0; i < ctx.lines.size(); ++i) {
        size_t row = static_cast<size_t>(ctx.conv.out_first_line[i]);
        if (row < view.lines.size()) at[i] = view.lines[row].address;
    }
    return at;
}

// The lines whose locations or symbol values, taken from the round before, differ from what
// the round's own output gives: none when the round settled.
std::vector<int> unsettled(const PortContext& ctx, const std::vector<long>& at, const EngineView& view) {
    std::vector<int> moved;
    for (const auto& [index, used] : ctx.round.asked_lines)
        if (at[static_cast<size_t>(index)] != used) moved.push_back(index);
    for (const RoundState::AskedSymbol& a : ctx.round.asked_symbols) {
        auto it = view.symbols.find(a.name);
        if ((it == view.symbols.end() ? -1 : it->second) != a.value) moved.push_back(a.line);
    }
    return moved;
}

// Every diagnostic of the engine, against the line it came from, with the converted line.
void report_engine(PortContext& ctx, const EngineView& view) {
    const char* assembler = ctx.cpu->program;
    bool any = false;
    size_t start = 0;
    for (size_t row = 0; row < view.lines.size() && start < ctx.out.size(); ++row) {
        size_t end = ctx.out.find('\n', start);
        if (end == std::string::npos) end = ctx.out.size();
        const std::string text = ctx.out.substr(start, end - start);
        start = end + 1;
        if (view.lines[row].diagnostics.empty() || ctx.lines.empty()) continue;
        const PortLine& line = ctx.lines[static_cast<size_t>(source_index(ctx, row))];
        for (const std::string& d : view.lines[row].diagnostics) {
            report_problem(ctx, line, std::string(assembler) + " reports \"" + d + "\" on: " + quoted(trim(text)));
            any = true;
        }
    }
    if (!any && view.status != 0) {
        PortLine whole;
        report_problem(ctx, whole, std::string(assembler) + " ended with status " + std::to_string(view.status) +
                                   " on the converted source");
    }
}

}  // namespace

bool engine_location(PortContext& ctx, int index, int64_t* value) {
    long at = static_cast<size_t>(index) < ctx.round.line_address.size() ? ctx.round.line_address[static_cast<size_t>(index)] : -1;
    ctx.round.asked_lines.emplace_back(index, at);
    if (at < 0) return false;
    *value = at;
    return true;
}

bool engine_symbol(PortContext& ctx, const std::string& our_name, int64_t* value) {
    std::string key = upper(our_name);
    auto it = ctx.round.engine_symbols.find(key);
    int64_t v = it == ctx.round.engine_symbols.end() ? -1 : it->second;
    ctx.round.asked_symbols.push_back({ctx.conv.current, key, v});
    if (v < 0) return false;
    *value = v;
    return true;
}

// A value that only addresses decide: the constants known here, the location of this line
// ('*') and the values of labels, both as the engine found them in the round before. Sets
// *located when the value asked for a location or label.
ValueOf located_values(PortContext& ctx, bool* located) {
    return [&ctx, located](const std::string& n, int64_t* out) {
        if (n == "*") {
            *located = true;
            if (!engine_location(ctx, ctx.conv.current, out)) return false;
            *out += ctx.conv.item_offset;  // the item's own address, where the dialect means that
            return true;
        }
        if (values_in(ctx.conv.constants, ctx.dialect->case_sensitive)(n, out)) return true;
        std::string ours = resolve_name(ctx, n);
        if (ours.empty()) return false;
        *located = true;
        return engine_symbol(ctx, ours, out);
    };
}

bool located_constant(PortContext& ctx, const std::string& text, int64_t* v, bool* located) {
    return evaluate_constant(text, *ctx.dialect, located_values(ctx, located), v);
}

void convert_checked(PortContext& ctx) {
    if (!ctx.engine_check) { convert_lines(ctx); return; }
    const PortContext start = ctx;  // each round starts from the expanded lines
    std::vector<long> at;
    std::unordered_map<std::string, int64_t> symbols;
    bool last = false;  // a round that writes no 0 for a value still unknown
    for (int round = 1;; ++round) {
        PortContext work = start;
        work.round.line_address = at;
        work.round.engine_symbols = symbols;
        work.conv.no_placeholders = last || round == MAX_ROUNDS;
        convert_lines(work);
        EngineView view = engine_assemble(*work.cpu, work.out);
        std::vector<long> now = locations(work, view);
        std::vector<int> moved = unsettled(work, now, view);
        if ((moved.empty() || round == MAX_ROUNDS) && !work.conv.placeholders.empty() && round < MAX_ROUNDS) {
            // values that even the settled round could not compute: once more without the 0s,
            // those lines kept as comments and reported
            last = true;
            at = std::move(now);
            symbols = std::move(view.symbols);
            continue;
        }
        if (moved.empty() || round == MAX_ROUNDS) {
            ctx = std::move(work);
            for (int index : moved)
                report_problem(ctx, ctx.lines[static_cast<size_t>(index)],
                               "the locations this line depends on did not settle in " +
                               std::to_string(MAX_ROUNDS) + " rounds");
            if (round > 1)
                ctx.report.notes.push_back("converted in " + std::to_string(round) +
                                    " rounds, each with the locations the engine found in the round before");
            // a 0 that held the place of a value the last round still could not compute
            for (const auto& [index, why] : ctx.conv.placeholders)
                report_problem(ctx, ctx.lines[static_cast<size_t>(index)], why);
            report_engine(ctx, view);
            return;
        }
        at = std::move(now);
        symbols = std::move(view.symbols);
    }
}
