// Source line scanner: splits a line into label, mnemonic and operand and finds the mnemonic.
#pragma once

struct AsmContext;

// label -> column-1 word ended by blank, tab, ':' or the line end; at most 32 kept
void scan_label(AsmContext& ctx);
// mnemonic -> word [register letter]; sets mnemonic_text, opcode and insn_class
void scan_mnemonic(AsmContext& ctx);
// operand -> FCC: delim chars delim | word with 'c quoting
void scan_operand(AsmContext& ctx);
