// SPDX-License-Identifier: MIT
// Source line scanner: splits a line into label, mnemonic and operand and finds the mnemonic.
#pragma once

struct AsmContext;
struct OpcodeEntry;

// label -> column-1 word ended by blank, tab, ':' or the line end; at most 32 kept
void scan_label(AsmContext& ctx);
// mnemonic -> word [register letter]; sets mnemonic_text, opcode and insn_class
void scan_mnemonic(AsmContext& ctx);
// operand -> FCC: delim chars delim | word with 'c quoting
void scan_operand(AsmContext& ctx);

// First row of the processor's table whose name equals field in three letters, case ignored;
// the sentinel row if none. A field shorter than three letters matches nothing.
const OpcodeEntry& find_mnemonic(AsmContext& ctx, const char* field);
// The same row found by walking the table from its first row.
const OpcodeEntry& find_mnemonic_by_walk(const OpcodeEntry* table, const char* field);
