// SPDX-License-Identifier: MIT
// Small text helpers of port68: character tests, case, trimming.
#pragma once

#include <string>
#include <string_view>

#include "core/ascii.h"

inline bool is_blank(char c) { return c == ' ' || c == '\t'; }
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
inline bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool is_hex_digit(char c) {
    return is_digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
inline char upper_char(char c) { return ascii_upper(c); }

// A character that may stand in a name of some dialect after its first character.
inline bool is_name_char(char c) {
    return is_letter(c) || is_digit(c) || c == '_' || c == '.' || c == '$' || c == '@' || c == '?';
}

inline std::string upper(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = upper_char(c);
    return r;
}

inline std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// trim for operand text: a blank that is the character of a character constant ('c) stays.
inline std::string_view trim_expr(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    size_t end = 0;  // behind the last character that is not a loose blank
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\'' && i + 1 < s.size()) { ++i; end = i + 1; continue; }
        if (!is_blank(s[i])) end = i + 1;
    }
    return s.substr(0, end);
}

inline bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (upper_char(a[i]) != upper_char(b[i])) return false;
    }
    return true;
}

// Whether name is a label our assembler accepts as written: a letter or '_' first, then
// letters, digits, '_', '.' and '$' (the characters an expression reads as one name).
inline bool is_our_name(std::string_view name) {
    if (name.empty() || !(is_letter(name[0]) || name[0] == '_')) return false;
    for (char c : name) {
        if (!continues_symbol_name(c)) return false;
    }
    return true;
}

// Source text quoted in the report: at most 80 characters, then "...".
inline std::string quoted(std::string_view s) {
    if (s.size() <= 80) return std::string(s);
    return std::string(s.substr(0, 80)) + "...";
}
