// SPDX-License-Identifier: MIT
// Rules on operands and expressions: precedence, blanks in the operand, FCC, values that wrap.
#include <cstdint>
#include <cctype>
#include <cstring>
#include <unordered_map>

#include "check/rules.h"
#include "check/warnings.h"
#include "core/asm_context.h"
#include "core/expression.h"

namespace asm68 {

std::vector<const TermFact*> expression_terms(const Analysis& analysis, const LineFact& line, int expression) {
    std::vector<const TermFact*> terms;
    expression_terms(analysis, line, expression, terms);
    return terms;
}

void expression_terms(const Analysis& analysis, const LineFact& line, int expression,
                      std::vector<const TermFact*>& terms) {
    terms.clear();
    for (const TermFact& t : analysis.terms(line)) {
        if (t.expression == expression) terms.push_back(&t);
    }
}

int expression_count(const Analysis& analysis, const LineFact& line) {
    const auto terms = analysis.terms(line);
    return terms.empty() ? 0 : terms.back().expression + 1;
}

namespace {

constexpr long long WIDE_LIMIT = 1LL << 40;  // a value past this is simply "huge"

// The value of a term without the 16-bit wrap: a number as the evaluator read it before the
// wrap; symbols as unsigned or signed 16-bit values; '*' and characters as given.
long long wide_term(const TermFact& t, bool signed_symbols) {
    if (t.symbol) return signed_symbols ? static_cast<int16_t>(t.value) : t.value;
    return t.wide;
}

// a * b, kept within -WIDE_LIMIT..WIDE_LIMIT.
long long clamped_product(long long a, long long b) {
    const __int128 p = static_cast<__int128>(a) * b;
    if (p > WIDE_LIMIT) return WIDE_LIMIT;
    if (p < -WIDE_LIMIT) return -WIDE_LIMIT;
    return static_cast<long long>(p);
}

bool is_rank(char op, int rank) {
    switch (rank) {
    case 0: return op == '*' || op == '/';
    case 1: return op == '+' || op == '-';
    case 2: return op == '&';
    default: return op == '|';
    }
}

// The 16-bit value of the expression with C's precedence (* / before + - before & before |);
// false when a division by zero makes it unknown.
bool precedence_value(const std::vector<const TermFact*>& terms, uint16_t& out) {
    std::vector<long long> values;
    std::vector<char> ops;
    for (const TermFact* t : terms) {
        values.push_back(t->value);
        ops.push_back(t->op);
    }
    if (ops[0] == '-') values[0] = -values[0];
    ops[0] = '+';
    for (int rank = 0; rank < 4; ++rank) {
        for (size_t i = 1; i < values.size();) {
            if (!is_rank(ops[i], rank)) {
                ++i;
                continue;
            }
            const long long a = values[i - 1] & 0xFFFF, b = values[i] & 0xFFFF;
            long long r = 0;
            switch (ops[i]) {
            case '*': r = a * b; break;
            case '/': if (b == 0) return false; r = a / b; break;
            case '+': r = a + b; break;
            case '-': r = a - b; break;
            case '&': r = a & b; break;
            default: r = a | b; break;
            }
            values[i - 1] = r & 0xFFFF;
            values.erase(values.begin() + static_cast<long>(i));
            ops.erase(ops.begin() + static_cast<long>(i));
        }
    }
    out = static_cast<uint16_t>(values[0] & 0xFFFF);
    return true;
}

}  // namespace

bool wide_value(const std::vector<const TermFact*>& terms, bool signed_symbols,
                long long& value) {
    long long v = 0;
    for (const TermFact* t : terms) {
        const long long term = wide_term(*t, signed_symbols);
        switch (t->op) {
        case '+': v += term; break;
        case '-': v -= term; break;
        case '*': v = clamped_product(v, term); break;
        case '/': if (term <= 0 || v < 0) return false; v /= term; break;
        case '&': if (term < 0 || v < 0) return false; v &= term; break;
        case '|': if (term < 0 || v < 0) return false; v |= term; break;
        default: return false;
        }
        if (v > WIDE_LIMIT) v = WIDE_LIMIT;
        if (v < -WIDE_LIMIT) v = -WIDE_LIMIT;
    }
    value = v;
    return true;
}

std::string expression_text(const Analysis& analysis, const LineFact& line,
                            const std::vector<const TermFact*>& terms) {
    const std::string_view text = analysis.text(line);
    if (terms.empty()) return std::string();
    int start = terms.front()->start - line.offset;
    if (terms.front()->op == '-') --start;
    const int end = terms.back()->end - line.offset;
    if (start < 0 || end > static_cast<int>(text.size()) || end < start) return std::string();
    return std::string(text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
}

namespace {

int rank_of(char op) {
    for (int rank = 0; rank < 4; ++rank) {
        if (is_rank(op, rank)) return rank;
    }
    return 4;
}

// Whether the usual precedence would multiply or divide a label (an address) on its own, as
// in TEND-TABLE/2: then that reading means nothing, and left to right is what is meant.
bool binds_a_label(const Analysis& analysis, const std::vector<const TermFact*>& terms) {
    for (size_t i = 1; i < terms.size(); ++i) {
        if (rank_of(terms[i]->op) != 0) continue;
        const bool left_bound = i == 1 || rank_of(terms[i - 1]->op) > 0;
        for (const TermFact* t : {left_bound ? terms[i - 1] : nullptr, terms[i]}) {
            if (t == nullptr || !t->symbol || t->node < 0) continue;
            if (!(analysis.symbols[static_cast<size_t>(t->node)].flags & SYM_EQUATED)) return true;
        }
    }
    return false;
}

std::string terms_text(const Analysis& analysis, const LineFact& line,
                       const std::vector<const TermFact*>& terms, size_t first, size_t last) {
    std::vector<const TermFact*> part(terms.begin() + static_cast<long>(first), terms.begin() + static_cast<long>(last) + 1);
    std::string text = expression_text(analysis, line, part);
    if (first > 0 && !text.empty() && text[0] == part[0]->op) text.erase(0, 1);
    return text;
}

// The advice for an expression that precedence would read otherwise: where a commutative
// operator joins one term to a run that binds tighter, that run first (2*3+BUF); else the run
// named with EQU. rewrite takes the rewritten expression when there is one.
std::string precedence_advice(const Analysis& analysis, const LineFact& line,
                              const std::vector<const TermFact*>& terms, std::string& rewrite) {
    size_t i = 2;
    while (i < terms.size() && rank_of(terms[i]->op) >= rank_of(terms[i - 1]->op)) ++i;
    if (i >= terms.size()) return "split the expression with EQU";
    const int rank = rank_of(terms[i]->op);
    size_t j = i;
    while (j + 1 < terms.size() && rank_of(terms[j + 1]->op) == rank) ++j;
    const std::string run = terms_text(analysis, line, terms, i - 1, j);
    const char op = terms[i - 1]->op;
    const bool commutative = op == '+' || op == '&' || op == '|';
    if (commutative && i == 2 && j + 1 == terms.size() && terms[0]->op == '+') {
        rewrite = run + op + terms_text(analysis, line, terms, 0, 0);
        return "write " + rewrite + " for that value";
    }
    std::string rest = i >= 3 ? terms_text(analysis, line, terms, 0, i - 2) : terms_text(analysis, line, terms, 0, 0);
    if (terms[0]->op == '-' && rest[0] != '-') rest = "-" + rest;
    return "give " + run + " a name of its own (PART EQU " + run + ", then " + rest + op + "PART" +
           (j + 1 < terms.size() ? "..." : "") + ")";
}

}  // namespace

void rule_precedence(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    std::vector<const TermFact*> terms;  // of one expression, the buffer kept from line to line
    for (const uint32_t line_at : input.many_terms) {  // one operator has no precedence to get wrong
        const LineFact& line = analysis.lines[line_at];
        for (int e = 0, n = expression_count(analysis, line); e < n; ++e) {
            expression_terms(analysis, line, e, terms);
            if (terms.size() < 3) continue;
            uint16_t meant = 0;
            if (!precedence_value(terms, meant)) continue;
            const uint16_t value = terms.back()->result;
            if (meant == value || binds_a_label(analysis, terms)) continue;
            const std::string text = expression_text(analysis, line, terms);
            std::string rewrite;
            const std::string advice = precedence_advice(analysis, line, terms, rewrite);
            add_finding(out, line, terms.front()->start, terms.back()->end, Severity::Warning,
                        "precedence", format_text(W_PRECEDENCE, text.c_str(), value, meant, advice.c_str()));
            if (!rewrite.empty()) {
                out.back().fix_column = terms.front()->start + 1;
                out.back().fix_end_column = terms.back()->end + 1;
                out.back().fix = rewrite;
            }
        }
    }
}

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

// The digits of the radix of a number term's first character, or nullptr for no number.
const char* radix_digits(char first) {
    if (first == '$') return "0123456789ABCDEFabcdef";
    if (first == '%') return "01";
    return nullptr;
}

// Whether text starts with a term: a number, a character constant, or a symbol of the program.
bool starts_term(SymbolIndex& index, std::string_view text) {
    if (text.empty()) return false;
    const char c = text[0];
    if ((c >= '0' && c <= '9') || c == '$' || c == '%' || c == '\'') return true;
    size_t j = 0;
    while (j < text.size() && (isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_' || text[j] == '.')) ++j;
    // A symbol as it was defined: prose in a comment is seldom in the case of the names.
    return j > 0 && index.find_as_written(text.substr(0, j)) >= 0;
}

}  // namespace

void rule_blank_in_operand(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    SymbolIndex index(analysis);
    for (const LineFact& line : analysis.lines) {
        if (line.comment || line.operand.size == 0) continue;
        const std::string_view operand = analysis.operand(line);
        const std::string_view text = analysis.text(line);
        const bool fcc = line.insn_class == CLASS_DIRECTIVE && line.opcode == DIR_FCC;
        // Names are no expressions: NAM and OPT keep their text as it is.
        if (line.insn_class == CLASS_DIRECTIVE && (line.opcode == DIR_NAM || line.opcode == DIR_OPT)) continue;
        const int comment_at = line.comment_col - line.offset;
        if (comment_at <= 0 || comment_at >= static_cast<int>(text.size())) continue;
        const char last = operand.back();
        // A tab before the comment sets it in its own column: it was written as a comment
        // (PWRS10 FCB $27<tab>10000, COMA RMB 2<tab>,).
        const int operand_end = line.operand_col - line.offset + static_cast<int>(operand.size());
        if (operand_end >= 0 && operand_end < comment_at &&
            text.substr(static_cast<size_t>(operand_end), static_cast<size_t>(comment_at - operand_end)).find('\t') !=
                std::string_view::npos) {
            continue;
        }
        const std::string_view comment = text.substr(static_cast<size_t>(comment_at));
        const char first = comment[0];
        // The operand ends in a term the evaluator read ('+ or * are terms, not operators).
        const auto terms = analysis.terms(line);
        const bool ends_in_term = !terms.empty() && terms.back().end > terms.back().start &&
                                  terms.back().end == line.operand_col + static_cast<int>(operand.size());
        const bool data = line.insn_class == CLASS_DIRECTIVE && (line.opcode == DIR_FCB || line.opcode == DIR_FDB);
        size_t span = 0;  // how much of the comment reads as the rest of the operand
        if (fcc) {
            if (first == ',') span = 1;  // FCC /TEXT/ ,0: an FCB item
        } else if (strchr("+-*/&|,", last) != nullptr && !ends_in_term) {
            span = 0;  // "#BASE +" or "1," then blanks: whatever follows was meant to be read too
            while (span < comment.size() && !blank(comment[span])) ++span;
            if (span == 0) span = 1;
        } else if (first == ',') {
            // "1 , X", "1 ,2"; an operand that already has its comma goes on in prose.
            if (operand.find(',') == std::string::npos || data) span = 1;
        } else if (strchr("+-*/&|", first) != nullptr) {
            size_t i = 1;
            while (i < comment.size() && blank(comment[i])) ++i;
            if (starts_term(index, std::string_view(comment).substr(i))) span = i;
        } else if (ends_in_term) {
            // "#%1111 0000", "#$12 34": the digits of a number go on after the blank.
            const std::string_view last_term = analysis.text(terms.back());
            const char* digits = last_term.empty() ? nullptr : radix_digits(last_term[0]);
            if (digits != nullptr && strchr(digits, first) != nullptr) span = 0;
            if (digits != nullptr && strchr(digits, first) != nullptr) {
                size_t j = 0;
                while (j < comment.size() && strchr(digits, comment[j]) != nullptr) ++j;
                if (j == comment.size() || blank(comment[j])) span = j;
            } else if (data && starts_term(index, comment)) {
                span = 0;  // FCB 13 10, FDB TABLE1 TABLE2: a comma was left out
                while (span < comment.size() && !blank(comment[span])) ++span;
            }
        }
        if (span == 0) continue;
        // The word that goes on: up to the next blank. A single blank and more words after it
        // read as prose ("-1 when empty"); the end of the line or a wider gap as operand.
        size_t end = span;
        if (span == 1 && first == ',') {
            while (end < comment.size() && blank(comment[end])) ++end;  // "1 , X": the X after the comma
        }
        while (end < comment.size() && !blank(comment[end])) ++end;
        size_t gap = end;
        while (gap < comment.size() && blank(comment[gap])) ++gap;
        const bool prose = gap < comment.size() && gap - end == 1 && comment[end] == ' ';
        if (prose) continue;
        const std::string word(comment.substr(0, end));
        const std::string operand_text(operand);
        std::string rest = word;
        if (end < comment.size()) rest += "...";
        std::string message;
        if (fcc) {
            message = format_text(W_BLANK_FCC, word.c_str(), word.substr(1).c_str());
        } else if (data && first != ',' && strchr("+-*/&|,", last) == nullptr) {
            message = format_text(W_BLANK_ITEMS, operand_text.c_str(), rest.c_str(), operand_text.c_str(), word.c_str());
        } else {
            message = format_text(W_BLANK_CONTINUES, operand_text.c_str(), rest.c_str());
        }
        add_finding(out, line, line.operand_col, line.comment_col + static_cast<int>(end), Severity::Warning,
                    "blank-in-operand", message);
    }
}

void rule_fcc_unclosed(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    for (const uint32_t line_at : input.directives[DIR_FCC]) {
        const LineFact& line = analysis.lines[line_at];
        const std::string s(analysis.operand(line));
        if (s.empty()) continue;
        if (s.size() >= 2 && s.back() == s[0]) continue;
        add_finding(out, line, line.operand_col, line.operand_col + static_cast<int>(s.size()),
                    Severity::Warning, "fcc-unclosed",
                    format_text(W_FCC_UNCLOSED, s[0], s.substr(1).c_str(), s[0]));
    }
}

namespace {

// Whether any symbol of the terms may stand for a negative number: one that an EQU or SET
// gave a value through a minus sign (MINUS EQU -1). Other symbols are unsigned: an address.
bool signed_symbols_in(const Analysis& analysis, const std::vector<int>& defined,
                       const std::vector<const TermFact*>& terms) {
    for (const TermFact* t : terms) {
        if (!t->symbol || t->node < 0) continue;
        const int at = defined[static_cast<size_t>(t->node)];
        if (at < 0) return true;  // not known where: both readings
        const LineFact& def = analysis.lines[static_cast<size_t>(at)];
        if (def.insn_class != CLASS_DIRECTIVE || (def.opcode != DIR_EQU && def.opcode != DIR_SET)) continue;
        for (const TermFact& u : analysis.terms(def)) {
            if (u.op == '-') return true;
        }
    }
    return false;
}

// Whether the wide value is outside [low, high] in every reading of the symbols; value takes
// the unsigned reading. signed_reading tells whether a symbol may be negative; it is asked
// only of a value out of range, as most are in range.
template <typename SignedReading>
bool out_of_range(const std::vector<const TermFact*>& terms, SignedReading signed_reading, long long low,
                  long long high, long long& value) {
    long long u = 0, s = 0;
    if (terms.size() == 1 && terms[0]->op == '+') {
        u = wide_term(*terms[0], false);  // one term: wide_value's sum of one, never past its limit
    } else if (!wide_value(terms, false, u)) {
        return false;
    }
    value = u;
    if (u >= low && u <= high) return false;
    if (!signed_reading()) return true;
    return wide_value(terms, true, s) && (s < low || s > high);
}

void value_finding(Findings& out, const LineFact& line, const std::vector<const TermFact*>& terms,
                   std::string text) {
    add_finding(out, line, terms.front()->start - (terms.front()->op == '-' ? 1 : 0),
                terms.back()->end, Severity::Warning, "value-wrap", std::move(text));
}

// A product that passes $FFFF before a division: 30000*3/4 divides $5F90, not 90000. Returns
// true with the finding added.
bool product_wraps(Findings& out, const Analysis& analysis, const LineFact& line,
                   const std::vector<const TermFact*>& terms) {
    long long v = 0;
    for (size_t i = 0; i < terms.size(); ++i) {
        const TermFact* t = terms[i];
        const long long term = t->symbol ? t->value : static_cast<long long>(t->wide);
        switch (t->op) {
        case '+': v += term; break;
        case '-': v -= term; break;
        case '*': v *= term; break;
        default: return false;  // only sums and products before the division are followed
        }
        if (v > 0xFFFFFFLL || v < 0) return false;
        if (v > 0xFFFF && i + 1 < terms.size() && terms[i + 1]->op == '/') {
            long long wide = 0;
            if (!wide_value(terms, false, wide)) return false;
            const std::string text = expression_text(analysis, line, terms);
            value_finding(out, line, terms,
                          format_text(W_PRODUCT_WRAP, text.c_str(), v, static_cast<unsigned>(v & 0xFFFF),
                                      terms.back()->result, wide));
            return true;
        }
    }
    return false;
}

}  // namespace

void rule_value_wrap(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    std::vector<const TermFact*> terms;  // of one expression, the buffer kept from line to line
    for (const uint32_t line_at : input.with_terms) {
        const LineFact& line = analysis.lines[line_at];
        if (line.comment) continue;
        const bool directive = line.insn_class == CLASS_DIRECTIVE;
        // Most lines have one term, added: its value is the expression's, which every range
        // below holds up to 255 (FCB) or $FFFF (the others); and no product comes before it.
        const auto all = analysis.terms(line);
        if (all.size() == 1 && all[0].op == '+') {
            const long long u = wide_term(all[0], false);
            if (u <= 255 || (u <= 0xFFFF && !(directive && line.opcode == DIR_FCB))) continue;
        }
        for (int e = 0, n = expression_count(analysis, line); e < n; ++e) {
            expression_terms(analysis, line, e, terms);
            if (terms.empty() || product_wraps(out, analysis, line, terms)) continue;
            const auto signed_reading = [&] { return signed_symbols_in(analysis, input.defined, terms); };
            std::string text;  // the expression as written, for a finding
            bool text_made = false;
            const auto written = [&]() -> const char* {
                if (!text_made) text = expression_text(analysis, line, terms);
                text_made = true;
                return text.c_str();
            };
            long long v = 0;
            const uint16_t kept = terms.back()->result;
            bool has_symbol = false;
            for (const TermFact* t : terms) has_symbol = has_symbol || t->symbol;
            if (directive && line.opcode == DIR_FCB) {
                if (!out_of_range(terms, signed_reading, -128, 255, v)) continue;
                if (v > 255 && v <= 0xFFFF && has_symbol) {
                    value_finding(out, line, terms,
                                  format_text(W_FCB_WORD, written(), static_cast<unsigned>(v), kept & 0xFF,
                                              written(), written(), written()));
                } else {
                    value_finding(out, line, terms, format_text(W_FCB_RANGE, written(), v, kept & 0xFF));
                }
            } else if (directive && (line.opcode == DIR_FDB || line.opcode == DIR_EQU || line.opcode == DIR_SET)) {
                if (out_of_range(terms, signed_reading, -32768, 65535, v)) {
                    const char* what = line.opcode == DIR_FDB ? "FDB" : line.opcode == DIR_EQU ? "EQU" : "SET";
                    value_finding(out, line, terms, format_text(W_WORD_RANGE, what, written(), v, kept));
                }
            } else if (!directive && line.mode == MODE_IMMEDIATE && e == 0) {
                // The 8-bit immediates above 255 get the engine's own diagnostic, unless the
                // value wrapped to 8 bits already in 16.
                if (out_of_range(terms, signed_reading, -32768, 65535, v)) {
                    value_finding(out, line, terms, format_text(W_WORD_RANGE, "immediate", written(), v, kept));
                }
            } else if (directive && line.opcode == DIR_RMB) {
                if (out_of_range(terms, signed_reading, 0, 65535, v)) {
                    value_finding(out, line, terms,
                                  v < 0 ? format_text(W_RMB_NEGATIVE, written(), v, kept)
                                        : format_text(W_RMB_LARGE, written(), v, kept));
                }
            } else if (line.insn_class == CLASS_RELATIVE && e == 0) {
                if (out_of_range(terms, signed_reading, 0, 65535, v)) {
                    value_finding(out, line, terms, format_text(W_BRANCH_WRAP, written(), v, kept));
                }
            } else if (!directive && line.insn_class != CLASS_BIT_IMM && e == 0 &&
                       (line.mode == MODE_DIRECT || line.mode == MODE_EXTENDED || line.mode == MODE_INDEXED)) {
                if (out_of_range(terms, signed_reading, line.mode == MODE_INDEXED ? -32768 : 0, 65535, v)) {
                    const char* form = line.mode == MODE_DIRECT ? ", direct" : "";
                    value_finding(out, line, terms, format_text(W_ADDRESS_RANGE, written(), v, kept, form));
                }
            }
        }
    }
}

}  // namespace asm68
