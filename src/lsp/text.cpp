// SPDX-License-Identifier: MIT
// Lines of a document and the conversion between byte columns and the client's characters.
#include "lsp/text.h"

#include <algorithm>
#include <string_view>

namespace {

// Length in bytes of the UTF-8 sequence that starts with lead; 1 for a byte that starts none.
size_t sequence_length(unsigned char lead) {
    // Continuation bytes (0x80 to 0xBF) also land here and count as one, so malformed text still
    // advances byte by byte.
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF8) return 4;
    return 1;
}

// Characters of the client's kind that the sequence of n bytes stands for.
uint32_t units_of(size_t n, PositionEncoding enc) {
    if (enc == PositionEncoding::Utf8) return static_cast<uint32_t>(n);
    // A four-byte sequence lies beyond U+FFFF and takes a surrogate pair in UTF-16.
    if (enc == PositionEncoding::Utf16) return n == 4 ? 2 : 1;
    return 1;
}

}  // namespace

void DocumentText::set(std::string new_text) {
    text = std::move(new_text);
    line_starts.clear();
    // There is always a first line, even in an empty text. "a\nb\n" gives the starts 0, 2 and 4:
    // the last line is empty.
    line_starts.push_back(0);
    for (size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1)) {
        line_starts.push_back(i + 1);
    }
}

std::string_view DocumentText::line(size_t number) const {
    if (number >= line_starts.size()) return {};
    const size_t start = line_starts[number];
    size_t end = number + 1 < line_starts.size() ? line_starts[number + 1] - 1 : text.size();
    if (end > start && text[end - 1] == '\r') --end;
    return std::string_view(text).substr(start, end - start);
}

// Positions beyond the text or the line are clamped to their end.
size_t offset_at(const DocumentText& doc, uint32_t line, uint32_t character, PositionEncoding enc) {
    if (line >= doc.line_count()) return doc.text.size();
    const std::string_view text = doc.line(line);
    size_t column = 0;
    uint32_t units = 0;
    while (column < text.size() && units < character) {
        // A sequence cut off by the end of the line must not carry column past it.
        const size_t n = std::min(sequence_length(static_cast<unsigned char>(text[column])),
                                  text.size() - column);
        const uint32_t u = units_of(n, enc);
        if (units + u > character) break;  // inside a character: its start
        units += u;
        column += n;
    }
    return doc.line_starts[line] + column;
}

// The reverse of offset_at. A column inside a character counts that character in full.
uint32_t character_at(const DocumentText& doc, size_t line, size_t column, PositionEncoding enc) {
    const std::string_view text = doc.line(line);
    column = std::min(column, text.size());
    uint32_t units = 0;
    for (size_t i = 0; i < column;) {
        const size_t n = std::min(sequence_length(static_cast<unsigned char>(text[i])), text.size() - i);
        units += units_of(n, enc);
        i += n;
    }
    return units;
}

void apply_edit(DocumentText& doc, uint32_t start_line, uint32_t start_character, uint32_t end_line,
                uint32_t end_character, const std::string& replacement, PositionEncoding enc) {
    // Both offsets are taken from the old text, before anything moves.
    size_t from = offset_at(doc, start_line, start_character, enc);
    size_t to = offset_at(doc, end_line, end_character, enc);
    if (from > to) std::swap(from, to);
    std::string text = std::move(doc.text);
    text.replace(from, to - from, replacement);
    // Going through set rebuilds line_starts, which no longer fits the edited text.
    doc.set(std::move(text));
}
