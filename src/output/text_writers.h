// SPDX-License-Identifier: MIT
// Small writers of the output texts: each puts its text at out and returns the position after
// it. They write what the printf conversion named beside each one would write, without the
// cost of parsing a format for every line of a million-line listing. No NUL is written.
#pragma once

#include <cstdint>

inline constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

// "%02X" of a value below 0x100
inline char* put_hex2(char* out, unsigned value) {
    out[0] = HEX_DIGITS[(value >> 4) & 0x0F];
    out[1] = HEX_DIGITS[value & 0x0F];
    return out + 2;
}

// "%04X" of a value below 0x10000
inline char* put_hex4(char* out, unsigned value) {
    put_hex2(out, (value >> 8) & 0xFF);
    put_hex2(out + 2, value & 0xFF);
    return out + 4;
}

// "%05u" of a value below 100000
inline char* put_decimal5(char* out, unsigned value) {
    for (int i = 4; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return out + 5;
}

// count blanks
inline char* put_blanks(char* out, int count) {
    for (int i = 0; i < count; ++i) out[i] = ' ';
    return out + (count > 0 ? count : 0);
}

// "%s"
inline char* put_text(char* out, const char* text) {
    while (*text != '\0') *out++ = *text++;
    return out;
}

// "%-Ws" with W = width: the text, then blanks up to width characters; a longer text is kept whole
inline char* put_padded(char* out, const char* text, int width) {
    char* start = out;
    out = put_text(out, text);
    return put_blanks(out, width - static_cast<int>(out - start));
}
