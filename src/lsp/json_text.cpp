// SPDX-License-Identifier: MIT
// JSON text written by hand for the large answers: strings, numbers, positions and ranges.
#include "lsp/json_text.h"

#include <nlohmann/json.hpp>

namespace asm68 {

void json_string(std::string& out, std::string_view text) {
    // Printable ASCII without a quote or backslash is written as it is; anything else (an
    // escape, UTF-8, a byte that is not UTF-8) is rare and left to the library, so that its
    // escapes and replacements are the ones a client has always seen.
    bool plain = true;
    for (const char ch : text) {
        const unsigned char u = static_cast<unsigned char>(ch);
        if (u < 0x20 || u > 0x7E || ch == '"' || ch == '\\') {
            plain = false;
            break;
        }
    }
    if (!plain) {
        out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    out += '"';
    out.append(text.data(), text.size());
    out += '"';
}

void json_number(std::string& out, long long value) {
    // Written by hand: the answers hold a few numbers per line, and snprintf's format parsing
    // was a tenth of the time of a symbol outline.
    char digits[24];
    char* end = digits + sizeof digits;
    char* p = end;
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    do {
        *--p = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *--p = '-';
    out.append(p, static_cast<size_t>(end - p));
}

void json_position(std::string& out, TextPosition p) {
    out += "{\"character\":";
    json_number(out, p.character);
    out += ",\"line\":";
    json_number(out, p.line);
    out += '}';
}

void json_range(std::string& out, const LspRange& r) {
    out += "{\"end\":";
    json_position(out, r.end);
    out += ",\"start\":";
    json_position(out, r.start);
    out += '}';
}

}  // namespace asm68
