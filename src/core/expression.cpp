// SPDX-License-Identifier: MIT
// Expression evaluator and operand classifier over operand_text.
#include "core/expression.h"

#include "core/ascii.h"
#include "core/asm_context.h"
#include "core/observer.h"
#include "core/symbols.h"
#include "output/diagnostics.h"
#include "output/messages.h"

namespace {

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

bool is_upper_letter(char ch) { return ch >= 'A' && ch <= 'Z'; }

int hex_digit(char ch) {
    const char u = ascii_upper(ch);
    if (is_digit(u)) return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

bool is_operator(char ch) {
    return ch == '+' || ch == '-' || ch == '*' || ch == '/' || ch == '&' || ch == '|';
}

// Symbol term: the name is taken whole, its first 16 characters count.
uint16_t symbol_term(AsmContext& ctx, char first) {
    const char* text = ctx.operand_text;
    int kept = 0;
    ctx.term_name[kept++] = first;
    while (continues_symbol_name(text[ctx.operand_ptr])) {
        const char ch = ascii_upper(text[ctx.operand_ptr++]);
        if (kept < TERM_NAME_MAX) ctx.term_name[kept++] = ch;
    }
    ctx.term_name[kept] = '\0';
    SymbolNode* node = symbol_find(ctx, ctx.term_name);
    ctx.last_symbol = node;
    ctx.last_symbol_term = true;
    if (node != nullptr) {
        ctx.defined_mask &= node->flags;
    } else {
        ctx.defined_mask = 0;
    }
    if (node == nullptr || !(node->flags & SYM_DEFINED)) {
        report_error(ctx, DIAG_UNDEFINED_LABEL);
        ctx.forward_line = LINE_FORWARD;
        return 0;
    }
    if (node->line > ctx.forward_line) ctx.forward_line = node->line;
    return node->value;
}

// A number's digits in base from operand_ptr on; its value wraps to 16 bits, and
// ctx.number_wide keeps it unwrapped up to 0xFFFFFFFF.
uint16_t number_digits(AsmContext& ctx, int base, uint64_t wide) {
    const char* text = ctx.operand_text;
    uint16_t value = static_cast<uint16_t>(wide);
    for (;;) {
        const int digit = base == 16 ? hex_digit(text[ctx.operand_ptr]) : text[ctx.operand_ptr] - '0';
        if (digit < 0 || digit >= base) break;
        ++ctx.operand_ptr;
        value = static_cast<uint16_t>(value * base + digit);
        wide = wide * base + digit;
        if (wide > 0xFFFFFFFFu) wide = 0xFFFFFFFFu;
    }
    ctx.number_wide = static_cast<uint32_t>(wide);
    return value;
}

bool starts_number(char ch) { return is_digit(ch) || ch == '$' || ch == '%'; }

// Hands one term to the observer; only called when there is one.
void observe_term(const AsmContext& ctx, int expression_start, int start, char op, uint16_t value,
                  uint16_t result) {
    ObservedTerm term;
    term.expression_start = expression_start;
    term.start = start;
    term.end = ctx.operand_ptr;
    term.op = op;
    term.first = start == expression_start || (start == expression_start + 1 &&
                                                (ctx.operand_text[expression_start] == '+' ||
                                                 ctx.operand_text[expression_start] == '-'));
    term.symbol = ctx.last_symbol_term;
    term.value = value;
    term.wide = starts_number(ctx.operand_text[start]) ? ctx.number_wide : value;
    term.result = result;
    term.node = ctx.last_symbol_term ? ctx.last_symbol : nullptr;
    ctx.observer->term(ctx.observer->data, ctx, term);
}

}  // namespace

uint16_t evaluate_term(AsmContext& ctx) {
    const char* text = ctx.operand_text;
    if (text[ctx.operand_ptr] == '\0') {
        report_error(ctx, DIAG_TERM_SYNTAX);  // the end of the text is never taken
        return 0;
    }
    const char first = ascii_upper(text[ctx.operand_ptr++]);
    if (is_digit(first)) return number_digits(ctx, 10, static_cast<uint64_t>(first - '0'));
    switch (first) {
    case '$': return number_digits(ctx, 16, 0);
    case '%': return number_digits(ctx, 2, 0);
    case '\'':
        if (text[ctx.operand_ptr] == '\0') return 0;  // an apostrophe at the end stands for 0
        return static_cast<unsigned char>(text[ctx.operand_ptr++]);
    case '*':
        return ctx.location;
    default:
        break;
    }
    if (is_upper_letter(first) || first == '.' || first == '_') return symbol_term(ctx, first);
    report_error(ctx, DIAG_TERM_SYNTAX);  // the faulty character stays taken
    return 0;
}

uint16_t evaluate_expression(AsmContext& ctx) {
    ctx.forward_line = 0;
    ctx.defined_mask = 0x80;
    uint16_t result = 0;
    char pending = '+';
    const char* text = ctx.operand_text;
    const int expression_start = ctx.operand_ptr;
    if (text[ctx.operand_ptr] == '+' || text[ctx.operand_ptr] == '-') pending = text[ctx.operand_ptr++];
    for (;;) {
        const int term_start = ctx.operand_ptr;
        ctx.last_symbol_term = false;
        const uint16_t term = evaluate_term(ctx);
        switch (pending) {
        case '+': result = static_cast<uint16_t>(result + term); break;
        case '-': result = static_cast<uint16_t>(result - term); break;
        case '*': result = static_cast<uint16_t>(static_cast<uint32_t>(result) * term); break;
        case '/':
            if (term == 0) {
                report_error(ctx, DIAG_DIVISION_BY_ZERO);
                result = 0;
            } else {
                result = static_cast<uint16_t>(result / term);
            }
            break;
        case '&': result = result & term; break;
        case '|': result = result | term; break;
        default: break;
        }
        if (ctx.observer != nullptr && ctx.observer->term != nullptr) {
            observe_term(ctx, expression_start, term_start, pending, term, result);
        }
        const char next = text[ctx.operand_ptr];
        if (!is_operator(next)) return result;
        pending = next;
        ++ctx.operand_ptr;
    }
}

OperandMode classify_operand(AsmContext& ctx) {
    const char* text = ctx.operand_text;
    OperandMode mode = MODE_BAD;
    if (text[ctx.operand_ptr] == '#') {
        ++ctx.operand_ptr;
        mode = MODE_IMMEDIATE;
    }
    if (ctx.cpu->empty_index_offset && text[ctx.operand_ptr] == ',') {
        ctx.operand_value = 0;  // ",X" is the offset 0
    } else {
        ctx.operand_value = evaluate_expression(ctx);
    }
    if (text[ctx.operand_ptr] == ',') {
        ++ctx.operand_ptr;
        const char x = text[ctx.operand_ptr];
        const char after = x == '\0' ? '\0' : text[ctx.operand_ptr + 1];
        if ((x == 'X' || x == 'x') && (after == ' ' || after == '\t' || after == '\0')) {
            ++ctx.operand_ptr;
            if (mode == MODE_IMMEDIATE) {
                report_error(ctx, DIAG_IMMEDIATE_OR_INDEX);
                return MODE_IMMEDIATE;
            }
            return MODE_INDEXED;
        }
        report_error(ctx, DIAG_INDEX_SYNTAX);
        return mode;
    }
    if (mode == MODE_IMMEDIATE) return MODE_IMMEDIATE;
    if (ctx.operand_value < 0x100 && ctx.forward_line <= ctx.line_count) return MODE_DIRECT;
    return MODE_EXTENDED;
}
