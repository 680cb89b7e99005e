// SPDX-License-Identifier: MIT
// Every text the checker prints, as printf formats. The manual's chapter on the checker shows each.
#pragma once

namespace asm68 {

inline constexpr char W_PRECEDENCE[]      = "%s is $%04X read left to right, as the assembler does; with the usual precedence it would be $%04X: put the product first or split the expression with EQU";
inline constexpr char W_BLANK_CONTINUES[] = "a blank ends the operand: '%s' is the operand and '%s' is comment; remove the blanks to make it one operand";
inline constexpr char W_FCC_UNCLOSED[]    = "FCC string has no closing %c: the string runs to the end of the operand field ('%s'); close it with %c";
inline constexpr char W_FCB_RANGE[]       = "FCB value %s = %lld is outside -128..255: the byte written is $%02X; give a value that fits in a byte, or end the expression with &$FF where the wrap is meant";
inline constexpr char W_WORD_RANGE[]      = "%s value %s = %lld is outside -32768..65535: the assembler keeps $%04X; give a value that fits in 16 bits, or end the expression with &$FFFF where the wrap is meant";
inline constexpr char W_BRANCH_WRAP[]     = "branch target %s = %lld is outside $0000..$FFFF: it wraps to $%04X; write the address it should reach";
inline constexpr char W_RMB_NEGATIVE[]    = "RMB size %s = %lld: the assembler reserves $%04X bytes and the location counter wraps; give a positive size";
inline constexpr char W_LOCATION_WRAP[]   = "the location counter passes $FFFF: %d of the bytes from $%04X on go to $0000 and up; move the ORG down or shorten the code";
inline constexpr char W_LOCATION_WRAPPED[] = "the location counter went past $FFFF on the line before: this line's bytes go to $%04X; move the ORG down or shorten the code";
inline constexpr char W_ORG_OVERLAP[]     = "$%04X is written twice: line %u wrote it first (ORG region of line %u), this line in the ORG region of line %u; move one of the regions";
inline constexpr char W_LONG_LINE[]       = "line of %d characters: the assembler reads its first 127 characters as one line and the rest ('%s') as the next line, starting in column 1; shorten or split the line";
inline constexpr char W_LONG_LABEL[]      = "label %s has %d characters: a reference counts only the first 16, so none can reach it; shorten it to 16 characters";
inline constexpr char W_LONG_REFERENCE[]  = "reference %s has %d characters: only its first 16 count, and it finds the label %s; write the label as it is defined";
inline constexpr char W_AFTER_END[]       = "code or data after END (line %u): the assembler goes on and writes these bytes; delete them or move the END";
inline constexpr char W_ALIAS[]           = "%s is read as %s: write %s";
inline constexpr char W_FORWARD_DIRECT[]  = "%s ($%02X) is a forward reference here, so the extended form is taken (one byte and one cycle more than direct); define %s above this line for the direct form";
inline constexpr char W_SELF_REFERENCE[]  = "the operand names this line's own label %s: the first pass takes %d bytes, the second %d, and the labels below give phase errors; write * for the line's own address";
inline constexpr char W_SET_SELF[]        = "%s counts from the location counter in the first pass ($%04X) but from the earlier SET in the second ($%04X): line %u then changes size and the labels below give phase errors; count in a symbol of another name (%s1 SET %s+1, then %s SET %s1)";
inline constexpr char W_PASS_SIZE[]       = "this line takes %d bytes in the first pass and %d in the second: the labels below give phase errors; look for a symbol whose value is not known before this line";

}  // namespace asm68
