// SPDX-License-Identifier: MIT
// asl: free operands, shifts and bit operators before * and +, ^ the power, ! exclusive or,
// # the remainder, ~~ and !! logical, its own escapes, hi() and lo(), '$' the location.
#include "port68/dialect.h"
#include "port68/expr_tree.h"

namespace {

int binding(int op) {
    switch (op) {
        case OP_SHL: case OP_SHR: return 12;
        case OP_MIRROR: return 11;
        case '&': return 10;
        case '|': return 9;
        case '^': return 8;
        case OP_POW: return 7;
        case '*': case '/': case '%': return 6;
        case '+': case '-': return 5;
        case OP_LAND: return 4;
        case OP_LOR: return 3;
        case OP_LXOR: return 2;
        case '<': case '>': case OP_LE: case OP_GE: case OP_EQ: case OP_NE: return 1;  // every comparison loosest
        default: return 0;
    }
}

int peek(std::string_view s, size_t p, size_t* length) {
    char c = p < s.size() ? s[p] : '\0', n = p + 1 < s.size() ? s[p + 1] : '\0';
    *length = 2;
    if (int op = peek_two(c, n, true)) return op;
    if (c == '!' && n == '!') return OP_LXOR;
    if (c == '>' && n == '<') return OP_MIRROR;
    *length = 1;
    switch (c) {
        case '^': return OP_POW;
        case '!': return '^';
        case '#': return '%';
        case '%': return 0;   // a binary number, no operator
        default: return peek_one(c);
    }
}

const Operators OPERATORS = { binding, peek, false, true };

const char* const TELL_TALES[] = {
    "SHARED", "PHASE", "DEPHASE", "FUNCTION", "RELAXED", "BINCLUDE", ":=", nullptr,
};

Dialect record() {
    Dialect d;
    d.name = "asl";
    d.operators = &OPERATORS;
    d.free_operand = true;
    d.spaced_operators = true;
    d.closing_quote = true;
    d.escapes = ESC_ASL;
    d.dollar_pc = true;
    d.functions = true;
    d.wide = true;
    d.multipass = true;
    d.local_scope = SCOPE_LABEL;
    d.tell_tales = TELL_TALES;
    return d;
}

}  // namespace

const Dialect DIALECT_ASL = record();
