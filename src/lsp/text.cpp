// SPDX-License-Identifier: MIT
// Lines of a document and the conversion between byte columns and the client's characters.
#include "lsp/text.h"

#include <algorithm>
#include <cstring>
#include <iterator>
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

// The bytes the assembler drops wherever they stand.
bool is_dropped(char ch) { return ch == '\r' || ch == '\0'; }

}  // namespace

// Offsets of every byte ch in text, found with memchr (a change re-reads the whole document).
void offsets_of(const std::string& text, char ch, std::vector<size_t>& out) {
    const char* base = text.data();
    const char* end = base + text.size();
    for (const char* p = base; p < end;) {
        const void* hit = std::memchr(p, ch, static_cast<size_t>(end - p));
        if (hit == nullptr) break;
        const char* at = static_cast<const char*>(hit);
        out.push_back(static_cast<size_t>(at - base));
        p = at + 1;
    }
}

void DocumentText::set(std::string new_text) {
    text = std::move(new_text);
    engine_starts.assign(1, 0);
    engine_dropped.clear();
    offsets_of(text, '\n', engine_starts);
    for (size_t i = 1; i < engine_starts.size(); ++i) ++engine_starts[i];  // after each LF
    // CRs and NULs are rare but for the CR of a CRLF: each is looked at once.
    std::vector<size_t> lone;     // lone CRs: a line end for the client, dropped by the assembler
    std::vector<size_t> dropped;  // lone CRs and NULs
    std::vector<size_t> found;
    offsets_of(text, '\r', found);
    for (size_t at : found) {
        if (at + 1 < text.size() && text[at + 1] == '\n') continue;
        lone.push_back(at);
        dropped.push_back(at);
    }
    found.clear();
    offsets_of(text, '\0', found);
    dropped.insert(dropped.end(), found.begin(), found.end());
    if (lone.empty()) {
        line_starts = engine_starts;
    } else {
        line_starts.clear();
        line_starts.reserve(engine_starts.size() + lone.size());
        for (size_t& at : lone) ++at;  // the line starts after the CR
        std::merge(engine_starts.begin(), engine_starts.end(), lone.begin(), lone.end(), std::back_inserter(line_starts));
    }
    for (size_t at : dropped) {
        const auto after = std::upper_bound(engine_starts.begin(), engine_starts.end(), at);
        engine_dropped.push_back(static_cast<size_t>(after - engine_starts.begin()) - 1);
    }
    std::sort(engine_dropped.begin(), engine_dropped.end());
    engine_dropped.erase(std::unique(engine_dropped.begin(), engine_dropped.end()), engine_dropped.end());
}

std::string_view DocumentText::line(size_t number) const {
    if (number >= line_starts.size()) return {};
    const size_t start = line_starts[number];
    size_t end = text.size();
    if (number + 1 < line_starts.size()) {
        end = line_starts[number + 1] - 1;  // the LF or the lone CR
        if (text[end] == '\n' && end > start && text[end - 1] == '\r') --end;
    }
    return std::string_view(text).substr(start, end - start);
}

std::string_view DocumentText::engine_line(size_t number) const {
    if (number >= engine_starts.size()) return {};
    const size_t start = engine_starts[number];
    size_t end = number + 1 < engine_starts.size() ? engine_starts[number + 1] - 1 : text.size();
    if (end > start && text[end - 1] == '\r') --end;
    return std::string_view(text).substr(start, end - start);
}

bool DocumentText::engine_has_dropped(size_t number) const {
    return std::binary_search(engine_dropped.begin(), engine_dropped.end(), number);
}

size_t DocumentText::engine_width(size_t number) const {
    const std::string_view bytes = engine_line(number);
    if (!engine_has_dropped(number)) return bytes.size();
    return static_cast<size_t>(std::count_if(bytes.begin(), bytes.end(), [](char ch) { return !is_dropped(ch); }));
}

std::string DocumentText::engine_text(size_t number) const {
    std::string kept(engine_line(number));
    if (engine_has_dropped(number)) kept.erase(std::remove_if(kept.begin(), kept.end(), is_dropped), kept.end());
    return kept;
}

size_t engine_offset(const DocumentText& doc, size_t line, size_t column) {
    if (line >= doc.engine_line_count()) return doc.text.size();
    const size_t start = doc.engine_starts[line];
    const std::string_view bytes = doc.engine_line(line);
    if (!doc.engine_has_dropped(line)) return start + std::min(column, bytes.size());
    size_t kept = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (is_dropped(bytes[i])) continue;
        if (kept == column) return start + i;
        ++kept;
    }
    return start + bytes.size();
}

void engine_position(const DocumentText& doc, size_t offset, size_t* line, size_t* column) {
    const auto after = std::upper_bound(doc.engine_starts.begin(), doc.engine_starts.end(), offset);
    *line = static_cast<size_t>(after - doc.engine_starts.begin()) - 1;
    const size_t start = doc.engine_starts[*line];
    const std::string_view bytes = doc.engine_line(*line);
    const size_t end = std::min(offset - start, bytes.size());
    if (!doc.engine_has_dropped(*line)) {
        *column = end;
        return;
    }
    *column = static_cast<size_t>(
        std::count_if(bytes.begin(), bytes.begin() + static_cast<long>(end), [](char ch) { return !is_dropped(ch); }));
}

TextPosition position_at(const DocumentText& doc, size_t offset, PositionEncoding enc) {
    offset = std::min(offset, doc.text.size());
    const auto after = std::upper_bound(doc.line_starts.begin(), doc.line_starts.end(), offset);
    const size_t line = static_cast<size_t>(after - doc.line_starts.begin()) - 1;
    TextPosition p;
    p.line = static_cast<uint32_t>(line);
    p.character = character_at(doc, line, offset - doc.line_starts[line], enc);
    return p;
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

size_t text_units(std::string_view text, PositionEncoding enc) {
    size_t units = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t n = std::min(sequence_length(static_cast<unsigned char>(text[i])), text.size() - i);
        units += units_of(n, enc);
        i += n;
    }
    return units;
}

uint32_t character_at(const DocumentText& doc, size_t line, size_t column, PositionEncoding enc) {
    const std::string_view text = doc.line(line);
    column = std::min(column, text.size());
    // Before the first byte above ASCII every encoding counts bytes: most lines end there.
    size_t ascii = 0;
    while (ascii < column && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
    uint32_t units = static_cast<uint32_t>(ascii);
    for (size_t i = ascii; i < column;) {
        const size_t n = std::min(sequence_length(static_cast<unsigned char>(text[i])), text.size() - i);
        units += units_of(n, enc);
        i += n;
    }
    return units;
}

namespace {

// Whether text holds a byte that ends a line or that the assembler drops.
bool holds_line_byte(std::string_view text) {
    for (const char ch : text) {
        if (ch == '\n' || ch == '\r' || ch == '\0') return true;
    }
    return false;
}

// Adds delta to every offset in starts after offset.
void shift_after(std::vector<size_t>& starts, size_t offset, long long delta) {
    for (auto it = std::upper_bound(starts.begin(), starts.end(), offset); it != starts.end(); ++it) {
        *it = static_cast<size_t>(static_cast<long long>(*it) + delta);
    }
}

}  // namespace

void apply_edit(DocumentText& doc, uint32_t start_line, uint32_t start_character, uint32_t end_line,
                uint32_t end_character, const std::string& replacement, PositionEncoding enc) {
    size_t from = offset_at(doc, start_line, start_character, enc);
    size_t to = offset_at(doc, end_line, end_character, enc);
    if (from > to) std::swap(from, to);
    // A key typed inside a line moves the lines after it and changes none: their starts are
    // shifted instead of found again in the whole text. Not after a CR, which the edit could
    // part from its LF or join to one.
    const std::string_view removed = std::string_view(doc.text).substr(from, to - from);
    if (!holds_line_byte(removed) && !holds_line_byte(replacement) && (from == 0 || doc.text[from - 1] != '\r')) {
        const long long delta = static_cast<long long>(replacement.size()) - static_cast<long long>(to - from);
        doc.text.replace(from, to - from, replacement);
        shift_after(doc.engine_starts, from, delta);
        shift_after(doc.line_starts, from, delta);
        return;
    }
    std::string text = std::move(doc.text);
    text.replace(from, to - from, replacement);
    doc.set(std::move(text));
}
