// SPDX-License-Identifier: MIT
// The directives of other dialects and what each becomes in our language.
#pragma once

#include <string_view>

enum DirKind : int {
    DK_NONE = 0,
    // Kept or rewritten as a directive of ours.
    DK_ORG, DK_EQU, DK_SET, DK_END, DK_KEEP,        // KEEP: OPT, NAM, as they are
    DK_BYTES, DK_WORDS, DK_LONGS, DK_SWAPPED, DK_TEXT, DK_TEXTZ, DK_SPACE, DK_ZEROS, DK_FILL, DK_HEX, DK_ALIGN,
    // Kept as comments.
    DK_DROP, DK_SCOPE,                              // SCOPE: also opens a local-label scope
    DK_RORG, DK_REND,                               // code placed here, assembled for another address
    // Handled while expanding.
    DK_INCLUDE, DK_INCDIR, DK_MACRO, DK_ENDM, DK_EXITM, DK_REPT, DK_ENDR,
    DK_IF, DK_IFDEF, DK_IFNDEF, DK_IFC, DK_IFNC, DK_ELSE, DK_SUBCOND, DK_ENDIF, DK_IIF, DK_ERR, DK_DEFINE, DK_FUNCTION,
    // Known, but with no equivalent.
    DK_UNSUPPORTED,
};

struct DirectiveRow {
    const char* name;   // upper case, as written in a source
    DirKind     kind;
    bool        ours;   // spelled as in our language: kept as written when the operand is ours
    char        test = 0;  // DK_IF: how the value is compared with 0 ('=', '>', 'g' >=, '<', 'l' <=); 0: not 0
    int         unit = 1;  // DK_SPACE: bytes of one reserved item (DS.W 2, DS.L 4)
};

struct Dialect;

// The row of word (case ignored), or null.
const DirectiveRow* directive_find(std::string_view word);
// The row of word as a directive of dialect: null also for a word the dialect does not have
// as a directive, which it reads as a name.
const DirectiveRow* directive_of(const Dialect& dialect, std::string_view word);
