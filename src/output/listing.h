// SPDX-License-Identifier: MIT
// Listing writer: the ten kinds of listing text and where each text is written.
#pragma once

#include <cstdint>

struct AsmContext;

enum ListKind : int {
    LIST_COMMENT,     // a line starting with '*', shown whole
    LIST_DIRECTIVE,   // ORG, END, OPT, NAM, RMB: address and fields
    LIST_EQUATE,      // EQU, SET: the value in the shifted address columns
    LIST_DATA,        // first line of FCB, FDB, FCC with up to three bytes
    LIST_DATA_MORE,   // each further line of data bytes
    LIST_CODE1,       // instruction of one byte
    LIST_CODE2,       // instruction of two bytes
    LIST_CODE3,       // instruction of three bytes
    LIST_LABEL_ONLY,  // a label and nothing else
    LIST_EMPTY,       // neither label nor mnemonic
};

// Formats one listing text of kind into ctx.message. address is the address column of
// LIST_DIRECTIVE and LIST_DATA_MORE and the value of LIST_EQUATE; other kinds read ctx.location.
// Only pass 2 formats anything, and only when the text goes to the list file or the console.
void format_listing(AsmContext& ctx, ListKind kind, uint16_t address);

// Starts the hex text of a data listing line.
void data_hex_reset(AsmContext& ctx);
// Adds one byte to the hex text of a data listing line ("%02X ").
void data_hex_add(AsmContext& ctx, uint8_t byte);

// Writes ctx.message as a listing text: cut at 79 columns first when main_line and opt_truncate;
// to the list file unless opt_object_only, to the console with opt_console; nothing otherwise.
void emit_listing_line(AsmContext& ctx, bool main_line);
