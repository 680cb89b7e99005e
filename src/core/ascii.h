// SPDX-License-Identifier: MIT
// ASCII character tests shared by the scanner, the evaluator and the symbol table.
#pragma once

// Upper case of an ASCII letter; every other byte unchanged.
inline char ascii_upper(char ch) {
    return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}

// Whether ch may continue a symbol name in an expression: a letter, a digit, '_', '.' or '$'.
inline bool continues_symbol_name(char ch) {
    const char u = ascii_upper(ch);
    return (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '.' || u == '$';
}

// Whether two NUL-terminated texts are equal when ASCII case is ignored.
inline bool equals_ignoring_case(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (ascii_upper(*a) != ascii_upper(*b)) return false;
    }
    return *a == *b;
}
