// SPDX-License-Identifier: MIT
// crasm: free operands, C escapes, 32-bit values, each operator on a level of its own (>>
// tighter than <<, / tighter than *), <> for "not equal" in conditions, and a closed set of
// pseudo-mnemonics: any other word is a label (SET) or a macro.
#include "port68/dialect.h"
#include "port68/expr_tree.h"

namespace {

int binding(int op) {
    switch (op) {
        case OP_SHR: return 9;
        case OP_SHL: return 8;
        case '^': return 7;
        case '&': return 6;
        case '|': return 5;
        case '/': case '%': return 4;
        case '*': return 3;
        case '+': case '-': return 2;
        case '<': case '>': case OP_LE: case OP_GE: case OP_EQ: case OP_NE: return 1;  // IF conditions
        default: return 0;
    }
}

int peek(std::string_view s, size_t p, size_t* length) {
    char c = p < s.size() ? s[p] : '\0', n = p + 1 < s.size() ? s[p + 1] : '\0';
    *length = 2;
    if (int op = peek_two(c, n, true)) return op;
    *length = 1;
    return peek_one(c);
}

const Operators OPERATORS = { binding, peek, false, false };

const char* const DIRECTIVES[] = {
    "CPU", "OUTPUT", "CODE", "DUMMY", "EQU", "=", "DB", "DW", "DL", "DDB", "ASC", "DS", "ALIGN",
    "IF", "ELSE", "ENDC", "MACRO", "ENDM", "EXITM", "INCLUDE", "LIST", "CLIST", "ILIST", "MLIST",
    "NAM", "PAGE", "SKIP", "FAIL", nullptr,
};

const char* const TELL_TALES[] = {
    "CPU", "OUTPUT", "CODE", "DUMMY", "ASC", "CLIST", "ILIST", "MLIST", nullptr,
};

// PAGE alone is a page break of many assemblers; PAGE n,m is crasm's page size
void line_tells(const GuessLine& line, std::vector<std::string>* found) {
    if (line.word == "PAGE" && !line.operand.empty() && line.operand[0] >= '0' && line.operand[0] <= '9' &&
        line.operand.find(',') != std::string_view::npos)
        found->push_back("PAGE n,m");
}

Dialect record() {
    Dialect d;
    d.name = "crasm";
    d.operators = &OPERATORS;
    d.free_operand = true;
    d.spaced_operators = true;
    d.mnemonic_first = true;
    d.indented_labels = true;
    d.closing_quote = true;
    d.escapes = ESC_C;
    d.wide = true;
    d.names32 = true;
    d.local_scope = SCOPE_SECTION;
    d.star_org = true;
    d.space_zeros = true;
    d.string_low_byte = true;
    d.bit_refs = true;
    d.reserving_sections = true;
    d.align = ALIGN_PARITY;
    d.directives = DIRECTIVES;
    d.tell_tales = TELL_TALES;
    d.line_tells = line_tells;
    return d;
}

}  // namespace

const Dialect DIALECT_CRASM = record();
