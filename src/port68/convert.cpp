// SPDX-License-Identifier: MIT
// Conversion of the expanded lines into our language. Each line goes through the steps in the
// order it is read: comment lines, the label, then a directive or an instruction; each rule it
// needs is counted in the report.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "port68/convert.h"
#include "port68/directives.h"
#include "port68/expr.h"
#include "port68/fields.h"
#include "port68/port68.h"
#include "port68/text.h"
#include "port68/line_state.h"

namespace {

// "* = x" and "* EQU x": the location counter set, in the dialects that write ORG so.
bool convert_star_org(PortContext& ctx, const PortLine& line, std::string_view stripped) {
    const std::string& text = line.text;
    size_t p = 1;
    while (p < stripped.size() && is_blank(stripped[p])) ++p;
    std::string_view rest = stripped.substr(p);
    size_t skip = 0;
    if (!rest.empty() && rest[0] == '=') skip = 1;
    else if (rest.size() > 3 && iequals(rest.substr(0, 3), "EQU") && is_blank(rest[3])) skip = 3;
    // in column 1 a '*' starts a comment unless the dialect sets the location so; indented,
    // "* = x" is nothing else anywhere
    if (!skip || (text[0] == '*' && !ctx.dialect->star_org)) return false;
    std::string_view operand = rest.substr(skip);
    std::string comment;
    size_t semi = operand.find(';');
    if (semi != std::string_view::npos) { comment = std::string(operand.substr(semi)); operand = operand.substr(0, semi); }
    if (!ctx.dialect->free_operand) {
        std::string_view o = trim(operand);
        size_t b = o.find_first_of(" \t");
        if (b != std::string_view::npos) { comment = std::string(trim(o.substr(b))) + (comment.empty() ? "" : " " + comment); operand = o.substr(0, b); }
    }
    std::string value;
    if (!convert_expression(ctx, line, std::string(operand), &value)) { write_comment(ctx, "*" + text); return true; }
    note_rule(ctx, RULE_ORG_DIRECTIVE);
    size_t indent = text.find_first_not_of(" \t");
    std::string lead = indent == 0 ? std::string("\t") : text.substr(0, indent);
    write_code(ctx, line, lead + "ORG " + value, " ", std::string(trim(comment)));
    return true;
}

// Lines without fields: expansion machinery, blank lines, '*' and ';' comments.
bool convert_comment_line(PortContext& ctx, const PortLine& line) {
    const std::string& text = line.text;
    if (line.comment_only) { write_comment(ctx, "*" + text); return true; }
    std::string_view stripped = trim(text);
    if (stripped.empty()) { ctx.out += text + "\n"; return true; }
    if (stripped[0] == '*') {
        if (convert_star_org(ctx, line, stripped)) return true;
        if (text[0] == '*') { write_comment(ctx, text); return true; }
    }
    if (stripped[0] == ';') {
        note_rule(ctx, RULE_SEMI_COMMENT);
        write_comment(ctx, "*" + text);
        return true;
    }
    return false;
}

// The label of a line in our spelling, or "" for none.
std::string convert_label(PortContext& ctx, const PortLine& line, const Fields& f) {
    if (f.label.empty() || (f.label == "." && ctx.dialect->dot_pc)) return "";  // ". = x" sets the location
    if (f.label_indented) note_rule(ctx, RULE_INDENTED_LABEL);
    std::string n = resolve_name(ctx, f.label);
    if (n.empty()) {
        if (is_letter(f.label[0]) || f.label[0] == '_') return f.label;  // ours takes it as written
        report_problem(ctx, line, "label " + quoted(f.label) + " cannot be written in our language");
        return f.label;
    }
    return n;
}

// Fields and label of a line; a renamed label keeps the mnemonic in its column when blanks
// align it.
LineWork start_line(PortContext& ctx, LineState& st, size_t i) {
    LineWork w{ctx.lines[i], split_head(ctx, ctx.lines[i].text), {}, false};
    Fields& f = w.f;
    w.label = convert_label(ctx, w.line, f);
    auto merged = st.merged_label.find(static_cast<int>(i));
    if (merged != st.merged_label.end() && w.label.empty()) {
        w.label = merged->second;
        w.merged = true;
    }
    if (!w.label.empty() && !f.label_indented && w.label != f.label &&
        f.gap1.find('\t') == std::string::npos && !f.gap1.empty()) {
        size_t column = f.label.size() + (f.label_colon ? 1 : 0) + f.gap1.size();
        f.gap1 = std::string(column > w.label.size() ? column - w.label.size() : 1, ' ');
    }
    return w;
}

// A line with a label and no mnemonic: perhaps a ';' comment after it, perhaps its EQU on the
// next line.
bool convert_label_only(PortContext& ctx, LineState& st, LineWork& w, size_t i) {
    const Fields& f = w.f;
    if (!f.mnemonic.empty()) return false;
    const std::string& text = w.line.text;
    std::string rest(trim(text.substr(f.after_mnemonic)));
    size_t j = i + 1;
    while (j < ctx.lines.size() && !ctx.lines[j].comment_only && trim(ctx.lines[j].text).empty()) ++j;
    if (rest.empty() && j < ctx.lines.size() && !ctx.lines[j].comment_only) {
        Fields g = split_head(ctx, ctx.lines[j].text);
        const DirectiveRow* row = directive_of(*ctx.dialect, g.mnemonic);
        if (g.label.empty() && row && (row->kind == DK_EQU || row->kind == DK_SET)) {
            st.merged_label[static_cast<int>(j)] = w.label;
            note_rule(ctx, RULE_LABEL_THEN_EQU);
            write_comment(ctx, "*" + text);
            return true;
        }
    }
    if (w.label == f.label && !f.label_indented && rest.empty()) { write_original(ctx, w.line, f); return true; }
    write_code(ctx, w.line, w.label, "", "");
    if (!rest.empty()) {
        note_rule(ctx, RULE_LABEL_COMMENT);
        write_comment(ctx, "*" + rest);
    }
    return true;
}

// FCC of ours: a delimited string, of which nothing is rewritten.
void convert_our_fcc(PortContext& ctx, LineWork& w, const std::string& gap1) {
    const std::string& text = w.line.text;
    Fields& f = w.f;
    size_t p = f.after_mnemonic;
    while (p < text.size() && is_blank(text[p])) ++p;
    std::string unescaped;
    size_t past;
    if (motorola_escapes(ctx, text, p, &unescaped, &past)) {
        note_rule(ctx, RULE_STRING_ESCAPE);
        size_t c = past;
        while (c < text.size() && is_blank(text[c])) ++c;
        std::string gap = text.substr(f.after_mnemonic, p - f.after_mnemonic);
        write_code(ctx, w.line, w.label + gap1 + f.mnemonic + gap + unescaped, " ", text.substr(c));
        return;
    }
    size_t close = p < text.size() ? text.find(text[p], p + 1) : std::string::npos;
    size_t end = close == std::string::npos ? text.size() : close + 1;
    if (ctx.dialect->undecided && close != std::string::npos) {
        std::string_view body = std::string_view(text).substr(p + 1, close - p - 1);
        if (body.find("\\\\") != std::string_view::npos || (!body.empty() && body.back() == '\\'))
            report_problem(ctx, w.line, "two readings: the string " + quoted(text.substr(p, end - p)) + " as written "
                           "(ours, written so) or with the escapes \\\\ and \\' of Motorola's assemblers; nothing in "
                           "the source shows which; --from motorola reads the escapes");
    }
    if (end < text.size() && text[end] == ',') {
        // FCC "TEXT",13,10: bytes after the string, which ours reads as an extra character
        size_t stop = end;
        while (stop < text.size() && !is_blank(text[stop]) && text[stop] != ';') ++stop;
        std::string gap2 = text.substr(f.after_mnemonic, p - f.after_mnemonic);
        std::string code = w.label + gap1 + f.mnemonic + gap2 + text.substr(p, end - p);
        size_t c = stop;
        while (c < text.size() && is_blank(text[c])) ++c;
        write_code(ctx, w.line, code, " ", text.substr(c));
        Fields bytes = f;
        bytes.operand = text.substr(end + 1, stop - end - 1);
        bytes.gap1 = w.label.empty() ? gap1 : std::string(w.label.size(), ' ') + gap1;
        bytes.gap2 = gap2;
        bytes.label_indented = false;
        bytes.comment.clear();
        convert_data(ctx, w.line, bytes, "", DK_BYTES, false);
        return;
    }
    while (end < text.size() && is_blank(text[end])) ++end;
    f.comment = text.substr(end);
    if (w.label == f.label && !f.label_indented) { write_original(ctx, w.line, f); return; }
    size_t start = f.after_mnemonic - f.mnemonic.size();
    std::string code = w.label + gap1 + text.substr(start, end - start);
    while (!code.empty() && is_blank(code.back())) code.pop_back();
    write_code(ctx, w.line, code, " ", f.comment);
}

// RORG x and REND: from RORG on, labels and '*' mean the address x names, less the block's own
// location (from the round before; 0 in the first round, which asks for it), until REND.
void relocate(PortContext& ctx, const PortLine& line, Fields& f, DirKind kind) {
    split_operand(ctx, line.text, OPERAND_FREE, &f);
    ctx.conv.relocated = false;
    ctx.conv.rorg_delta = 0;
    if (kind == DK_RORG) {
        int64_t target = 0, here = 0;
        bool located = false;
        if (!located_constant(ctx, f.operand, &target, &located)) {
            keep_as_comment(ctx, line, "RORG " + quoted(f.operand) + " is not a value known here");
            return;
        }
        bool known = engine_location(ctx, ctx.conv.current, &here);
        if (!known && !ctx.round.line_address.empty()) {
            keep_as_comment(ctx, line, "the location of this RORG is not known here");
            return;
        }
        ctx.conv.relocated = true;
        ctx.conv.rorg_delta = known ? target - here : 0;
        note_rule(ctx, RULE_RELOCATED);
        ctx.out += "\tRMB\t0\n";  // no bytes: the line shows the block's own location
    }
    write_comment(ctx, "*" + line.text);
}

// In a RORG block, the label of a line that places bytes: its address in the block's reading,
// on a line of its own.
void relocated_label(PortContext& ctx, LineWork& w) {
    if (!ctx.conv.relocated || w.label.empty()) return;
    const DirectiveRow* row = directive_of(*ctx.dialect, w.f.mnemonic);
    if (row && (row->kind == DK_EQU || row->kind == DK_SET || row->kind == DK_RORG || row->kind == DK_REND)) return;
    std::string at = "*";
    if (ctx.conv.rorg_delta) at += (ctx.conv.rorg_delta > 0 ? "+" : "-") + std::to_string(std::llabs(ctx.conv.rorg_delta));
    ctx.out += w.label + "\tEQU\t" + at + "\n";
    mark_known(ctx, w.label);
    w.label.clear();
    w.f.label.clear();
    w.f.label_indented = true;  // the line is written anew, without its label
}

// A directive line of any dialect.
bool convert_directive(PortContext& ctx, LineState& st, LineWork& w) {
    const PortLine& line = w.line;
    Fields& f = w.f;
    const DirectiveRow* row = directive_of(*ctx.dialect, f.mnemonic);
    if (!f.label.empty() && f.label[0] == '#') row = directive_of(*ctx.dialect, f.label);  // #directive in column 1
    if (!row) return false;
    DirKind kind = row->kind;
    std::string gap1 = f.gap1.empty() ? "\t" : f.gap1;
    if ((kind == DK_RORG || kind == DK_REND) && ctx.dialect->rorg_blocks) {
        relocate(ctx, line, f, kind);
        return true;
    }
    if (kind == DK_DROP || kind == DK_SCOPE) {
        // crasm's DUMMY and dasm's SEG.U sections place labels but write no bytes
        std::string word = upper(f.mnemonic);
        if (word == "DUMMY" || word == "SEG.U") ctx.conv.in_dummy = true;
        if (word == ".AREA") {
            // back in an area left before, the ASxxxx family goes on at that area's own
            // location, which the linker decides: ours would go on where the other one stopped
            split_operand(ctx, line.text, OPERAND_FREE, &f);
            std::string name = upper(f.operand.substr(0, f.operand.find_first_of(" \t(")));
            if (ctx.conv.areas.count(name) && name != ctx.conv.area) {
                keep_as_comment(ctx, line, "back in the area " + quoted(name) + ": its location is the linker's, which port68 cannot tell; give an ORG after it");
                ctx.conv.area = name;
                return true;
            }
            ctx.conv.areas.insert(name);
            ctx.conv.area = name;
        }
        else if (word == "CODE" || word == "SEG") ctx.conv.in_dummy = false;
        note_rule(ctx, RULE_DROPPED_DIRECTIVE);
        if (!w.label.empty()) write_code(ctx, line, w.label, "", "");
        write_comment(ctx, "*" + line.text);
        return true;
    }
    if (kind == DK_UNSUPPORTED || kind >= DK_INCLUDE) {
        keep_as_comment(ctx, line, quoted(f.mnemonic) + " has no equivalent in our language");
        return true;
    }
    // FCC "A\tB" in a dialect with escapes (asl, crasm, tasm, vasm) is a string of theirs
    const bool ours = row->ours && !(kind == DK_TEXT && ctx.dialect->escapes && !ctx.dialect->undecided &&
                                     line.text.find('\\', f.after_mnemonic) != std::string::npos);
    if (kind == DK_TEXT && ours) { convert_our_fcc(ctx, w, gap1); return true; }
    bool list = kind == DK_BYTES || kind == DK_WORDS || kind == DK_LONGS || kind == DK_SWAPPED || kind == DK_ALIGN ||
                (!ours && (kind == DK_TEXT || kind == DK_TEXTZ || kind == DK_SPACE || kind == DK_FILL || kind == DK_ZEROS));
    OperandMode mode = kind == DK_END || kind == DK_KEEP ? OPERAND_NONE
                     : ctx.dialect->free_operand || kind == DK_HEX ? OPERAND_FREE
                     : list ? OPERAND_LIST : OPERAND_BLANK;
    if ((kind == DK_TEXT || kind == DK_TEXTZ) && ctx.dialect->any_delimiter) split_delimited(line.text, &f);
    else split_operand(ctx, line.text, mode, &f);
    if (f.semicolon_attached) note_rule(ctx, RULE_SEMI_AFTER_OPERAND);
    if (kind == DK_END || kind == DK_KEEP) {
        if (kind == DK_KEEP) split_operand(ctx, line.text, OPERAND_BLANK, &f);
        if (w.label == f.label && !f.label_indented && !f.semicolon_attached) { write_original(ctx, line, f); return true; }
        std::string code = w.label + gap1 + f.mnemonic + (f.operand.empty() ? "" : f.gap2 + f.operand);
        write_code(ctx, line, code, f.gap3.empty() ? " " : f.gap3, f.comment);
        return true;
    }
    if (kind == DK_ORG || kind == DK_EQU || kind == DK_SET) {
        convert_assignment(ctx, st, w, row, gap1);
        return true;
    }
    if (!w.label.empty()) mark_known(ctx, w.label);
    if (ctx.conv.in_dummy && kind == DK_SPACE) {
        // reserved space writes no fill in a section without bytes
        size_t comma = f.operand.find(',');
        if (comma != std::string::npos) f.operand = f.operand.substr(0, comma);
    } else if (long size = 0; ctx.conv.in_dummy &&
               (kind == DK_BYTES || kind == DK_WORDS || kind == DK_LONGS || kind == DK_SWAPPED) &&
               ctx.dialect->reserving_sections && data_list_size(ctx, f.operand, kind, &size)) {
        // dasm's DC.B and DC.W in an uninitialised segment, crasm's DB, DW and DL after DUMMY,
        // only reserve their space
        f.operand = std::to_string(size);
        note_rule(ctx, RULE_DATA_DIRECTIVE);
        convert_data(ctx, line, f, w.label, DK_SPACE, false);
        return true;
    } else if (ctx.conv.in_dummy && kind != DK_ALIGN) {  // an alignment there reserves its gap
        keep_as_comment(ctx, line, quoted(f.mnemonic) + " in a section without bytes: the source writes none here, ours would");
        return true;
    }
    convert_data(ctx, line, f, w.label, kind, ours);
    return true;
}

// One line through the steps, each of which either takes it whole or leaves it to the next.
void convert_line(PortContext& ctx, LineState& st, size_t i) {
    if (convert_comment_line(ctx, ctx.lines[i])) return;
    LineWork w = start_line(ctx, st, i);
    relocated_label(ctx, w);
    if (w.label.empty() && w.f.mnemonic.empty() && ctx.conv.relocated) return;
    if (convert_label_only(ctx, st, w, i)) return;
    if (convert_directive(ctx, st, w)) return;
    convert_instruction(ctx, w);
}

}  // namespace

void convert_lines(PortContext& ctx) {
    plan_names(ctx);
    LineState st;
    collect_equs(ctx, st);
    ctx.conv.out_first_line.assign(ctx.lines.size(), 0);
    for (size_t i = 0; i < ctx.lines.size(); ++i) {
        ctx.conv.current = static_cast<int>(i);
        for (; ctx.conv.out_scanned < ctx.out.size(); ++ctx.conv.out_scanned) ctx.conv.out_lines += ctx.out[ctx.conv.out_scanned] == '\n';
        ctx.conv.out_first_line[i] = static_cast<int>(ctx.conv.out_lines);
        convert_line(ctx, st, i);
        auto moved = st.moved.find(static_cast<int>(i));
        if (moved != st.moved.end()) {
            ctx.out += "* moved below the last label it names:\n";
            for (const std::string& equ : moved->second) write_comment(ctx, equ);
        }
    }
    if (!ctx.conv.force_ext_name.empty()) {
        ctx.out += "* defined after every use, so that the uses take the extended form\n";
        ctx.out += ctx.conv.force_ext_name + "\tEQU\t0\n";
    }
}
