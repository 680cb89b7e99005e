// SPDX-License-Identifier: MIT
// Splitting a source line of any dialect into its fields, and finding mnemonics.
#pragma once

#include <string>
#include <string_view>

#include "port68/port68.h"

// The fields of one line, with the blanks between them as written.
struct Fields {
    std::string label;           // without a trailing colon
    bool        label_colon = false;
    bool        label_indented = false;  // the label did not start in column 1
    std::string gap1;            // blanks between label and mnemonic
    std::string mnemonic;        // as written
    size_t      after_mnemonic = 0;  // index in the line just behind the mnemonic
    std::string gap2;            // blanks between mnemonic and operand
    std::string operand;         // trimmed
    bool        semicolon_attached = false;  // a ';' comment followed the operand directly
    std::string gap3;            // blanks between operand and comment
    std::string comment;         // the rest of the line, its ';' included
};

// How the operand field ends.
enum OperandMode : int {
    OPERAND_NONE,      // the mnemonic takes none: the rest is comment
    OPERAND_BLANK,     // ours: ends at a blank outside a quote (and at a ';' directly after it)
    OPERAND_FREE,      // ends at ';' outside quotes; blanks inside are part of it
    OPERAND_LIST,      // data lists: ends at a blank outside quotes unless a comma is next to it
};

// Splits label and mnemonic. In dialects whose labels need not start in column 1, an indented
// first word is a label when it is no mnemonic, directive or macro name and more follows.
Fields split_head(const PortContext& ctx, std::string_view line);

// Splits operand and comment behind the mnemonic.
void split_operand(const PortContext& ctx, std::string_view line, OperandMode mode, Fields* f);

// The operand of a text directive whose string stands between any two like characters
// (.ascii /a;b/): from the first character after the mnemonic to the next one like it, or to
// the end of the line when there is none.
void split_delimited(std::string_view line, Fields* f);

// A mnemonic of ours as the scanner of our assembler reads one word.
struct OurMnemonic {
    bool valid = false;
    int  insn_class = -1;
    int  value = 0;
    char reg = 0;              // register letter, upper case, 0 when none
    std::string base;          // the three letters (or XGDX), upper case
};
OurMnemonic lookup_ours(const CpuProfile& cpu, std::string_view word);

// Whether a word is known as a mnemonic, directive or macro name in the run.
bool is_known_word(const PortContext& ctx, std::string_view word);
