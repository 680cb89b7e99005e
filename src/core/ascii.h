// ASCII character tests shared by the scanner, the evaluator and the symbol table.
#pragma once

// Upper case of an ASCII letter; every other byte unchanged.
inline char ascii_upper(char ch) {
    return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
}

// Whether two NUL-terminated texts are equal when ASCII case is ignored.
inline bool equals_ignoring_case(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        if (ascii_upper(*a) != ascii_upper(*b)) return false;
    }
    return *a == *b;
}
