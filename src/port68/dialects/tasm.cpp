// SPDX-License-Identifier: MIT
// tasm: free operands from left to right, '$' the location, C escapes, #define and #include in
// column 1, a trailing comma in a data list that adds nothing.
#include "port68/dialect.h"

namespace {

const char* const TELL_TALES[] = {
    ".TEXT", ".BLOCK", ".MSFIRST", ".LSFIRST", ".FILL", "#INCLUDE", "#DEFINE",
    // the ASxxxx family spells these alike
    ".BYTE", ".WORD", ".ORG", ".EQU", ".END", ".DB", ".DW", nullptr,
};

Dialect record() {
    Dialect d;
    d.name = "tasm";
    d.operators = &OPERATORS_LEFT_TO_RIGHT;
    d.free_operand = true;
    d.spaced_operators = true;
    d.closing_quote = true;
    d.escapes = ESC_C;
    d.dollar_pc = true;
    d.case_sensitive = true;
    d.star_org = true;
    d.trailing_comma = true;
    d.tell_tales = TELL_TALES;
    return d;
}

}  // namespace

const Dialect DIALECT_TASM = record();
