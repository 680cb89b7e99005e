// SPDX-License-Identifier: MIT
// The assignments of every dialect (ORG, EQU, SET, '='): repeated and redefined names, values
// from later lines, and EQUs moved below the later labels they name.
#include <algorithm>
#include <cstdio>

#include "port68/expr.h"
#include "port68/fields.h"
#include "port68/line_state.h"

namespace {

// Whether name is a word of one of the lines before index (case as the dialect reads names).
bool used_before(const PortContext& ctx, const std::string& name, size_t index) {
    const bool exact = ctx.dialect->case_sensitive;
    const std::string want = exact ? name : upper(name);
    for (size_t i = 0; i < index; ++i) {
        const std::string& t = ctx.lines[i].text;
        if (ctx.lines[i].comment_only) continue;
        for (size_t at = 0; at + want.size() <= t.size(); ++at) {
            if (at > 0 && is_name_char(t[at - 1])) continue;
            size_t k = 0;
            while (k < want.size() && (exact ? t[at + k] : upper_char(t[at + k])) == want[k]) ++k;
            if (k == want.size() && (at + k == t.size() || !is_name_char(t[at + k]))) return true;
        }
    }
    return false;
}

// In the dialects whose assemblers take an EQU naming a later label even where it is used
// above its own line: the line of the last label it names when that is further down and
// the EQU's name is used before it (ours would find it undefined there); else -1. A name
// already defined here (N = N+1) is no later label.
int equ_moves_to(const PortContext& ctx, const LineState& st, const Fields& f, const std::string& name) {
    if (ctx.dialect->our_layout) return -1;
    int last = -1;
    for_each_name(f.operand, [&](const std::string& n) {
        auto it = st.label_line.find(n);
        if (it != st.label_line.end() && it->second > ctx.conv.current) last = std::max(last, it->second);
    });
    if (last < 0 || !used_before(ctx, name, static_cast<size_t>(ctx.conv.current))) return -1;
    return last;
}

}  // namespace

void collect_equs(PortContext& ctx, LineState& st) {
    // the value of each name where its EQU stands: "X EQU *" or "Y EQU N" with N set anew in
    // between gives different values from the same text
    std::unordered_map<std::string, int64_t> running;
    std::map<std::string, int64_t> first;
    std::vector<std::pair<std::string, std::string>> equs;  // name key, operand
    for (const PortLine& l : ctx.lines) {
        if (l.comment_only || l.text.empty() || l.text[0] == '*') continue;
        Fields f = split_head(ctx, l.text);
        if (!f.label.empty()) st.label_line.emplace(upper(f.label), static_cast<int>(&l - ctx.lines.data()));
        const DirectiveRow* row = directive_of(*ctx.dialect, f.mnemonic);
        if (row && (row->kind == DK_EQU || row->kind == DK_SET) && !f.label.empty()) {
            split_operand(ctx, l.text, ctx.dialect->free_operand ? OPERAND_FREE : OPERAND_BLANK, &f);
            std::string key = name_key(ctx, f.label);
            ++st.equ_count[key];
            equs.emplace_back(key, f.operand);
            ctx.conv.equ_names.insert(upper(f.label));
            int64_t v;
            if (evaluate_constant(f.operand, *ctx.dialect, values_in(ctx.conv.final_constants, ctx.dialect->case_sensitive), &v))
                ctx.conv.final_constants[key] = dialect_name_value(*ctx.dialect, v);
            bool known = evaluate_constant(f.operand, *ctx.dialect, values_in(running, ctx.dialect->case_sensitive), &v);
            auto same = st.equ_same.emplace(key, known).first;
            if (st.equ_count[key] == 1) first[key] = v;
            else if (!known || first[key] != v) same->second = false;
            if (known) running[key] = v;
            else running.erase(key);
        }
    }
    // names defined by later EQUs (Z1 EQU Z2+1, then Z2 EQU $20): a round for each link of a
    // chain, up to 64 (a longer chain stays unknown, and its uses are reported)
    bool grew = true;
    for (int round = 0; grew && round < 64; ++round) {
        grew = false;
        for (const auto& [key, operand] : equs) {
            int64_t v;
            if (ctx.conv.final_constants.count(key)) continue;
            if (evaluate_constant(operand, *ctx.dialect, values_in(ctx.conv.final_constants, ctx.dialect->case_sensitive), &v)) {
                ctx.conv.final_constants[key] = dialect_name_value(*ctx.dialect, v);
                grew = true;
            }
        }
    }
}

void convert_assignment(PortContext& ctx, LineState& st, LineWork& w, const DirectiveRow* row,
                        const std::string& gap1) {
    const PortLine& line = w.line;
    Fields& f = w.f;
    const std::string& label = w.label;
    DirKind kind = row->kind;
    std::string value;
    size_t comma = f.operand.find(',');
    const bool drop_fill = kind == DK_ORG && ctx.dialect->org_fill && comma != std::string::npos;
    if (drop_fill) {
        // dasm's ORG x,fill: the fill byte goes only into the gaps of its raw binary formats
        ctx.report.notes.push_back(where(ctx, line.file, line.line) + ": ORG " + quoted(f.operand) + ": the fill byte "
                                   "fills the gap before it only in dasm's raw binary; the S-records of ours leave the gap");
        f.operand = std::string(trim_expr(f.operand.substr(0, comma)));
    }
    if (!convert_expression(ctx, line, f.operand, &value)) { write_comment(ctx, "*" + line.text); return; }
    if (kind != DK_ORG && ctx.dialect->dot_pc && f.label == ".") {
        // dasm's ". = $200" and ". EQU $200" set the location
        note_rule(ctx, RULE_ORG_DIRECTIVE);
        write_code(ctx, line, "\tORG\t" + value, f.gap3.empty() ? " " : f.gap3, f.comment);
        return;
    }
    std::string word = kind == DK_ORG ? "ORG" : kind == DK_SET ? "SET" : "EQU";
    if (kind != DK_ORG) {
        if (label.empty()) {
            keep_as_comment(ctx, line, quoted(f.mnemonic) + " without a label");
            return;
        }
        std::string key = name_key(ctx, f.label.empty() ? label : f.label);
        const int equ_lines = st.equ_count[key];
        int seen = st.equ_seen[key]++;
        bool same = st.equ_same[key];  // the same known constant each time
        if (equ_lines > 1 && same && seen > 0 && kind == DK_EQU) {
            note_rule(ctx, RULE_DOUBLE_EQU);
            write_comment(ctx, "*" + line.text);
            return;
        }
        if (equ_lines > 1 && !same) word = "SET";
        int64_t later;
        if (ctx.dialect->multipass && equ_lines == 1 && !names_known(ctx, value) &&
            evaluate_constant(f.operand, *ctx.dialect, values_in(ctx.conv.final_constants, ctx.dialect->case_sensitive), &later) &&
            later >= 0 && later <= 0xFFFF) {
            // a value from names defined further down: a multi-pass assembler knows it here,
            // ours would not, so the value is written out
            char buf[8];
            std::snprintf(buf, sizeof buf, "$%X", static_cast<unsigned>(later));
            value = buf;
            note_rule(ctx, RULE_LATER_DIRECT);
        }
        if (int to = equ_moves_to(ctx, st, f, f.label.empty() ? label : f.label); to >= 0) {
            note_rule(ctx, RULE_EQU_MOVED);
            st.moved[to].push_back(label + "\t" + word + "\t" + value);
            write_comment(ctx, "*" + line.text);
            return;
        }
        mark_known(ctx, label, value);
        int64_t v;
        if (evaluate_constant(f.operand, *ctx.dialect, values_in(ctx.conv.constants, ctx.dialect->case_sensitive), &v))
            ctx.conv.constants[key] = dialect_name_value(*ctx.dialect, v);
    }
    bool differs = !row->ours || word != upper(f.mnemonic) || value != f.operand || label != f.label ||
                   f.label_indented || f.semicolon_attached || w.merged || drop_fill;
    if (!differs) { write_original(ctx, line, f); return; }
    if (!row->ours || word != upper(f.mnemonic)) note_rule(ctx, kind == DK_ORG ? RULE_ORG_DIRECTIVE : RULE_EQU_DIRECTIVE);
    write_code(ctx, line, label + gap1 + word + (f.gap2.empty() ? "\t" : f.gap2) + value,
               f.gap3.empty() ? " " : f.gap3, f.comment);
}

