// SPDX-License-Identifier: MIT
// A document as the editor holds it: its lines, and positions in the encoding agreed with the client.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// How the client counts the characters of a line (LSP positionEncoding).
enum class PositionEncoding { Utf16, Utf8, Utf32 };

// The text of a document, read two ways. The client's lines end at LF, CRLF or a lone CR, as
// the protocol has it; the assembler's lines end at LF only, and it drops every CR and NUL, so
// a lone CR joins two client lines into one of the assembler's, and a CR or NUL inside a line
// is no column to it. Positions of the analysis (engine lines from 0 and columns among the
// bytes the assembler kept) are turned into byte offsets here, and offsets into the client's
// positions, so that neither reading leaks into the other.
struct DocumentText {
    std::string text;
    std::vector<size_t> line_starts;    // the client's lines: byte offset of each line's start
    std::vector<size_t> engine_starts;  // the assembler's lines: byte offset of each line's start
    std::vector<size_t> engine_dropped; // the assembler's lines that hold a CR or NUL before
                                        // their line end (sorted): the only slow columns

    void set(std::string new_text);
    size_t line_count() const { return line_starts.size(); }
    // Bytes of the client's line (from 0) without its line end; empty past the last line.
    std::string_view line(size_t number) const;

    size_t engine_line_count() const { return engine_starts.size(); }
    // Bytes of the assembler's line (from 0) without its LF and the CR before it; a CR or NUL
    // inside is still there (see engine_width).
    std::string_view engine_line(size_t number) const;
    // Columns of the assembler's line: its bytes without the CRs and NULs it drops.
    size_t engine_width(size_t number) const;
    // The assembler's line as it reads it: the bytes it keeps, indexed by its columns.
    std::string engine_text(size_t number) const;
    // Whether the assembler's line holds a CR or NUL that it drops.
    bool engine_has_dropped(size_t number) const;
};

// A position as the client counts it.
struct TextPosition {
    uint32_t line = 0;       // the client's line, from 0
    uint32_t character = 0;  // in the client's units
};

// Byte offset in the document of (line, character); a character past the end of its line is
// the line's end, a line past the last one the end of the document.
size_t offset_at(const DocumentText& doc, uint32_t line, uint32_t character, PositionEncoding enc);

// The client's position of a byte offset (an offset inside a line end or a character: its start).
TextPosition position_at(const DocumentText& doc, size_t offset, PositionEncoding enc);

// Characters of a UTF-8 text in the client's units.
size_t text_units(std::string_view text, PositionEncoding enc);

// The character position, in the client's units, of byte column of a client line (clamped to it).
uint32_t character_at(const DocumentText& doc, size_t line, size_t column, PositionEncoding enc);

// Byte offset of column (the assembler's, from 0) of the assembler's line; a column past the
// end of the line is its end, a line past the last one the end of the document.
size_t engine_offset(const DocumentText& doc, size_t line, size_t column);

// The assembler's line and column of a byte offset (a dropped byte: the column after it).
void engine_position(const DocumentText& doc, size_t offset, size_t* line, size_t* column);

// Replaces the text between two positions (either order) with replacement.
void apply_edit(DocumentText& doc, uint32_t start_line, uint32_t start_character,
                uint32_t end_line, uint32_t end_character, const std::string& replacement,
                PositionEncoding enc);
