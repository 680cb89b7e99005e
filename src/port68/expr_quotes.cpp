// SPDX-License-Identifier: MIT
// Strings and character constants of other dialects: their quotes and backslash escapes.
#include "port68/expr_tree.h"
#include "port68/text.h"

namespace {

// Reads up to max digits of base at s[*q] into *value; returns how many it read.
int read_code(std::string_view s, size_t* q, int base, int max, int* value) {
    int digits = 0;
    while (digits < max && *q < s.size()) {
        char h = upper_char(s[*q]);
        int d = is_digit(h) ? h - '0' : (h >= 'A' && h <= 'F') ? h - 'A' + 10 : 99;
        if (d >= base) break;
        *value = *value * base + d;
        ++*q;
        ++digits;
    }
    return digits;
}

}  // namespace

bool read_octal_escape(std::string_view s, size_t* pos, std::string* bytes) {
    size_t q = *pos + 1;
    int value = 0;
    if (read_code(s, &q, 8, 3, &value) == 0) return false;
    bytes->push_back(static_cast<char>(value & 0xFF));
    *pos = q;
    return true;
}

// Reads an escape of style (ESC_C or ESC_ASL) after a backslash at s[*pos]; appends its byte.
bool read_escape(std::string_view s, size_t* pos, std::string* bytes, int style) {
    char e = *pos + 1 < s.size() ? s[*pos + 1] : '\0';
    if (style == ESC_ASL) {
        // letters in either case; \H and \I for the quotes; a number is decimal, or hexadecimal
        // after x, or octal after 0
        size_t q = *pos + 2;
        int value = 0;
        char u = upper_char(e);
        if (u == 'X') {
            if (read_code(s, &q, 16, 2, &value) == 0) return false;
        } else if (e == '0') {
            read_code(s, &q, 8, 3, &value);
        } else if (is_digit(e)) {
            q = *pos + 1;
            read_code(s, &q, 10, 3, &value);
            if (value > 255) return false;
        } else {
            switch (u) {
                case 'N': value = '\n'; break;
                case 'R': value = '\r'; break;
                case 'T': value = '\t'; break;
                case 'A': value = '\a'; break;
                case 'B': value = '\b'; break;
                case 'E': value = 27; break;
                case 'H': case '\'': value = '\''; break;
                case 'I': case '"': value = '"'; break;
                case '\\': value = '\\'; break;
                default: return false;
            }
        }
        bytes->push_back(static_cast<char>(value));
        *pos = q;
        return true;
    }
    char v;
    switch (e) {
        case 'n': v = '\n'; break;
        case 'r': v = '\r'; break;
        case 't': v = '\t'; break;
        case '0': v = '\0'; break;
        case 'a': v = '\a'; break;
        case 'b': v = '\b'; break;
        case 'f': v = '\f'; break;
        case 'e': v = 27; break;
        case '\\': case '\'': case '"': v = e; break;
        case 'x': case 'X': {
            // \x41: up to two hexadecimal digits
            size_t q = *pos + 2;
            int value = 0;
            if (read_code(s, &q, 16, 2, &value) == 0) return false;
            bytes->push_back(static_cast<char>(value));
            *pos = q;
            return true;
        }
        default: return false;
    }
    bytes->push_back(v);
    *pos += 2;
    return true;
}

bool read_quoted(std::string_view text, size_t* pos, int escapes, std::string* bytes) {
    char quote = text[*pos];
    size_t p = *pos + 1;
    while (p < text.size()) {
        char c = text[p];
        if (c == quote) {
            if (p + 1 < text.size() && text[p + 1] == quote) {  // a doubled quote stands for itself
                bytes->push_back(quote);
                p += 2;
                continue;
            }
            *pos = p + 1;
            return true;
        }
        if (escapes && c == '\\' && read_escape(text, &p, bytes, escapes)) continue;
        bytes->push_back(c);
        ++p;
    }
    *pos = p;
    return false;
}
