// SPDX-License-Identifier: MIT
// A document as the editor holds it: its lines, and positions in the encoding agreed with the client.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// How the client counts the characters of a line (LSP positionEncoding).
enum class PositionEncoding { Utf16, Utf8, Utf32 };

// The text of a document with the byte offset where each line starts. Lines end at a line
// feed, as the assembler reads them; a carriage return before it belongs to the line end.
struct DocumentText {
    std::string text;
    std::vector<size_t> line_starts;  // byte offset of each line's first character

    void set(std::string new_text);
    size_t line_count() const { return line_starts.size(); }
    // Bytes of line (from 0) without its line end; empty past the last line.
    std::string_view line(size_t number) const;
};

// Byte offset in the document of (line, character); a character past the end of its line is
// the line's end, a line past the last one the end of the document.
size_t offset_at(const DocumentText& doc, uint32_t line, uint32_t character, PositionEncoding enc);

// The character position, in the client's units, of byte column of a line (clamped to it).
uint32_t character_at(const DocumentText& doc, size_t line, size_t column, PositionEncoding enc);

// Replaces the text between two positions (either order) with replacement.
void apply_edit(DocumentText& doc, uint32_t start_line, uint32_t start_character,
                uint32_t end_line, uint32_t end_character, const std::string& replacement,
                PositionEncoding enc);
