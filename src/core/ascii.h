// SPDX-License-Identifier: MIT
// ASCII character tests shared by the scanner, the evaluator and the symbol table, and the
// tests of eight bytes at once that the reader and the server's JSON writer make.
#pragma once

#include <cstdint>

inline constexpr uint64_t BYTE_ONES = 0x0101010101010101ULL;   // 0x01 in each byte
inline constexpr uint64_t BYTE_HIGHS = 0x8080808080808080ULL;  // 0x80 in each byte

// The high bit of each zero byte of word is set. A borrow may mark a byte above the lowest
// zero byte too: whether any byte is zero is exact, and which is the lowest in value.
inline uint64_t zero_byte_mask(uint64_t word) { return (word - BYTE_ONES) & ~word & BYTE_HIGHS; }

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
