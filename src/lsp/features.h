// SPDX-License-Identifier: MIT
// What the language server's answers share: positions in a document and the symbols in it.
#pragma once

#include <string>
#include <vector>

#include "lsp/server.h"

namespace asm68 {

// Whether mnemonic (upper case, a register letter joined: LDAA) is an instruction or a
// directive of cpu.
bool cpu_has(const CpuProfile& cpu, const std::string& mnemonic);

// "$0100": value in upper-case hexadecimal with digits digits.
std::string hex(unsigned value, int digits);

// A line or character number of the protocol: an integer from 0 to 2^31 - 1. Anything else
// (a negative, a fraction, 2^32, 1e308) throws std::invalid_argument, which the server answers
// with InvalidParams.
uint32_t position_number(const Json& value);

// The line and character of an LSP position; false when it is not one.
bool read_position(const Json& position, uint32_t* line, uint32_t* character);

// The assembler's column of an LSP position and, in line, its line (from 0). Throws
// std::invalid_argument for a position that is not one.
size_t column_at(const Server& s, const Document& doc, const Json& position, size_t* line);

// The assembler's line (from 0) of the client's line (a line past the end: the count of lines).
size_t engine_line_of(const Server& s, const Document& doc, const Json& line);

// The part of an editor line (a line of 127 characters or more has several) holding column.
const LineFact* part_at(const Document& doc, size_t line, size_t column);

// The symbol whose reference or label is at column of line: its index into the analysis'
// symbols, and in start and end its columns; -1 when there is none.
int symbol_at(const Document& doc, size_t line, size_t column, size_t* start, size_t* end);

// The symbol at the position of a request's params, with the line and columns it was found at.
struct SymbolHit {
    size_t line = 0;    // editor line, from 0
    size_t column = 0;  // byte column of the position
    size_t start = 0;   // the reference's or label's columns
    size_t end = 0;
    int    node = -1;   // index into the analysis' symbols; -1 when there is no symbol there
};
SymbolHit symbol_under(const Server& s, const Document& doc, const Json& params);


// A place that names a symbol: line (from 0) and byte columns.
struct SymbolPlace {
    size_t line;
    size_t start;
    size_t end;
    bool   definition;  // the label field of a defining line
};

std::vector<SymbolPlace> places_of(const Document& doc, int node, bool declarations);

}  // namespace asm68
