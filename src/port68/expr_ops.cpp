// SPDX-License-Identifier: MIT
// The binary operators most dialects share: ours, strictly from left to right, and C's order,
// and the spellings every dialect reads alike. The other orders stand in their dialect's file.
#include "port68/expr_tree.h"

namespace {

// Ours: every operator alike; conditions may compare, more loosely.
int binding_left_to_right(int op) {
    switch (op) {
        case '+': case '-': case '*': case '/': case '&': case '|': case '%': case '^':
        case OP_SHL: case OP_SHR: return 2;
        case '<': case '>': case OP_LE: case OP_GE: case OP_EQ: case OP_NE: return 1;
        default: return 0;
    }
}

// As in C: * / %, + -, << >>, comparisons, &, ^, |, &&, ||.
int binding_c(int op) {
    switch (op) {
        case '*': case '/': case '%': return 10;
        case '+': case '-': return 9;
        case OP_SHL: case OP_SHR: return 8;
        case '<': case '>': case OP_LE: case OP_GE: return 7;
        case OP_EQ: case OP_NE: return 6;
        case '&': return 5;
        case '^': return 4;
        case '|': return 3;
        case OP_LAND: return 2;
        case OP_LOR: return 1;
        default: return 0;
    }
}

int peek_plain(std::string_view s, size_t p, size_t* length) {
    char c = p < s.size() ? s[p] : '\0', n = p + 1 < s.size() ? s[p + 1] : '\0';
    *length = 2;
    if (int op = peek_two(c, n, false)) return op;
    *length = 1;
    return peek_one(c);
}

}  // namespace

int peek_two(char c, char n, bool angle_ne) {
    if (c == '<' && n == '<') return OP_SHL;
    if (c == '>' && n == '>') return OP_SHR;
    if (c == '=' && n == '=') return OP_EQ;
    if (c == '!' && n == '=') return OP_NE;
    if (c == '<' && n == '=') return OP_LE;
    if (c == '>' && n == '=') return OP_GE;
    if (c == '&' && n == '&') return OP_LAND;
    if (c == '|' && n == '|') return OP_LOR;
    if (c == '<' && n == '>' && angle_ne) return OP_NE;
    return 0;
}

int peek_one(char c) {
    switch (c) {
        case '+': case '-': case '*': case '/': case '%': case '&': case '|': case '^':
        case '<': case '>': return c;
        case '=': return OP_EQ;
        default: return 0;
    }
}

/*                                         binding                peek        left-to-right  ~~ */
const Operators OPERATORS_LEFT_TO_RIGHT = { binding_left_to_right, peek_plain, true,          false };
const Operators OPERATORS_C             = { binding_c,             peek_plain, false,         false };
