// SPDX-License-Identifier: MIT
// Rules for lines whose meaning another assembler may read differently from ours: an operand
// that ends at a blank before more of an expression, a byte written as a complement, and
// Motorola strings with backslash escapes.
#include "port68/convert.h"
#include "port68/expr.h"
#include "port68/text.h"

bool continues_expression(const PortContext& ctx, const Fields& f) {
    if (ctx.dialect != &DIALECT_SAFE || f.operand.empty() || f.comment.empty()) return false;
    const std::string& c = f.comment;
    if (std::string_view("+-*/&|^%<>!").find(c[0]) == std::string_view::npos) return false;
    size_t p = 1;
    if (p < c.size() && (c[p] == '<' || c[p] == '>' || c[p] == '=')) ++p;  // << >> <= >=
    while (p < c.size() && is_blank(c[p])) ++p;
    if (p >= c.size()) return false;
    if (is_digit(c[p]) || c[p] == '$' || c[p] == '(' || (c[p] == '%' && p + 1 < c.size() && is_digit(c[p + 1])))
        return true;
    size_t e = p;
    while (e < c.size() && is_name_char(c[e])) ++e;
    return e > p && ctx.equ_names.count(upper(c.substr(p, e - p)));
}

void check_blank_end(PortContext& ctx, const PortLine& line, const Fields& f) {
    if (!continues_expression(ctx, f)) return;
    // the text up to the next blank-and-word break, joined to the operand without blanks
    std::string joined = f.operand;
    for (char ch : f.comment) if (!is_blank(ch)) joined += ch;
    std::string_view op = joined;
    if (!op.empty() && op[0] == '#') op.remove_prefix(1);
    size_t comma = op.rfind(',');
    if (comma != std::string_view::npos && comma + 2 == op.size() && (op.back() == 'X' || op.back() == 'x'))
        op = op.substr(0, comma);
    if (!is_our_expression(op)) {
        report_problem(ctx, line, "the operand ends at the blank before " + quoted(f.comment) +
                       ", which reads as more of an expression in another assembler's forms; give --from");
        return;
    }
    note_rule(ctx, RULE_BLANK_ENDS_OPERAND);
}

void byte_complement(std::string* value) {
    // $FFFF and $FF are alike in the low byte through + - * & |, not through a division
    if (value->compare(0, 6, "$FFFF-") == 0 && value->find('/') == std::string::npos) value->erase(3, 2);
}

// In the Motorola dialect, an FCC string with \\ or \' (FCC 'IT\'S'): the bytes those stand
// for, as a string in double quotes; false for any other string.
bool motorola_escapes(const PortContext& ctx, const std::string& text, size_t p, std::string* quoted_bytes, size_t* end) {
    if (std::string_view(ctx.dialect->name) != "motorola" || p >= text.size()) return false;
    const char d = text[p];
    std::string bytes;
    bool escaped = false;
    size_t i = p + 1;
    for (; i < text.size() && text[i] != d; ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '\\' || text[i + 1] == '\'')) {
            bytes += text[++i];
            escaped = true;
            continue;
        }
        bytes += text[i];
    }
    if (!escaped || i >= text.size() || bytes.find('"') != std::string::npos) return false;
    *quoted_bytes = "\"" + bytes + "\"";
    *end = i + 1;
    return true;
}
