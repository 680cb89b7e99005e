// SPDX-License-Identifier: MIT
// Rules for lines whose meaning another assembler may read differently from ours: an operand
// that ends at a blank before more of an expression, a byte written as a complement, and
// Motorola strings with backslash escapes.
#include "port68/convert.h"
#include "port68/expr.h"
#include "port68/text.h"

bool continues_expression(const PortContext& ctx, const Fields& f) {
    if (!ctx.dialect->undecided || f.operand.empty() || f.comment.empty()) return false;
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
    return e > p && ctx.conv.equ_names.count(upper(c.substr(p, e - p)));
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
    // ours and the Motorola assemblers end the operand at the blank; the assemblers with free
    // operands read on: two readings, and nothing in the source tells which was meant
    report_problem(ctx, line, "two readings: the operand " + quoted(f.operand) + " ends at the blank (ours, "
                   "written so) or goes on as " + quoted(joined) + " (assemblers with free operands); "
                   "--from motorola confirms the first");
}

namespace {

// A value for every name, the same for the same name, so that two readings of one expression
// can be compared without knowing what the names stand for.
bool any_value(const std::string& name, int64_t* v) {
    uint64_t h = 1469598103934665603ULL;
    for (char c : name) h = (h ^ static_cast<unsigned char>(upper_char(c))) * 1099511628211ULL;
    *v = static_cast<int64_t>(h % 50000) + 3;
    return true;
}

}  // namespace

void check_precedence(PortContext& ctx, const PortLine& line, const std::string& text) {
    if (!ctx.dialect->undecided || text.find_first_of("*/") == std::string::npos) return;
    // ours from left to right, the others with * and / before + and -
    Dialect ordered = DIALECT_SAFE;
    ordered.operators = &OPERATORS_LEFT_TO_RIGHT;
    std::string_view t = trim_expr(text);
    if (!t.empty() && t[0] == '#') t.remove_prefix(1);
    size_t comma = t.rfind(',');
    if (comma != std::string_view::npos && comma + 2 == t.size() && (t.back() == 'X' || t.back() == 'x'))
        t = t.substr(0, comma);
    int64_t left = 0, precedence = 0;
    if (!evaluate_constant(t, ordered, any_value, &left) || !evaluate_constant(t, DIALECT_SAFE, any_value, &precedence))
        return;
    if (((left ^ precedence) & 0xFFFF) == 0) return;
    report_problem(ctx, line, "two readings: " + quoted(t) + " from left to right (ours, written so) or with * and / "
                   "before + and - (assemblers with precedence); --from motorola confirms the first");
}

void byte_complement(std::string* value) {
    // $FFFF and $FF are alike in the low byte through + - * & |, not through a division
    if (value->compare(0, 6, "$FFFF-") == 0 && value->find('/') == std::string::npos) value->erase(3, 2);
}

// In the Motorola dialect, an FCC string with \\ or \' (FCC 'IT\'S'): the bytes those stand
// for, as a string in double quotes; false for any other string.
bool motorola_escapes(const PortContext& ctx, const std::string& text, size_t p, std::string* quoted_bytes, size_t* end) {
    if ((!ctx.dialect->quote_escapes && ctx.escape_evidence.empty()) || p >= text.size())
        return false;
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

std::string escape_evidence(const std::vector<std::string>& source) {
    for (size_t n = 0; n < source.size(); ++n) {
        const std::string& t = source[n];
        // 'IT\'S': read without escapes the string would end at the backslash's quote
        for (size_t q = t.find('\''); q != std::string::npos && q + 1 < t.size(); q = t.find('\'', q + 1)) {
            if (q == 0 || t[q - 1] != '\\' || (q >= 2 && t[q - 2] == '\\')) continue;
            size_t open = t.rfind('\'', q - 2 < t.size() ? q - 2 : 0);
            size_t close = t.find('\'', q + 1);
            if (open != std::string::npos && open < q - 1 && close != std::string::npos && close > q + 1)
                return "line " + std::to_string(n + 1) + " holds " + quoted(trim(t.substr(open, close + 1 - open)));
        }
    }
    return "";
}
