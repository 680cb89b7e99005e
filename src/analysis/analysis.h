// SPDX-License-Identifier: MIT
// The analysis of a source held in memory: both passes of the engine, recorded line by line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct CpuProfile;

namespace asm68 {

// A run of one of the analysis's pools: where it starts and how many elements it has. The
// lines keep their texts, bytes, terms and diagnostics in a few large pools, so that a line
// costs no allocation of its own.
struct Piece {
    uint32_t at = 0;    // first element
    uint32_t size = 0;  // elements
};

// The elements of a Piece, for range-for.
template <typename T>
struct Slice {
    const T* first = nullptr;  // first element
    const T* last = nullptr;   // one past the last
    const T* begin() const { return first; }
    const T* end() const { return last; }
    size_t size() const { return static_cast<size_t>(last - first); }
    bool empty() const { return first == last; }
    const T& operator[](size_t i) const { return first[i]; }
    const T& front() const { return *first; }
    const T& back() const { return last[-1]; }
};

// One term of an expression as the evaluator took it. Columns count from 0 in the editor line.
struct TermFact {
    int      expression;  // number of the expression within its line, from 0
    int      start;       // column of the term's first character
    int      end;         // column one past its last character
    char     op;          // operator before it ('+' for a first term without sign)
    bool     first;       // first term of its expression
    bool     symbol;      // a symbol term
    int      node;        // symbol terms: index into Analysis::symbols, or -1 when none was found
    uint16_t value;       // the term's value as the evaluator has it (16 bits)
    uint32_t wide;        // a number: its value before the wrap (at most 0xFFFFFFFF); else value
    uint16_t result;      // the expression's value once this term is applied
    Piece    text;        // the term as written (Analysis::chars; Analysis::text reads it)
};

// One line of pass 2. A line of 127 characters or more is read as several parts, each its own
// LineFact with the same editor line.
struct LineFact {
    uint32_t editor_line = 0;   // line as an editor counts it, from 1
    uint32_t listing_line = 0;  // the engine's line number as the listing shows it (wraps at 65536)
    uint32_t line_count = 0;    // the same count unwrapped: what a symbol's engine_line counts in
    int      part = 0;          // 0, or the number of the part of a cut line
    int      offset = 0;        // column of the editor line where this part starts
    bool     comment = false;   // a '*' line: only text and diagnostics are meaningful
    bool     cut = false;       // the line goes on in a next part
    Piece    text;              // the part as the engine read it, without its line feed (chars)
    Piece    label, mnemonic, operand;  // fields (chars); the mnemonic as normalised ("LDA B")
    int      mnemonic_col = 0;  // columns (editor line, from 0) where the fields start
    int      operand_col = 0;
    int      comment_col = 0;   // where the comment (or the end of the line) starts
    int      insn_class = -1;   // InsnClass
    int      opcode = 0;        // directive number or final opcode
    int      mode = -1;         // OperandMode the encoder took, -1 when none
    uint16_t location = 0;      // where the line began
    int32_t  listed_address = -1;  // the address its listing line shows (ORG: the new one); -1 none
    uint16_t operand_value = 0; // bytes after the opcode; branches: the offset
    uint16_t length = 0;        // the engine's insn_length (RMB: the reserved size)
    uint16_t advance = 0;       // how far the location counter moved
    Piece    bytes;             // bytes written at location on, continuation bytes included (byte_pool)
    bool     forward = false;   // the last expression used a symbol defined below or undefined
    int      label_node = -1;   // index into Analysis::symbols of the line's label, or -1
    Piece    diagnostics;       // the engine's texts, without line feed (diagnostic_pool)
    Piece    terms;             // every term of the line, in reading order (term_pool)
    int      pass1_advance = -1;  // how far the same line moved the counter in pass 1; -1 unknown
    uint16_t pass1_location = 0;  // where the same line began in pass 1
    uint16_t label_value = 0;     // the label's value once the line was done
    uint16_t pass1_label_value = 0;  // the same in pass 1
};

struct SymbolFact {
    std::string name;          // as written in the defining line
    uint16_t value = 0;
    uint16_t flags = 0;        // SYM_ bits
    uint32_t engine_line = 0;  // the node's line as the engine keeps it (a line_count; LINE_FORWARD
                               // after an EQU or SET with a forward reference)
    uint32_t editor_line = 0;  // editor line of the first pass-2 line that defines it; 0 unknown
    uint32_t references = 0;   // symbol terms of pass 2 that name it
};

struct Analysis {
    const CpuProfile* cpu = nullptr;
    std::vector<LineFact> lines;
    std::vector<SymbolFact> symbols;  // in creation order
    bool failed = false;              // a hard failure ended the run early
    std::string failure;              // its message, without line feed
    uint32_t failure_line = 0;        // editor line being read when it happened
    int error_count = 0;              // diagnostics of pass 2
    int status = 0;                   // the exit status the program would end with

    std::string chars;                      // the texts of lines, fields and terms
    std::vector<uint8_t> byte_pool;         // the bytes of the lines
    std::vector<TermFact> term_pool;        // the terms of the lines
    std::vector<std::string> diagnostic_pool;  // the diagnostics of the lines

    std::string_view str(Piece p) const { return std::string_view(chars.data() + p.at, p.size); }
    std::string_view text(const LineFact& l) const { return str(l.text); }
    std::string_view label(const LineFact& l) const { return str(l.label); }
    std::string_view mnemonic(const LineFact& l) const { return str(l.mnemonic); }
    std::string_view operand(const LineFact& l) const { return str(l.operand); }
    std::string_view text(const TermFact& t) const { return str(t.text); }
    Slice<uint8_t> bytes(const LineFact& l) const { return slice(byte_pool, l.bytes); }
    Slice<TermFact> terms(const LineFact& l) const { return slice(term_pool, l.terms); }
    Slice<std::string> diagnostics(const LineFact& l) const { return slice(diagnostic_pool, l.diagnostics); }

  private:
    template <typename T>
    static Slice<T> slice(const std::vector<T>& pool, Piece p) {
        return Slice<T>{pool.data() + p.at, pool.data() + p.at + p.size};
    }
};

// text in upper case, as the assembler compares names and mnemonics (ASCII letters only).
std::string upper_text(std::string_view text);

// The first word of the mnemonic field as written: LDAB, or the LDA of LDA B (the engine keeps
// "LDA B" for both); "" for a line without one. The view points into the analysis's text.
std::string_view written_mnemonic_view(const Analysis& analysis, const LineFact& line);
std::string written_mnemonic(const Analysis& analysis, const LineFact& line);

// Gives line the text text in place of the one it was read with. Only for a change that a
// run of the engine could not tell from the old text (inside a comment): every other field
// stays as it is.
void analysis_replace_text(Analysis& analysis, LineFact& line, std::string_view text);

// Assembles text with cpu, both passes, in memory, through the runner. Never ends the process:
// a hard failure (memory, the engine's exit door) ends the analysis with failed and failure
// set. fail_allocation >= 0 makes that allocation fail.
Analysis analyze_source(const std::string& text, const CpuProfile& cpu, long fail_allocation = -1);

// The same run keeping only what tells two sources' results apart: each line's editor line,
// location, advance, bytes and diagnostics, and the run's error count, status and failure.
// The texts, fields and terms of the lines are left empty and the symbols out (label_node -1,
// no pass-1 figures), which makes the run an eighth cheaper: for a check that an edit changed
// nothing, like formatting's.
Analysis analyze_results(const std::string& text, const CpuProfile& cpu);

}  // namespace asm68
