// SPDX-License-Identifier: MIT
// Rules on where bytes go and how lines are read: wrap, ORG overlap, long lines and names, END.
#include <cstring>
#include <unordered_set>
#include <vector>

#include "check/rules.h"
#include "check/warnings.h"
#include "core/asm_context.h"

namespace asm68 {

void rule_location_wrap(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    const auto& lines = analysis.lines;
    bool at_end = false;  // the last line that moved the counter ended at $FFFF, with no ORG since
    const auto step = [&](const LineFact& line) {
        if (line.comment) return;
        if (line.insn_class == CLASS_DIRECTIVE && line.opcode == DIR_ORG) at_end = false;
        if (line.advance == 0) return;
        const long end = static_cast<long>(line.location) + line.advance;
        const bool rmb = line.insn_class == CLASS_DIRECTIVE && line.opcode == DIR_RMB;
        if (rmb && end > 0x10000) {
            // RMB writes no byte: only the counter goes round. A negative size is said by
            // the value rule.
            const auto terms = analysis.terms(line);
            const bool negative = !terms.empty() && terms.front().op == '-';
            if (!negative) {
                add_finding(out, line, line.mnemonic_col, line.comment_col, Severity::Warning, "location-wrap",
                            format_text(W_LOCATION_WRAP_RMB, static_cast<unsigned>(end & 0xFFFF)));
            }
            at_end = false;
            return;
        }
        if (end > 0x10000) {
            add_finding(out, line, line.mnemonic_col, line.comment_col, Severity::Warning, "location-wrap",
                        format_text(W_LOCATION_WRAP, static_cast<int>(end - 0x10000), line.location));
        } else if (at_end) {
            // A line that ends exactly at $FFFF is fine (the reset vector); one more line is not.
            add_finding(out, line, line.mnemonic_col, line.comment_col, Severity::Warning, "location-wrap",
                        format_text(W_LOCATION_WRAPPED, line.location));
        }
        at_end = end == 0x10000;
    };
    // Only the lines that reach the top can say something, and the lines after one that ends
    // there, up to the first that moves the counter: the others are stepped over.
    size_t next = 0;  // the lines before it are done
    for (const uint32_t top : input.past_top) {
        for (; at_end && next < top; ++next) step(lines[next]);
        step(lines[top]);
        next = top + 1;
    }
    for (; at_end && next < lines.size(); ++next) step(lines[next]);
}

void rule_org_overlap(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    // By address: the line that wrote it and the RMB line that reserved it (indexes plus 1, 0
    // for none), side by side as every byte asks both.
    struct Owners {
        uint32_t writer;
        uint32_t reserver;
    };
    std::vector<Owners> owners(0x10000, Owners{0, 0});
    // By line: the region it is in and the address its ORG set, side by side as well.
    struct Region {
        uint32_t region;
        int32_t base;
    };
    std::vector<Region> regions(analysis.lines.size(), Region{0, -1});
    std::unordered_set<uint64_t> reported;  // (region, earlier region) pairs, region in the high half
    uint64_t last = 0;                      // the pair asked last: the bytes of one line share it
    bool asked = false;                     // last holds a pair
    // Whether the pair of regions a, b is new; it counts as reported from then on.
    const auto first_time = [&](uint32_t a, uint32_t b) {
        const uint64_t pair = static_cast<uint64_t>(a) << 32 | b;
        if (asked && pair == last) return false;
        last = pair;
        asked = true;
        return reported.insert(pair).second;
    };
    uint32_t region = 0;  // editor line of the ORG that started the current region; 0: the start
    int32_t base = -1;    // the address that ORG set
    for (size_t i = 0; i < analysis.lines.size(); ++i) {
        const LineFact& line = analysis.lines[i];
        if (!line.comment && line.insn_class == CLASS_DIRECTIVE && line.opcode == DIR_ORG) {
            region = line.editor_line;
            const auto terms = analysis.terms(line);
            base = terms.empty() ? -1 : terms.back().result;
        }
        regions[i] = {region, base};
        // Variables: an RMB over bytes or variables of another region (a second block of
        // variables from the same ORG address is an overlay on purpose), and bytes written
        // over variables.
        const bool rmb = !line.comment && line.insn_class == CLASS_DIRECTIVE && line.opcode == DIR_RMB;
        const auto shared = [&](uint32_t other, uint16_t address) {
            if (other == 0 || other == i + 1 || regions[other - 1].region == region) return;
            const bool both_rmb = rmb && owners[address].reserver == other;
            if (both_rmb && regions[other - 1].base == base) return;
            const uint32_t earlier_region = regions[other - 1].region;
            if (!first_time(region, earlier_region)) return;
            const LineFact& first = analysis.lines[other - 1];
            add_finding(out, line, line.mnemonic_col, line.comment_col, Severity::Warning, "org-overlap",
                        format_text(W_RMB_OVERLAP, address, first.editor_line, earlier_region == 0 ? 1u : earlier_region,
                                    region == 0 ? 1u : region));
        };
        if (rmb) {
            for (uint32_t b = 0; b < line.advance && b < 0x10000; ++b) {
                const uint16_t address = static_cast<uint16_t>(line.location + b);
                shared(owners[address].reserver, address);  // over bytes written before: no byte is lost
                owners[address].reserver = static_cast<uint32_t>(i + 1);
            }
            continue;
        }
        for (size_t b = 0; b < line.bytes.size; ++b) {
            const uint16_t address = static_cast<uint16_t>(line.location + b);
            const uint32_t reserver = owners[address].reserver;
            if (reserver != 0) shared(reserver, address);  // most bytes go where no RMB was
        }
        for (size_t b = 0; b < line.bytes.size; ++b) {
            const uint16_t address = static_cast<uint16_t>(line.location + b);
            const uint32_t before = owners[address].writer;
            owners[address].writer = static_cast<uint32_t>(i + 1);
            if (before == 0 || before == i + 1) continue;
            const uint32_t earlier_region = regions[before - 1].region;
            if (!first_time(region, earlier_region)) continue;
            const LineFact& first = analysis.lines[before - 1];
            add_finding(out, line, line.mnemonic_col, line.comment_col, Severity::Warning, "org-overlap",
                        format_text(W_ORG_OVERLAP, address, first.editor_line,
                                    earlier_region == 0 ? 1u : earlier_region, region == 0 ? 1u : region));
        }
    }
}

void rule_long_line(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    for (const uint32_t i : input.cut_lines) {
        const LineFact& line = analysis.lines[i];
        int length = 0;
        std::string rest;
        for (size_t j = i; j < analysis.lines.size() && analysis.lines[j].editor_line == line.editor_line; ++j) {
            length += static_cast<int>(analysis.lines[j].text.size);
            if (j > i) rest += analysis.text(analysis.lines[j]);
        }
        if (rest.size() > 40) rest = rest.substr(0, 37) + "...";
        add_finding(out, line, SOURCE_LINE_MAX, length, Severity::Warning, "long-line",
                    format_text(W_LONG_LINE, length, rest.c_str()));
    }
}

void rule_long_name(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    for (const uint32_t line_at : input.long_names) {
        const LineFact& line = analysis.lines[line_at];
        if (line.comment) continue;
        const int label_length = static_cast<int>(line.label.size);
        if (label_length > TERM_NAME_MAX && line.part == 0) {
            const std::string label(analysis.label(line));
            add_finding(out, line, line.offset, line.offset + label_length, Severity::Warning, "long-name",
                        format_text(W_LONG_LABEL, label.c_str(), label_length));
        }
        for (const TermFact& t : analysis.terms(line)) {
            const int length = t.end - t.start;
            if (!t.symbol || t.node < 0 || length <= TERM_NAME_MAX) continue;
            const SymbolFact& found = analysis.symbols[static_cast<size_t>(t.node)];
            if (!(found.flags & SYM_DEFINED)) continue;
            add_finding(out, line, t.start, t.end, Severity::Warning, "long-name",
                        format_text(W_LONG_REFERENCE, std::string(analysis.text(t)).c_str(), length,
                                    found.name.c_str()));
        }
    }
}

void rule_after_end(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    if (input.directives[DIR_END].empty()) return;
    const size_t end = input.directives[DIR_END].front();
    const uint32_t end_line = analysis.lines[end].editor_line;
    for (size_t i = end + 1; i < analysis.lines.size(); ++i) {
        const LineFact& line = analysis.lines[i];
        if (line.comment) continue;
        if (line.bytes.size == 0 && line.advance == 0) continue;
        add_finding(out, line, line.mnemonic_col, line.comment_col, Severity::Warning, "after-end",
                    format_text(W_AFTER_END, end_line));
        return;  // one is enough: every later line is assembled alike
    }
}

}  // namespace asm68
