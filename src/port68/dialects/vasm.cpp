// SPDX-License-Identifier: MIT
// vasm (its Motorola syntax): fields end at a blank, shifts and bit operators before * and +,
// ! for or, ~ exclusive or, // the remainder, a backslash is a character, \0 the qualifier.
#include "port68/dialect.h"
#include "port68/expr_tree.h"

namespace {

int binding(int op) {
    switch (op) {
        case OP_SHL: case OP_SHR: return 12;
        case '&': return 11;
        case '^': return 10;
        case '|': return 9;
        case '*': case '/': case '%': return 8;
        case '+': case '-': return 7;
        case '<': case '>': case OP_LE: case OP_GE: return 6;
        case OP_EQ: case OP_NE: return 5;
        case OP_LAND: return 4;
        case OP_LOR: return 3;
        default: return 0;
    }
}

int peek(std::string_view s, size_t p, size_t* length) {
    char c = p < s.size() ? s[p] : '\0', n = p + 1 < s.size() ? s[p + 1] : '\0';
    *length = 2;
    if (int op = peek_two(c, n, true)) return op;
    if (c == '/' && n == '/') return '%';
    *length = 1;
    if (c == '!') return '|';
    if (c == '~') return '^';
    return peek_one(c);
}

const Operators OPERATORS = { binding, peek, false, false };

const char* const TELL_TALES[] = {
    "CNOP", "DCB.B", "BLK.B",
    "RORG", "REND",  // dasm has them too
    nullptr,
};

Dialect record() {
    Dialect d;
    d.name = "vasm";
    d.operators = &OPERATORS;
    d.closing_quote = true;
    d.wide = true;
    d.multipass = true;
    d.case_sensitive = true;
    d.local_scope = SCOPE_LABEL;
    d.space_zeros = true;
    d.zero_is_qualifier = true;
    d.rorg_blocks = true;
    d.tell_tales = TELL_TALES;
    return d;
}

}  // namespace

const Dialect DIALECT_VASM = record();
