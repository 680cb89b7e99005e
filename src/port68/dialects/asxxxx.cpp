// SPDX-License-Identifier: MIT
// The ASxxxx family (sdas6808 and its kin): free operands, * / before + -, then shifts, ^
// above &, unsigned 32-bit divisions, 'c and "AB without closing quotes, '.' the location,
// $$12 and 0h12 radix forms, assignments in any column, n$ labels in blocks.
#include "port68/dialect.h"
#include "port68/expr_tree.h"

namespace {

// the family has no comparisons
int binding(int op) {
    switch (op) {
        case '*': case '/': case '%': return 6;
        case '+': case '-': return 5;
        case OP_SHL: case OP_SHR: return 4;
        case '^': return 3;
        case '&': return 2;
        case '|': return 1;
        default: return 0;
    }
}

int peek(std::string_view s, size_t p, size_t* length) {
    char c = p < s.size() ? s[p] : '\0', n = p + 1 < s.size() ? s[p + 1] : '\0';
    *length = 2;
    if (int op = peek_two(c, n, false)) return op;
    *length = 1;
    return peek_one(c);
}

const Operators OPERATORS = { binding, peek, false, false };

const char* const TELL_TALES[] = {
    ".AREA", ".MODULE", ".GLOBL", ".SBTTL", ".BLKB", "==",
    // tasm spells these alike
    ".BYTE", ".WORD", ".ORG", ".EQU", ".END", ".DB", ".DW", nullptr,
};

Dialect record() {
    Dialect d;
    d.name = "asxxxx";
    d.operators = &OPERATORS;
    d.free_operand = true;
    d.spaced_operators = true;
    d.assign_anywhere = true;
    d.open_pairs = true;
    d.escapes = ESC_C;
    d.dot_pc = true;
    d.item_pc = true;
    d.prefix_radix = true;
    d.select_bytes = true;
    d.wide = true;
    d.unsigned_wide = true;
    d.case_sensitive = true;
    d.local_scope = SCOPE_SUBROUTINE;
    d.assign_keeps_locals = true;
    d.any_delimiter = true;
    d.align = ALIGN_GAP;
    d.tell_tales = TELL_TALES;
    return d;
}

}  // namespace

const Dialect DIALECT_ASXXXX = record();
