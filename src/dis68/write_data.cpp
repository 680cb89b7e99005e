// SPDX-License-Identifier: MIT
// The data lines: text runs as FCC with their terminators, words that point at labels as FDB,
// the rest as FCB, eight bytes a line.
#include "dis68/write_lines.h"

namespace dis68 {
namespace {

constexpr int BYTES_PER_LINE = 8;
constexpr int WORDS_PER_LINE = 4;
constexpr size_t TEXT_PER_LINE = 40;
constexpr int TEXT_RUN_MIN = 4;        // printable characters that make a text

bool printable(uint8_t b) { return b >= 0x20 && b < 0x7F; }

const char* delimiter_for(const Image& im, uint32_t from, uint32_t count) {
    static const char* const DELIMITERS[] = {"/", "\"", "'", "|", "!", "#", "%", "&", ":", "=", "@", "^", "~"};
    for (const char* d : DELIMITERS) {
        bool used = false;
        for (uint32_t i = 0; i < count && !used; ++i) used = im.byte[from + i] == static_cast<uint8_t>(*d);
        if (!used) return d;
    }
    return nullptr;
}

uint32_t text_run(const Image& im, uint32_t from, uint32_t end) {
    uint32_t n = 0;
    while (from + n < end && printable(im.byte[from + n])) ++n;
    return n;
}

bool label_word(const Out& out, uint32_t at, uint32_t end) {
    return at + 1 < end && label_at(out.names, image_word(*out.p.image, at)) != nullptr;
}

// The byte after a text when it ends the text as monitors do: $00, $04, or the last character
// with bit 7 set (written as the character plus $80). Advances at past it.
void put_terminator(Out& out, uint32_t& at) {
    const uint8_t b = out.p.image->byte[at];
    const uint8_t low = b & 0x7F;
    const bool letter = (low >= 'A' && low <= 'Z') || (low >= 'a' && low <= 'z') || (low >= '0' && low <= '9');
    if (b == 0x00 || b == 0x04) {
        add_item(out, at, 1, false);
        put_fields(out, "", "FCB", hex2(b));
        ++at;
    } else if ((b & 0x80) != 0 && letter) {
        add_item(out, at, 1, false);
        put_fields(out, "", "FCB", std::string("'") + static_cast<char>(low) + "+$80");
        ++at;
    }
}

}  // namespace

// Writes the data bytes from..end (no label or instruction inside, a label perhaps at from).
void put_data(Out& out, uint32_t from, uint32_t end) {
    const Program& p = out.p;
    const Image& im = *p.image;
    uint32_t at = from;
    while (at < end) {
        const std::string label = at == from ? line_label(out, at) : "";
        const uint32_t text = text_run(im, at, end);
        const uint8_t type = p.data_type[at];
        if (!out.options.all_raw && (text >= TEXT_RUN_MIN || (type == DT_TEXT && text > 0)) && type != DT_WORDS) {
            const uint32_t n = text < TEXT_PER_LINE ? text : static_cast<uint32_t>(TEXT_PER_LINE);
            if (const char* d = delimiter_for(im, at, n)) {
                add_item(out, at, n, false);
                put_fields(out, label, "FCC", d + std::string(reinterpret_cast<const char*>(&im.byte[at]), n) + d);
                at += n;
                if (n == text && at < end) put_terminator(out, at);
                continue;
            }
        }
        const bool words = !out.options.all_raw &&
                           ((type == DT_WORDS && at + 1 < end) || (label_word(out, at, end) && label_word(out, at + 2, end)));
        if (words) {
            std::string operand;
            uint32_t n = 0;
            while (n < WORDS_PER_LINE && at + 2 * n + 1 < end && (n == 0 || p.vectors.count(static_cast<uint16_t>(at + 2 * n)) == 0) &&
                   (p.data_type[at + 2 * n] == DT_WORDS || label_word(out, at + 2 * n, end))) {
                const uint16_t w = image_word(im, at + 2 * n);
                const std::string* name = label_at(out.names, w);
                if (name == nullptr) {
                    const auto equ = out.names.equ.find(w);
                    if (equ != out.names.equ.end()) name = &equ->second;
                }
                if (n > 0) operand += ',';
                operand += name != nullptr ? *name : hex4(w);
                ++n;
            }
            add_item(out, at, 2 * n, false);
            const auto vector = p.vectors.find(static_cast<uint16_t>(at));
            put_fields(out, label, "FDB", operand, vector != p.vectors.end() ? std::string(vector->second) + " vector" : "");
            at += 2 * n;
            continue;
        }
        uint32_t n = 1;
        while (n < BYTES_PER_LINE && at + n < end && (out.options.all_raw ||
               (text_run(im, at + n, end) < TEXT_RUN_MIN && p.data_type[at + n] != DT_WORDS &&
                !(label_word(out, at + n, end) && label_word(out, at + n + 2, end))))) {
            ++n;
        }
        add_item(out, at, n, false);
        put_fields(out, label, "FCB", bytes_text(im, at, n));
        at += n;
    }
}


}  // namespace dis68
