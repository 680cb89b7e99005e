// SPDX-License-Identifier: MIT
// Every text the assemblers print, byte for byte (spelling kept as the users know it).
#pragma once

// Diagnostics: queued in pass 2 and printed below the listing line that raised them.
inline constexpr char DIAG_INVALID_LABEL[]        = "invalid label\n";
// The line feed is part of each diagnostic because flush_errors adds none to the list file or
// console. Its editor form drops one final line feed and prints its own, so these 16 bytes show as
// 15 there.
inline constexpr char DIAG_EXTRA_CHARACTER[]      = "Extra character\n";
inline constexpr char DIAG_MULTI_DEFINED[]        = "Multi defined label\n";
// report_error copies its text without formatting, so the number and then the name must be filled
// in before the call; otherwise the conversions would print literally.
inline constexpr char DIAG_PHASE_LOST[]           = "Phase error (symbol lost in table) at %04X (%s)\n";
// Takes a number, a string and a number in this order: 0x100, "LOOP" and 0x103 give "at 0100
// (LOOP:0103)".
inline constexpr char DIAG_PHASE_ERROR[]          = "Phase error between phases at %04X (%s:%04X)\n";
inline constexpr char DIAG_INDEX_SYNTAX[]         = "syntax error\n";   // lower case: the classifier's
inline constexpr char DIAG_IMMEDIATE_OR_INDEX[]   = "immediet or index\n";
inline constexpr char DIAG_UNDEFINED_LABEL[]      = "Undefined label\n";
inline constexpr char DIAG_TERM_SYNTAX[]          = "Syntax error\n";   // upper case: the term reader's
inline constexpr char DIAG_DIVISION_BY_ZERO[]     = "division by zero\n";
inline constexpr char DIAG_EXTRA_IN_OPERAND[]     = "extra character in operand\n";
inline constexpr char DIAG_FORWARD_ORG[]          = "Forward reference in org\n";
inline constexpr char DIAG_FORWARD_RMB[]          = "Forward reference in rmb\n";
inline constexpr char DIAG_SET_CHANGED[]          = "SET changed another label\n";
inline constexpr char DIAG_EQU_NEEDS_LABEL[]      = "equ need label\n";
inline constexpr char DIAG_OPCODE_ERROR[]         = "opcode error\n";
inline constexpr char DIAG_BRANCH_RANGE[]         = "branch out of range\n";
inline constexpr char DIAG_VALUE_RANGE[]          = "value out of range\n";
inline constexpr char DIAG_IMMEDIATE_NOT_ALLOWED[] = "immediet not allowed\n";
inline constexpr char DIAG_NEED_REGISTER[]        = "need register operand\n";
inline constexpr char DIAG_INVALID_MODE[]         = "Invalid addressing mode\n";
inline constexpr char DIAG_MUST_IMMEDIATE[]       = "must immediate mode\n";
inline constexpr char DIAG_NEED_COMMA[]           = "need comma\n";
inline constexpr char DIAG_X_REQUIRED[]           = "X requred\n";
inline constexpr char DIAG_EXTRA_AFTER_ADDRESS[]  = "extracharactor\n";

// Hard failures.
inline constexpr char MSG_SYMBOL_OVERFLOW[]       = "symbol table overflow\n";
// Goes straight to fatal when report_error cannot allocate the queue node, since queueing a
// diagnostic would itself need memory.
inline constexpr char MSG_NODE_OVERFLOW[]         = "*** Memory overflow for string node\n";
// The node exists by now but the copy of its text failed; report_error frees the node before
// passing this to fatal.
inline constexpr char MSG_STRING_OVERFLOW[]       = "*** Memory overflow for string storage\n";
inline constexpr char MSG_SOURCE_OPEN_ERROR[]     = "source file '%s' open error\n";
inline constexpr char MSG_OBJECT_OPEN_ERROR[]     = "object file '%s' open error\n";
inline constexpr char MSG_LISTING_OPEN_ERROR[]    = "listing file '%s' open error\n";
inline constexpr char MSG_SOURCE_READ_ERROR[]     = "source file '%s' read error\n";
inline constexpr char MSG_OBJECT_WRITE_ERROR[]    = "object file '%s' write error\n";
inline constexpr char MSG_LISTING_WRITE_ERROR[]   = "listing file '%s' write error\n";
inline constexpr char MSG_CONSOLE_WRITE_ERROR[]   = "console write error\n";
inline constexpr char MSG_NO_SOURCE_GIVEN[]       = "no source file given\n";

// Front end.
inline constexpr char BUILD_DATE_TEXT[]           = "Oct 26 2004";
// Ends without a line feed so the answer follows on the same line; a buffered stream may need a
// flush to show it.
inline constexpr char PROMPT_SOURCE[]             = "Enter source file :";
inline constexpr char PROMPT_OPTION[]             = "Enter option :";
inline constexpr char MSG_SOURCE_FILE[]           = "Source file:%s\n";
inline constexpr char MSG_OBJECT_FILE[]           = "Object file:%s\n";
inline constexpr char MSG_LIST_FILE[]             = "List   file:%s\n";
// Leaves its line open, without a final line feed. The width is a minimum: 3 prints as four blanks
// and the digit, while a count above 99999 widens the field.
inline constexpr char MSG_TOTAL[]                 = "\nTotal error(s) = %5d";
// The conversion needs an unsigned long, so a size_t has to be cast where the two types differ.
inline constexpr char MSG_BYTES_FREE[]            = "\t\t\t%lu bytes free\n";

// No null pointer ends the array, so a loop must take its bound from the array's size.
inline constexpr const char* USAGE_TEXT[] = {
    "\noptions:\n\n",
    "-c -C    : console list(list file not generate)\n",
    "-o -O    : object only (list file not generate)\n",
    "-l -L    : list only   (object file not generate)\n",
    "-s -S    : Symbol list \n",
    "-t -T    : Trancate list at 79 column\n",
    "-h -H -? : help        (command usage)\n",
};

// Printed after a rejected option; t comes before s here.
inline constexpr const char* OPTION_LIST_TEXT[] = {
    "options:\n",
    "\tc or C : console list(list file not generate)\n",
    "\to or O : object only (list file not generate)\n",
    "\tl or L : list only   (object file not generate)\n",
    "\tt or T : Trancate list at 79 column\n",
    "\ts or S : Symbol list \n",
};

// Symbol list.
inline constexpr char SYMBOLS_HEADER[]            = "\nSymbols:\n\n";
// Takes a string, a number, three characters, a number and an int, in this order. A name longer
// than 32 characters is kept whole and pushes the later columns right.
inline constexpr char SYMBOL_ROW[]                = "%-32s|  value %04X  flag %c%c%c(%02X)  line %5d\n";
