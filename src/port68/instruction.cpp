// SPDX-License-Identifier: MIT
// The instruction step: aliases, force extensions, register words, and the operand rules of
// each instruction class (memory reference, branch, bit operation).
#include <cstdio>
#include <cstdlib>

#include "cpu/cpu_profile.h"
#include "port68/convert.h"
#include "port68/expr.h"
#include "port68/text.h"

namespace {

// Whether s is one term: a name, a number, or a bracketed group.
bool single_term(std::string_view s) {
    s = trim(s);
    if (s.empty()) return false;
    if (s[0] == '(' || s[0] == '[') {
        int depth = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '(' || s[i] == '[') ++depth;
            if ((s[i] == ')' || s[i] == ']') && --depth == 0) return i + 1 == s.size();
        }
        return false;
    }
    size_t i = s[0] == '$' || s[0] == '%' ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i) if (!is_name_char(s[i])) return false;
    return true;
}

// The operand of an instruction of the memory-reference classes; force is '<' or '>' where
// the mnemonic itself forces the direct or extended form.
bool convert_memory_operand(PortContext& ctx, const PortLine& line, const OurMnemonic& m,
                            const std::string& operand, char force, std::string* out, std::string* fcb_form) {
    std::string op(trim_expr(operand));
    std::string prefix;
    if (!op.empty() && op[0] == '#') {
        prefix = "#";
        op = std::string(trim_expr(op.substr(1)));
        if (!op.empty() && (op[0] == '<' || op[0] == '>')) note_rule(ctx, RULE_BYTE_SELECT);
    }
    bool selected = false;  // '<x' or '>x' is a byte of x, which is direct where the form exists
    if (prefix.empty() && !force && !op.empty() && (op[0] == '<' || op[0] == '>')) {
        if (ctx.dialect->select_bytes) {
            selected = true;
            note_rule(ctx, RULE_BYTE_SELECT);
        } else {
            force = op[0];
            op = std::string(trim_expr(op.substr(1)));
        }
    }
    // an index register after the last comma outside quotes and brackets
    std::string index;
    int depth = 0;
    size_t comma = std::string::npos;
    for (size_t i = 0; i < op.size(); ++i) {
        char c = op[i];
        if (c == '\'') {  // 'c, or 'c' where the dialect closes character constants
            ++i;
            if (ctx.dialect->closing_quote && i + 1 < op.size() && op[i + 1] == '\'') ++i;
            continue;
        }
        if (c == '(' || c == '[') ++depth;
        if (c == ')' || c == ']') --depth;
        if (c == ',' && depth == 0) comma = i;
    }
    std::string expr = op;
    if (comma != std::string::npos) {
        std::string reg(trim(op.substr(comma + 1)));
        if (iequals(reg, "X")) {
            index = "," + reg;
            expr = std::string(trim_expr(op.substr(0, comma)));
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
    if (prefix == "#" && byte_immediate) byte_complement(&value);
    int64_t negative = 0;
    if ((!index.empty() || (prefix == "#" && byte_immediate)) && !value.empty() &&
        (value[0] == '-' ||
         (!ctx.dialect->undecided &&
          evaluate_constant(expr, *ctx.dialect, values_in(ctx.dialect->multipass ? ctx.conv.final_constants : ctx.conv.constants,
                                                           ctx.dialect->case_sensitive), &negative) &&
          negative < 0 && negative >= -256)))
        value += "&$FF";  // #5-K or 5-K,X with K=10: the source's assembler writes its two's complement
    bool has_direct = m.insn_class == CLASS_STORE_ACC || m.insn_class == CLASS_NO_IMMEDIATE ||
                      m.insn_class == CLASS_WORD || m.insn_class == CLASS_ACC || m.insn_class == CLASS_ARITH_D;
    // A multi-pass assembler makes a name defined later direct when its value is below 256;
    // ours makes every forward reference extended, so the direct bytes are written out.
    bool later = false;
    if (ctx.dialect->multipass && force == 0 && prefix.empty() && index.empty() && has_direct &&
        !names_known(ctx, value)) {
        int64_t v;
        bool located = false;
        if (evaluate_constant(expr, *ctx.dialect, values_in(ctx.conv.final_constants, ctx.dialect->case_sensitive), &v)) {
            if (v >= 0 && v < 256) {
                force = '<';
                later = true;
                note_rule(ctx, RULE_LATER_DIRECT);
            }
        } else if (!names_from_equ(ctx, value) && located_constant(ctx, expr, &v, &located)) {
            // a label defined later: its value from the round before
            if (v >= 0 && v < 256) {
                force = '<';
                later = true;
                note_rule(ctx, RULE_LATER_DIRECT);
            }
        } else if (names_from_equ(ctx, value)) {
            // an EQU further down gives it a value port68 cannot work out: the source's
            // assembler chooses the direct or extended form by that value
            report_problem(ctx, line, "the value of " + quoted(expr) + " comes from later lines and is no constant known here; the source's assembler makes it direct when below 256");
            return false;
        }
    }
    if (selected && index.empty() && has_direct) {
        // a byte alone is always direct; a byte with more after it is direct when its value is
        // a known constant below 256
        int64_t v;
        bool fits = false;
        if (evaluate_constant(expr, *ctx.dialect, values_in(ctx.conv.final_constants, ctx.dialect->case_sensitive), &v))
            fits = v >= 0 && v < 256;
        else if (single_term(std::string_view(expr).substr(1)))
            fits = true;
        else {
            report_problem(ctx, line, "cannot tell whether " + quoted(expr) + " is below 256, where the source's assembler takes the direct form");
            return false;
        }
        if (fits) {
            force = '<';
            later = true;
        }
    }
    if (force == '>') {
        note_rule(ctx, RULE_FORCED_EXTENDED);
        if (has_direct && index.empty()) {
            if (ctx.conv.force_ext_name.empty()) ctx.conv.force_ext_name = fresh_name(ctx, "EXTENDED");
            value += "+" + ctx.conv.force_ext_name;
        }
    } else if (force == '<' && index.empty()) {
        // "<offset,X": the offset of an indexed operand has one byte anyway
        if (!later) note_rule(ctx, RULE_FORCED_DIRECT);
        if (!has_direct) {
            report_problem(ctx, line, m.base + " has no direct form for <" + quoted(expr));
            return false;
        }
        // Direct when every name is defined on an earlier line; otherwise the bytes are written
        // out, since ours would choose the extended form for a forward reference.
        bool known = names_known(ctx, value);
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
        std::string p(trim_expr(parts[k]));
        std::string pre;
        if (k == 0 && !p.empty() && p[0] == '#') { pre = "#"; p = std::string(trim_expr(p.substr(1))); }
        std::string v;
        if (k == 2 && iequals(p, "X")) v = p;
        else if (k == 1 && p.empty() && parts.size() == 3) v = "0";  // #mask,,X
        else if (!convert_expression(ctx, line, p, &v)) return false;
        if (k) result += ',';
        result += pre + v;
    }
    *out = result;
    return true;
}

// An operand of ours too long for our assemblers, its expression computed from the constants
// known here (left to right, as ours reads it): true when it now fits.
bool fold_long_operand(PortContext& ctx, std::string* operand) {
    std::string op = *operand;
    std::string prefix, index;
    if (!op.empty() && op[0] == '#') { prefix = "#"; op.erase(0, 1); }
    if (op.size() > 2 && op[op.size() - 2] == ',' && (op.back() == 'X' || op.back() == 'x')) {
        index = op.substr(op.size() - 2);
        op.resize(op.size() - 2);
    }
    int64_t v;
    // ours reads it strictly from left to right
    Dialect ours = DIALECT_SAFE;
    ours.operators = &OPERATORS_LEFT_TO_RIGHT;
    ours.escapes = ESC_NONE;  // '\ is a backslash
    if (!evaluate_constant(op, ours, values_in(ctx.conv.constants, ctx.dialect->case_sensitive), &v)) return false;
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%X", static_cast<unsigned>(v & 0xFFFF));
    *operand = prefix + buf + index;
    note_rule(ctx, RULE_EXPRESSION);
    return true;
}

}  // namespace

void convert_instruction(PortContext& ctx, LineWork& w) {
    const PortLine& line = w.line;
    const std::string& text = line.text;
    Fields& f = w.f;
    const std::string& label = w.label;
    const std::string& mnemonic = f.mnemonic;
    std::string gap1 = f.gap1.empty() ? "\t" : f.gap1;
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
        keep_as_comment(ctx, line, "unknown mnemonic " + quoted(mnemonic));
        return;
    }
    if (!label.empty()) mark_known(ctx, label);
    if (ctx.conv.in_dummy) {
        keep_as_comment(ctx, line, quoted(mnemonic) + " in a section without bytes: the source writes none here, ours would");
        return;
    }
    // a separate register word: LDA A, ASL B (in the Motorola layout; where the operand runs to
    // ';', "asl a" is the memory at the name a)
    const char* words = ctx.cpu->word_registers[m.insn_class];
    size_t after = f.after_mnemonic;
    std::string written = mnemonic;  // the mnemonic field as written, with a register word
    if (words && m.reg == 0 && word.size() == 3 && !ctx.dialect->free_operand) {
        size_t p = after;
        while (p < text.size() && is_blank(text[p])) ++p;
        if (p < text.size() && std::string(words).find(upper_char(text[p])) != std::string::npos &&
            (p + 1 == text.size() || is_blank(text[p + 1]) || text[p + 1] == ';')) {
            m.reg = upper_char(text[p]);
            word += text.substr(after, p + 1 - after);      // the word with its blanks
            written += text.substr(after, p + 1 - after);
            f.after_mnemonic = p + 1;
        }
    }
    if (words && m.reg == 0 && word.size() == 3 && upper_char(word[2]) == 'A' &&
        (m.insn_class == CLASS_ACC || m.insn_class == CLASS_STORE_ACC)) {
        // lda, sta, ora of the 6809 family, with no register word: ours needs one, and the
        // name itself says accumulator A
        word += word[1] >= 'a' ? 'a' : 'A';
        m.reg = 'A';
        note_rule(ctx, RULE_ALIAS);
    }
    bool no_operand = m.insn_class == CLASS_INHERENT || m.insn_class == CLASS_STACK ||
                      ((m.insn_class == CLASS_MEMORY || m.insn_class == CLASS_SHIFT_D) && m.reg != 0);
    OperandMode mode = no_operand ? OPERAND_NONE : ctx.dialect->free_operand ? OPERAND_FREE : OPERAND_BLANK;
    split_operand(ctx, text, mode, &f);
    if (f.semicolon_attached) note_rule(ctx, RULE_SEMI_AFTER_OPERAND);
    if (!no_operand) check_blank_end(ctx, line, f);
    std::string operand;
    std::string fcb_form;
    bool ok = true;
    if (no_operand) {
        if (ctx.dialect->free_operand && !f.comment.empty() && f.comment[0] != ';') {
            // in these dialects only a ';' starts a comment
            keep_as_comment(ctx, line, "unexpected operand " + quoted(f.comment) + " after " + quoted(mnemonic));
            return;
        }
    } else if (m.insn_class == CLASS_RELATIVE) {
        ok = convert_expression(ctx, line, f.operand, &operand);
        // in a RORG block the branch goes from the block's address: its target as far from ours
        if (ok && ctx.conv.relocated && ctx.conv.rorg_delta)
            operand += (ctx.conv.rorg_delta > 0 ? "-" : "+") + std::to_string(std::llabs(ctx.conv.rorg_delta));
    } else if (m.insn_class == CLASS_BIT_IMM) {
        ok = convert_bit_operand(ctx, line, f.operand, &operand);
    } else {
        ok = convert_memory_operand(ctx, line, m, f.operand, force_suffix, &operand, &fcb_form);
    }
    if (!ok) { write_comment(ctx, "*" + text); return; }
    // a name that ours would take for a register word gets "+0", so that it stays a name
    if (words && m.reg == 0 && word.size() == 3 && !operand.empty() &&
        std::string(words).find(upper_char(operand[0])) != std::string::npos &&
        (operand.size() == 1 || is_blank(operand[1]))) {
        operand += "+0";
        note_rule(ctx, RULE_REGISTER_WORD);
    }
    if (operand.size() > OPERAND_MAX && !fold_long_operand(ctx, &operand)) {
        keep_as_comment(ctx, line, "operand longer than 63 characters");
        return;
    }
    std::string gap2 = f.gap2.empty() ? "\t" : f.gap2;
    std::string gap3 = f.gap3.empty() ? " " : f.gap3;
    if (!fcb_form.empty()) {
        write_code(ctx, line, label + gap1 + "FCB" + gap2 + fcb_form, gap3, f.comment.empty() ? mnemonic + " " + f.operand + ", direct form" : f.comment);
        return;
    }
    const bool column1 = f.label.empty() && !text.empty() && !is_blank(text[0]);  // crasm's JMP in column 1
    if (column1) note_rule(ctx, RULE_COLUMN1_MNEMONIC);
    bool unchanged = label == f.label && !f.label_indented && word == written && operand == f.operand &&
                     !f.semicolon_attached && !column1;
    if (unchanged && !w.merged) { write_original(ctx, line, f); return; }
    std::string code = label + gap1 + word + (no_operand ? "" : gap2 + operand);
    if (no_operand && !f.comment.empty()) write_code(ctx, line, code, f.gap2.empty() ? " " : f.gap2, f.comment);
    else write_code(ctx, line, code, gap3, f.comment);
}
