// SPDX-License-Identifier: MIT
// Steps of the line conversion, shared between the line recipe, the instruction rules and the
// data rules.
#pragma once

#include <string>
#include <string_view>

#include "port68/directives.h"
#include "port68/fields.h"
#include "port68/port68.h"

inline constexpr size_t OUR_LINE_MAX = 126;    // characters before the line feed ours reads as one line
inline constexpr size_t OPERAND_MAX = 63;  // characters of an operand field that ours holds

// One line on its way through the steps.
struct LineWork {
    const PortLine& line;
    Fields          f;             // its fields as written
    std::string     label;         // the label in our spelling ("" for none)
    bool            merged = false;  // the label came from the line before (NAME / EQU x)
};

// known.cpp: the expression step, and the names known on the current line (mark_known below).
// Rewrites one expression, counting the rules it needed; false (and reported) when impossible.
bool convert_expression(PortContext& ctx, const PortLine& line, const std::string& text, std::string* out);

// Without a dialect, whether the comment after a blank-ended operand reads as more of the
// expression (BASE + $10): ours ends the operand at the blank, the source may not have.
bool continues_expression(const PortContext& ctx, const Fields& f);
// Reports such an operand when the rest holds forms that are not ours (BASE + 0x10 * 2); in
// our forms (VAL + 4 * 13) ours's reading stands and the report counts it.
void check_blank_end(PortContext& ctx, const PortLine& line, const Fields& f);

// Without a dialect, an expression that ours reads from left to right and the assemblers with
// precedence read otherwise (2+3*4): reported with both readings.
void check_precedence(PortContext& ctx, const PortLine& line, const std::string& text);

// In the Motorola dialect, an FCC string at text[p] with \\ or \' (FCC 'IT\'S'): the bytes
// they stand for as a string in double quotes, and where the string ends; false otherwise.
bool motorola_escapes(const PortContext& ctx, const std::string& text, size_t p, std::string* quoted_bytes,
                      size_t* end);

// In an expression or list of ours, the location counter '*' made to mean offset bytes
// earlier: "*-offset", or "+offset" after a '-'. False where '*' stands after another operator.
bool shift_location(std::string* list, long offset);

// A byte's value written as the complement ~X: "$FFFF-X" becomes "$FF-X", which ours takes
// as a byte ($FFFF-X gives "value out of range").
void byte_complement(std::string* value);

// known.cpp. Records that label is defined here with a value known to the lines after it; a value
// that uses a name not known yet (value in our spelling) leaves it unknown.
void mark_known(PortContext& ctx, const std::string& label, const std::string& value = "");

// Whether every name in an expression of ours is known on the current line.
bool names_known(const PortContext& ctx, const std::string& value);
// Whether a name in it is not known yet and an EQU or SET defines it further down.
bool names_from_equ(const PortContext& ctx, const std::string& value);

// The instruction step: mnemonic, register word and operand of an instruction line.
void convert_instruction(PortContext& ctx, LineWork& w);

// A data directive (kind) of the line, written as FCB, FDB, FCC and RMB lines.
// The bytes a byte or word list takes; false when an item is a string or empty.
bool data_list_size(const PortContext& ctx, const std::string& operand, DirKind kind, long* size);
void convert_data(PortContext& ctx, const PortLine& line, const Fields& f, const std::string& label,
                  DirKind kind, bool ours);

// Writes one line of code with its comment; a line too long for our assemblers is cut inside
// its comment and the rest follows as comment lines.
void write_code(PortContext& ctx, const PortLine& line, const std::string& code, const std::string& gap,
                const std::string& comment);

// A comment line, cut into several when it is too long.
void write_comment(PortContext& ctx, const std::string& text);

// The line as a comment, reported with why.
void keep_as_comment(PortContext& ctx, const PortLine& line, const std::string& why);

// A line that needs no rule, perhaps with its long comment cut (f holds its comment).
void write_original(PortContext& ctx, const PortLine& line, const Fields& f);

// Our mnemonic for an alias other assemblers accept (BHS, LSLA, ...), or null.
const char* alias_of(std::string_view word);
