// SPDX-License-Identifier: MIT
// The binary operators of other dialects: how each dialect spells them and how tightly they bind.
#include "port68/expr_tree.h"

// Binding strength of a binary operator in the dialect; 0 when it is none.
int binding(int precedence, int op) {
    bool comparison = op == '<' || op == '>' || op == OP_LE || op == OP_GE || op == OP_EQ || op == OP_NE;
    if (precedence == PREC_NONE) {
        switch (op) {
            case '+': case '-': case '*': case '/': case '&': case '|': case '%': case '^':
            case OP_SHL: case OP_SHR: return 2;
            default: return comparison ? 1 : 0;   // conditions may compare
        }
    }
    if (precedence == PREC_CRASM) {
        switch (op) {
            // each its own level: >> binds tighter than <<, and / tighter than *
            case OP_SHR: return 9;
            case OP_SHL: return 8;
            case '^': return 7;
            case '&': return 6;
            case '|': return 5;
            case '/': case '%': return 4;
            case '*': return 3;
            case '+': case '-': return 2;
            default: return comparison ? 1 : 0;
        }
    }
    if (precedence == PREC_ASL) {
        // the bit operators bind tighter than * and +; every comparison binds loosest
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
            default: return comparison ? 1 : 0;
        }
    }
    if (precedence == PREC_ASXXXX) {
        switch (op) {
            // exclusive or binds tighter than and; the family has no comparisons
            case '*': case '/': case '%': return 6;
            case '+': case '-': return 5;
            case OP_SHL: case OP_SHR: return 4;
            case '^': return 3;
            case '&': return 2;
            case '|': return 1;
            default: return 0;
        }
    }
    if (precedence == PREC_VASM) {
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

// The binary operator at the read position and its length; 0 when none. asl writes ^ for
// the power, ! for exclusive or, # for the remainder and !! for the logical exclusive or;
// vasm also takes ! for or, ~ for exclusive or and // for the remainder. Both, and crasm in
// its conditions, take <> for !=.
int peek_operator(std::string_view s, size_t p, int prec, size_t* length) {
    char c = p < s.size() ? s[p] : '\0', n = p + 1 < s.size() ? s[p + 1] : '\0';
    *length = 2;
    if (c == '<' && n == '<') return OP_SHL;
    if (c == '>' && n == '>') return OP_SHR;
    if (c == '=' && n == '=') return OP_EQ;
    if (c == '!' && n == '=') return OP_NE;
    if (c == '<' && n == '=') return OP_LE;
    if (c == '>' && n == '=') return OP_GE;
    if (c == '&' && n == '&') return OP_LAND;
    if (c == '|' && n == '|') return OP_LOR;
    if (c == '<' && n == '>' && (prec == PREC_ASL || prec == PREC_VASM || prec == PREC_CRASM)) return OP_NE;
    if (prec == PREC_ASL) {
        if (c == '!' && n == '!') return OP_LXOR;
        if (c == '>' && n == '<') return OP_MIRROR;
    }
    if (prec == PREC_VASM && c == '/' && n == '/') return '%';
    *length = 1;
    if (prec == PREC_ASL) {
        switch (c) {
            case '^': return OP_POW;
            case '!': return '^';
            case '#': return '%';
            case '%': return 0;   // a binary number, no operator
            default: break;
        }
    }
    if (prec == PREC_VASM) {
        if (c == '!') return '|';
        if (c == '~') return '^';
    }
    switch (c) {
        case '+': case '-': case '*': case '/': case '%': case '&': case '|': case '^':
        case '<': case '>': return c;
        case '=': return OP_EQ;
        default: return 0;
    }
}
