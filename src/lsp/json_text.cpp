// SPDX-License-Identifier: MIT
// JSON text written by hand for the large answers: strings, numbers, positions and ranges.
#include "lsp/json_text.h"

#include <cstdint>
#include <cstring>

#include <nlohmann/json.hpp>

#include "core/ascii.h"

namespace asm68 {
namespace {

// Whether the 8 bytes at p are all printable ASCII other than a quote or a backslash.
bool plain_word(const char* p) {
    uint64_t x;
    std::memcpy(&x, p, sizeof x);
    if ((x & BYTE_HIGHS) != 0) return false;                      // UTF-8 or a byte that is not
    if (((x - 0x20 * BYTE_ONES) & BYTE_HIGHS) != 0) return false;  // a control character
    if (((x + BYTE_ONES) & BYTE_HIGHS) != 0) return false;        // DEL
    return zero_byte_mask(x ^ ('"' * BYTE_ONES)) == 0 && zero_byte_mask(x ^ ('\\' * BYTE_ONES)) == 0;
}

bool plain_byte(char ch) {
    const unsigned char u = static_cast<unsigned char>(ch);
    return u >= 0x20 && u <= 0x7E && ch != '"' && ch != '\\';
}

// Whether text stands in a JSON string as it is: printable ASCII, no quote, no backslash.
bool json_plain(std::string_view text) {
    const char* p = text.data();
    const char* end = p + text.size();
    for (; end - p >= 8; p += 8) {
        if (!plain_word(p)) return false;
    }
    for (; p < end; ++p) {
        if (!plain_byte(*p)) return false;
    }
    return true;
}

}  // namespace

void json_string(std::string& out, std::string_view text) {
    // Printable ASCII without a quote or backslash is written as it is; anything else (an
    // escape, UTF-8, a byte that is not UTF-8) is rare and left to the library, so that its
    // escapes and replacements are the ones a client has always seen. The test for it takes
    // eight bytes at a time: the texts of a publication are a megabyte.
    if (!json_plain(text)) {
        out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    const size_t at = out.size();
    out.resize(at + text.size() + 2);
    char* p = &out[at];
    *p++ = '"';
    std::memcpy(p, text.data(), text.size());
    p[text.size()] = '"';
}

namespace {

// Writes the digits of value at p; returns the end.
char* put_number(char* p, long long value) {
    // By hand: the answers hold a few numbers per line, and snprintf's format parsing was a
    // tenth of the time of a symbol outline.
    char digits[24];
    char* end = digits + sizeof digits;
    char* d = end;
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    do {
        *--d = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *--d = '-';
    const size_t n = static_cast<size_t>(end - d);
    std::memcpy(p, d, n);
    return p + n;
}

template <size_t N>
char* put_literal(char* p, const char (&text)[N]) {
    std::memcpy(p, text, N - 1);
    return p + (N - 1);
}

char* put_position(char* p, TextPosition position) {
    p = put_literal(p, "{\"character\":");
    p = put_number(p, position.character);
    p = put_literal(p, ",\"line\":");
    p = put_number(p, position.line);
    *p++ = '}';
    return p;
}

// The range's text written at p (at most RANGE_MAX bytes); returns its end.
constexpr size_t RANGE_MAX = 112;
char* put_range(char* p, const LspRange& r) {
    p = put_literal(p, "{\"end\":");
    p = put_position(p, r.end);
    p = put_literal(p, ",\"start\":");
    p = put_position(p, r.start);
    *p++ = '}';
    return p;
}

}  // namespace

void json_number(std::string& out, long long value) {
    char text[24];
    out.append(text, static_cast<size_t>(put_number(text, value) - text));
}

void json_position(std::string& out, TextPosition p) {
    char text[48];
    out.append(text, static_cast<size_t>(put_position(text, p) - text));
}

void json_range(std::string& out, const LspRange& r) {
    // One append for the whole range: it is written once per diagnostic and symbol.
    char text[RANGE_MAX];
    out.append(text, static_cast<size_t>(put_range(text, r) - text));
}

}  // namespace asm68
