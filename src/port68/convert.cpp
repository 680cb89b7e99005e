// Conversion of the expanded lines into our language: one step per line, in the order a line
// is read (comment, label, mnemonic, operand), each rule counted in the report.
#include <algorithm>
#include <set>

#include "cpu/cpu_profile.h"
#include "port68/convert.h"
#include "port68/directives.h"
#include "port68/expr.h"
#include "port68/fields.h"
#include "port68/port68.h"
#include "port68/text.h"


namespace {

constexpr size_t LINE_MAX = 126;     // characters before the line feed that ours reads as one line
constexpr size_t OPERAND_MAX = 63;   // characters of an operand field that ours holds

struct LineState {
    std::map<int, std::string> merged_label;   // line index -> label taken from the line before
    std::map<std::string, std::vector<std::string>> equ_values;  // name key -> operands of its EQUs
    std::map<std::string, int> equ_seen;       // name key -> EQUs converted so far
};

std::string name_key(const PortContext& ctx, const std::string& n) {
    return ctx.dialect->case_sensitive ? n : upper(n);
}

}  // namespace

void write_code(PortContext& ctx, const PortLine& line, const std::string& code, const std::string& gap,
                const std::string& comment) {
    std::string full = comment.empty() ? code : code + gap + comment;
    if (full.size() <= LINE_MAX) { ctx.out += full; ctx.out += '\n'; return; }
    if (code.size() > LINE_MAX) {
        report_problem(ctx, line, "the code of this line is longer than 126 characters; kept as a comment");
        for (size_t p = 0; p < full.size(); p += LINE_MAX - 1) ctx.out += "*" + full.substr(p, LINE_MAX - 1) + "\n";
        return;
    }
    note_rule(ctx, RULE_LONG_LINE);
    size_t room = LINE_MAX - code.size() - gap.size();
    if (code.size() + gap.size() >= LINE_MAX) room = 0;
    if (room > 0) ctx.out += code + gap + comment.substr(0, room) + "\n";
    else ctx.out += code + "\n";
    std::string rest = comment.substr(std::min(room, comment.size()));
    for (size_t p = 0; p < rest.size(); p += LINE_MAX - 1) ctx.out += "*" + rest.substr(p, LINE_MAX - 1) + "\n";
}

namespace {

// A comment line, cut into several when it is too long.
void write_comment(PortContext& ctx, const std::string& text) {
    if (text.size() <= LINE_MAX) { ctx.out += text + "\n"; return; }
    note_rule(ctx, RULE_LONG_LINE);
    ctx.out += text.substr(0, LINE_MAX) + "\n";
    for (size_t p = LINE_MAX; p < text.size(); p += LINE_MAX - 1) ctx.out += "*" + text.substr(p, LINE_MAX - 1) + "\n";
}

void keep_as_comment(PortContext& ctx, const PortLine& line, const std::string& why) {
    report_problem(ctx, line, why);
    write_comment(ctx, "*" + line.text);
}

// A line that needs no rule but perhaps the cut of a long comment (f has its comment).
void write_original(PortContext& ctx, const PortLine& line, const Fields& f) {
    if (line.text.size() <= LINE_MAX) { ctx.out += line.text + "\n"; return; }
    std::string code = line.text.substr(0, line.text.size() - f.comment.size());
    while (!code.empty() && is_blank(code.back())) code.pop_back();
    write_code(ctx, line, code, " ", f.comment);
}

}  // namespace

bool convert_expression(PortContext& ctx, const PortLine& line, const std::string& text, std::string* out) {
    bool keep = ctx.dialect == &DIALECT_SAFE || ctx.dialect->precedence == PREC_NONE
                ? !ctx.dialect->dollar_pc : false;
    NameMapper names = [&](const std::string& n) { return resolve_name(ctx, n); };
    ExprResult r = rewrite_expression(text, *ctx.dialect, keep, !ctx.numeric_defs.empty(), names,
                                      values_in(ctx.constants, ctx.dialect->case_sensitive));
    if (!r.ok) {
        report_problem(ctx, line, "expression " + std::string(trim(text)) + ": " + r.why);
        return false;
    }
    if (r.text != trim(text)) {
        if (r.reordered) note_rule(ctx, RULE_EXPRESSION);
        if (r.number_form) note_rule(ctx, RULE_NUMBER_FORM);
        if (r.char_form) note_rule(ctx, RULE_CHAR_CONSTANT);
        if (r.dollar) note_rule(ctx, RULE_LOCATION_DOLLAR);
    }
    *out = r.text;
    return true;
}

// The label of a line in our spelling, or "" for none.
std::string convert_label(PortContext& ctx, const PortLine& line, const Fields& f) {
    if (f.label.empty()) return "";
    if (f.label_indented) note_rule(ctx, RULE_INDENTED_LABEL);
    std::string n = resolve_name(ctx, f.label);
    if (n.empty()) {
        if (is_letter(f.label[0]) || f.label[0] == '_') return f.label;  // ours takes it as written
        report_problem(ctx, line, "label " + f.label + " cannot be written in our language");
        return f.label;
    }
    return n;
}

namespace {

// The operand of an instruction of the memory-reference classes.
bool convert_memory_operand(PortContext& ctx, const PortLine& line, const OurMnemonic& m,
                            const std::string& operand, std::string* out, std::string* fcb_form) {
    std::string op(trim(operand));
    std::string prefix;
    if (!op.empty() && op[0] == '#') {
        prefix = "#";
        op = std::string(trim(op.substr(1)));
        if (!op.empty() && (op[0] == '<' || op[0] == '>')) note_rule(ctx, RULE_BYTE_SELECT);
    }
    char force = 0;
    if (prefix.empty() && !op.empty() && (op[0] == '<' || op[0] == '>')) {
        force = op[0];
        op = std::string(trim(op.substr(1)));
    }
    // an index register after the last comma outside quotes and brackets
    std::string index;
    int depth = 0;
    size_t comma = std::string::npos;
    for (size_t i = 0; i < op.size(); ++i) {
        char c = op[i];
        if (c == '\'') { ++i; continue; }
        if (c == '(' || c == '[') ++depth;
        if (c == ')' || c == ']') --depth;
        if (c == ',' && depth == 0) comma = i;
    }
    std::string expr = op;
    if (comma != std::string::npos) {
        std::string reg(trim(op.substr(comma + 1)));
        if (iequals(reg, "X")) {
            index = "," + reg;
            expr = std::string(trim(op.substr(0, comma)));
        }
    }
    std::string value;
    if (expr.empty() && !index.empty()) {
        if (!ctx.cpu->empty_index_offset) { value = "0"; note_rule(ctx, RULE_EMPTY_OFFSET); }
    } else if (!convert_expression(ctx, line, expr, &value)) {
        return false;
    }
    // an 8-bit immediate that starts negative: ours checks the range, so keep the low byte
    bool byte_immediate = m.insn_class == CLASS_ACC || (m.insn_class == CLASS_ARITH_D && m.reg != 'D');
    if (prefix == "#" && byte_immediate && !value.empty() && value[0] == '-') value += "&$FF";
    if (force == '>') {
        note_rule(ctx, RULE_FORCED_EXTENDED);
        bool has_direct = m.insn_class == CLASS_STORE_ACC || m.insn_class == CLASS_NO_IMMEDIATE ||
                          m.insn_class == CLASS_WORD || m.insn_class == CLASS_ACC || m.insn_class == CLASS_ARITH_D;
        if (has_direct && index.empty()) {
            if (ctx.force_ext_name.empty()) ctx.force_ext_name = fresh_name(ctx, "EXTENDED");
            value += "+" + ctx.force_ext_name;
        }
    } else if (force == '<') {
        note_rule(ctx, RULE_FORCED_DIRECT);
        bool has_direct = m.insn_class == CLASS_STORE_ACC || m.insn_class == CLASS_NO_IMMEDIATE ||
                          m.insn_class == CLASS_WORD || m.insn_class == CLASS_ACC || m.insn_class == CLASS_ARITH_D;
        if (!has_direct) {
            report_problem(ctx, line, m.base + " has no direct form for <" + expr);
            return false;
        }
        // Direct when every name is defined on an earlier line; otherwise the bytes are written
        // out, since ours would choose the extended form for a forward reference.
        bool known = true;
        size_t i = 0;
        while (i < value.size()) {
            if (is_letter(value[i]) || value[i] == '_' || value[i] == '.') {
                size_t s = i;
                while (i < value.size() && (is_letter(value[i]) || is_digit(value[i]) || value[i] == '_' || value[i] == '.' || value[i] == '$')) ++i;
                if (!ctx.known.count(upper(value.substr(s, i - s)))) known = false;
            } else if (value[i] == '$' || value[i] == '%' ) {
                ++i;
                while (i < value.size() && is_hex_digit(value[i])) ++i;
            } else if (value[i] == '\'') {
                i += 2;
            } else {
                ++i;
            }
        }
        if (!known) {
            int opcode = m.value + 0x10;
            if (m.insn_class == CLASS_ARITH_D && m.reg == 'D') opcode = (m.value == 0x80 ? 0x83 : 0xC3) + 0x10;
            else if (m.reg == 'B' && (m.insn_class == CLASS_STORE_ACC || m.insn_class == CLASS_ACC || m.insn_class == CLASS_ARITH_D)) opcode += 0x40;
            char buf[8];
            std::snprintf(buf, sizeof buf, "$%02X", opcode & 0xFF);
            *fcb_form = std::string(buf) + "," + value;
            return true;
        }
    }
    *out = prefix + value + index;
    return true;
}

// The operand of AIM, OIM, EIM and TIM: #mask,address or #mask,offset,X.
bool convert_bit_operand(PortContext& ctx, const PortLine& line, const std::string& operand, std::string* out) {
    std::vector<std::string> parts;
    std::string cur;
    for (size_t i = 0; i < operand.size(); ++i) {
        if (operand[i] == '\'' && i + 1 < operand.size()) { cur += operand[i]; cur += operand[++i]; continue; }
        if (operand[i] == ',') { parts.push_back(cur); cur.clear(); continue; }
        cur += operand[i];
    }
    parts.push_back(cur);
    std::string result;
    for (size_t k = 0; k < parts.size(); ++k) {
        std::string p(trim(parts[k]));
        std::string pre;
        if (k == 0 && !p.empty() && p[0] == '#') { pre = "#"; p = std::string(trim(p.substr(1))); }
        std::string v;
        if (k == 2 && iequals(p, "X")) v = p;
        else if (k == 1 && p.empty() && parts.size() == 3) v = ctx.cpu->empty_index_offset ? "0" : "0";
        else if (!convert_expression(ctx, line, p, &v)) return false;
        if (k) result += ',';
        result += pre + v;
    }
    *out = result;
    return true;
}

}  // namespace

void convert_lines(PortContext& ctx) {
    plan_names(ctx);
    LineState st;
    // EQUs of each name, to tell a repeated equal value from a redefinition
    for (size_t i = 0; i < ctx.lines.size(); ++i) {
        const PortLine& l = ctx.lines[i];
        if (l.comment_only || l.text.empty() || l.text[0] == '*') continue;
        Fields f = split_head(ctx, l.text);
        const DirectiveRow* row = directive_find(f.mnemonic);
        if (row && (row->kind == DK_EQU || row->kind == DK_SET) && !f.label.empty()) {
            split_operand(ctx, l.text, ctx.dialect->free_operand ? OPERAND_FREE : OPERAND_BLANK, &f);
            st.equ_values[name_key(ctx, f.label)].push_back(f.operand);
        }
    }
    for (size_t i = 0; i < ctx.lines.size(); ++i) {
        ctx.current = static_cast<int>(i);
        const PortLine& line = ctx.lines[i];
        const std::string& text = line.text;
        if (line.comment_only) { write_comment(ctx, "*" + text); continue; }
        std::string_view stripped = trim(text);
        if (stripped.empty()) { ctx.out += text + "\n"; continue; }
        // "* = x" and "* EQU x" set the location in some dialects
        if (stripped[0] == '*') {
            size_t p = 1;
            while (p < stripped.size() && is_blank(stripped[p])) ++p;
            std::string_view rest = stripped.substr(p);
            size_t skip = 0;
            if (!rest.empty() && rest[0] == '=') skip = 1;
            else if (rest.size() > 3 && iequals(rest.substr(0, 3), "EQU") && is_blank(rest[3])) skip = 3;
            if (skip && ctx.dialect->star_org) {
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
                if (!convert_expression(ctx, line, std::string(operand), &value)) { write_comment(ctx, "*" + text); continue; }
                note_rule(ctx, RULE_ORG_DIRECTIVE);
                size_t indent = text.find_first_not_of(" \t");
                std::string lead = indent == 0 ? std::string("\t") : text.substr(0, indent);
                write_code(ctx, line, lead + "ORG " + value, " ", std::string(trim(comment)));
                continue;
            }
            if (text[0] == '*') { write_comment(ctx, text); continue; }
        }
        if (stripped[0] == ';') {
            note_rule(ctx, RULE_SEMI_COMMENT);
            write_comment(ctx, "*" + text);
            continue;
        }
        Fields f = split_head(ctx, text);
        std::string label = convert_label(ctx, line, f);
        auto merged = st.merged_label.find(static_cast<int>(i));
        if (merged != st.merged_label.end() && label.empty()) label = merged->second;
        // a renamed or moved label keeps the mnemonic in its column when blanks align it
        if (!label.empty() && !f.label_indented && label != f.label &&
            f.gap1.find('\t') == std::string::npos && !f.gap1.empty()) {
            size_t column = f.label.size() + (f.label_colon ? 1 : 0) + f.gap1.size();
            f.gap1 = std::string(column > label.size() ? column - label.size() : 1, ' ');
        }
        std::string mnemonic = f.mnemonic;
        // a label alone (perhaps with a ';' comment)
        if (mnemonic.empty()) {
            std::string rest(trim(text.substr(f.after_mnemonic)));
            // a label whose EQU stands on the next line
            size_t j = i + 1;
            while (j < ctx.lines.size() && !ctx.lines[j].comment_only && trim(ctx.lines[j].text).empty()) ++j;
            if (rest.empty() && j < ctx.lines.size() && !ctx.lines[j].comment_only) {
                Fields g = split_head(ctx, ctx.lines[j].text);
                const DirectiveRow* row = directive_find(g.mnemonic);
                if (g.label.empty() && row && (row->kind == DK_EQU || row->kind == DK_SET)) {
                    st.merged_label[static_cast<int>(j)] = label;
                    note_rule(ctx, RULE_LABEL_THEN_EQU);
                    write_comment(ctx, "*" + text);
                    continue;
                }
            }
            std::string code = label;
            if (label == f.label && !f.label_indented && rest.empty()) { write_original(ctx, line, f); continue; }
            if (!rest.empty()) {
                note_rule(ctx, RULE_LABEL_COMMENT);
                write_code(ctx, line, code, "", "");
                write_comment(ctx, "*" + rest);
            } else {
                write_code(ctx, line, code, "", "");
            }
            continue;
        }
        std::string gap1 = f.gap1.empty() ? "\t" : f.gap1;
        const DirectiveRow* row = directive_find(mnemonic);
        if (row) {
            DirKind kind = row->kind;
            if (kind == DK_DROP || kind == DK_SCOPE) {
                note_rule(ctx, RULE_DROPPED_DIRECTIVE);
                if (!label.empty()) write_code(ctx, line, label, "", "");
                write_comment(ctx, "*" + text);
                continue;
            }
            if (kind == DK_UNSUPPORTED || kind >= DK_INCLUDE) {
                keep_as_comment(ctx, line, mnemonic + " has no equivalent in our language");
                continue;
            }
            OperandMode mode = kind == DK_END || kind == DK_KEEP ? OPERAND_NONE
                             : ctx.dialect->free_operand || kind == DK_HEX ? OPERAND_FREE
                             : (kind == DK_BYTES || kind == DK_WORDS || kind == DK_TEXT || kind == DK_TEXTZ ||
                                kind == DK_SPACE || kind == DK_FILL || kind == DK_ZEROS) && !row->ours ? OPERAND_LIST
                             : kind == DK_BYTES || kind == DK_WORDS ? OPERAND_LIST : OPERAND_BLANK;
            if (kind == DK_TEXT && row->ours) {
                // FCC: ours reads a delimited string; nothing in it is rewritten
                size_t p = f.after_mnemonic;
                while (p < text.size() && is_blank(text[p])) ++p;
                size_t close = p < text.size() ? text.find(text[p], p + 1) : std::string::npos;
                size_t end = close == std::string::npos ? text.size() : close + 1;
                while (end < text.size() && is_blank(text[end])) ++end;
                f.comment = text.substr(end);
                if (label == f.label && !f.label_indented) { write_original(ctx, line, f); continue; }
                std::string code = label + gap1 + text.substr(f.after_mnemonic - f.mnemonic.size(), end - (f.after_mnemonic - f.mnemonic.size()));
                while (!code.empty() && is_blank(code.back())) code.pop_back();
                write_code(ctx, line, code, " ", f.comment);
                continue;
            }
            split_operand(ctx, text, mode, &f);
            if (f.semicolon_attached) note_rule(ctx, RULE_SEMI_AFTER_OPERAND);
            std::string gap3 = f.gap3.empty() ? " " : f.gap3;
            if (kind == DK_END || kind == DK_KEEP) {
                if (kind == DK_KEEP) split_operand(ctx, text, OPERAND_BLANK, &f);
                if (label == f.label && !f.label_indented) { write_original(ctx, line, f); continue; }
                std::string code = label + gap1 + mnemonic + (f.operand.empty() ? "" : f.gap2 + f.operand);
                write_code(ctx, line, code, f.gap3.empty() ? " " : f.gap3, f.comment);
                continue;
            }
            if (kind == DK_ORG || kind == DK_EQU || kind == DK_SET) {
                std::string value;
                if (!convert_expression(ctx, line, f.operand, &value)) { write_comment(ctx, "*" + text); continue; }
                std::string word = kind == DK_ORG ? "ORG" : kind == DK_SET ? "SET" : "EQU";
                if (kind != DK_ORG) {
                    if (label.empty()) {
                        keep_as_comment(ctx, line, mnemonic + " without a label");
                        continue;
                    }
                    std::string key = name_key(ctx, f.label.empty() ? label : f.label);
                    const std::vector<std::string>& all = st.equ_values[key];
                    int seen = st.equ_seen[key]++;
                    bool same = std::all_of(all.begin(), all.end(), [&](const std::string& v) { return v == all[0]; });
                    if (all.size() > 1 && same && seen > 0 && kind == DK_EQU) {
                        note_rule(ctx, RULE_DOUBLE_EQU);
                        write_comment(ctx, "*" + text);
                        continue;
                    }
                    if (all.size() > 1 && !same) word = "SET";
                    ctx.known[upper(label)] = true;
                    // a name that took a forward reference is not known at its uses
                    for (size_t k = 0; k < value.size(); ++k) {
                        if (is_letter(value[k]) || value[k] == '_') {
                            size_t s = k;
                            while (k < value.size() && (is_letter(value[k]) || is_digit(value[k]) || value[k] == '_' || value[k] == '.' || value[k] == '$')) ++k;
                            if (!ctx.known.count(upper(value.substr(s, k - s)))) ctx.known.erase(upper(label));
                        }
                    }
                }
                if (kind != DK_ORG) {
                    int64_t v;
                    if (evaluate_constant(f.operand, *ctx.dialect, values_in(ctx.constants, ctx.dialect->case_sensitive), &v)) ctx.constants[name_key(ctx, f.label.empty() ? label : f.label)] = v;
                }
                bool differs = !row->ours || word != upper(mnemonic) || value != f.operand || label != f.label ||
                               f.label_indented || f.semicolon_attached || merged != st.merged_label.end();
                if (!differs) { write_original(ctx, line, f); continue; }
                if (!row->ours || word != upper(mnemonic)) note_rule(ctx, kind == DK_ORG ? RULE_ORG_DIRECTIVE : RULE_EQU_DIRECTIVE);
                write_code(ctx, line, label + gap1 + word + (f.gap2.empty() ? "\t" : f.gap2) + value, gap3, f.comment);
                continue;
            }
            if (!label.empty()) ctx.known[upper(label)] = true;
            convert_data(ctx, line, f, label, kind, row->ours);
            continue;
        }
        // an instruction
        std::string word = mnemonic;
        char force_suffix = 0;
        if (const char* a = alias_of(word)) { word = a; note_rule(ctx, RULE_ALIAS); }
        size_t dot = word.find('.');
        if (dot != std::string::npos && dot >= 3) {
            // force extensions: .w .e .a extended, .b .d .z direct
            std::string ext = upper(word.substr(dot + 1));
            if (ext == "W" || ext == "E" || ext == "A") force_suffix = '>';
            else if (ext == "B" || ext == "D" || ext == "Z") force_suffix = '<';
            word = word.substr(0, dot);
        }
        OurMnemonic m = lookup_ours(*ctx.cpu, word);
        if (!m.valid) {
            keep_as_comment(ctx, line, "unknown mnemonic " + mnemonic);
            continue;
        }
        if (!label.empty()) ctx.known[upper(label)] = true;
        // a separate register word: LDA A, ASL B
        const char* words = ctx.cpu->word_registers[m.insn_class];
        size_t after = f.after_mnemonic;
        if (words && m.reg == 0 && word.size() == 3) {
            size_t p = after;
            while (p < text.size() && is_blank(text[p])) ++p;
            if (p < text.size() && std::string(words).find(upper_char(text[p])) != std::string::npos &&
                (p + 1 == text.size() || is_blank(text[p + 1]) || text[p + 1] == ';')) {
                m.reg = upper_char(text[p]);
                word += text[p];
                f.after_mnemonic = p + 1;
                if (ctx.dialect != &DIALECT_SAFE && ctx.dialect->free_operand) note_rule(ctx, RULE_REGISTER_WORD);
            }
        }
        bool no_operand = m.insn_class == CLASS_INHERENT || m.insn_class == CLASS_STACK ||
                          ((m.insn_class == CLASS_MEMORY || m.insn_class == CLASS_SHIFT_D) && m.reg != 0);
        OperandMode mode = no_operand ? OPERAND_NONE : ctx.dialect->free_operand ? OPERAND_FREE : OPERAND_BLANK;
        split_operand(ctx, text, mode, &f);
        if (f.semicolon_attached) note_rule(ctx, RULE_SEMI_AFTER_OPERAND);
        std::string operand;
        std::string fcb_form;
        bool ok = true;
        if (no_operand) {
            if (ctx.dialect->free_operand && !f.comment.empty() && f.comment[0] != ';') {
                // in these dialects only a ';' starts a comment
                keep_as_comment(ctx, line, "unexpected operand " + f.comment + " after " + mnemonic);
                continue;
            }
        } else if (m.insn_class == CLASS_RELATIVE) {
            ok = convert_expression(ctx, line, f.operand, &operand);
        } else if (m.insn_class == CLASS_BIT_IMM) {
            ok = convert_bit_operand(ctx, line, f.operand, &operand);
        } else {
            std::string op = f.operand;
            if (force_suffix) { op = std::string(1, force_suffix) + op; }
            ok = convert_memory_operand(ctx, line, m, op, &operand, &fcb_form);
        }
        if (!ok) { write_comment(ctx, "*" + text); continue; }
        if (operand.size() > OPERAND_MAX) {
            keep_as_comment(ctx, line, "operand longer than 63 characters");
            continue;
        }
        std::string gap2 = f.gap2.empty() ? "\t" : f.gap2;
        std::string gap3 = f.gap3.empty() ? " " : f.gap3;
        if (!fcb_form.empty()) {
            write_code(ctx, line, label + gap1 + "FCB" + gap2 + fcb_form, gap3, f.comment.empty() ? "forced direct " + mnemonic : f.comment);
            continue;
        }
        bool unchanged = label == f.label && !f.label_indented && word == mnemonic && operand == f.operand &&
                         !f.semicolon_attached && (no_operand ? true : true);
        if (unchanged && merged == st.merged_label.end()) { write_original(ctx, line, f); continue; }
        std::string code = label + gap1 + word + (no_operand ? "" : gap2 + operand);
        if (no_operand && !f.comment.empty()) write_code(ctx, line, code, f.gap2.empty() ? " " : f.gap2, f.comment);
        else write_code(ctx, line, code, gap3, f.comment);
    }
    if (!ctx.force_ext_name.empty()) {
        ctx.out += "* defined after every use, so that the uses take the extended form\n";
        ctx.out += ctx.force_ext_name + "\tEQU\t0\n";
    }
}
