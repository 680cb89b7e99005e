// SPDX-License-Identifier: MIT
// The line pass: one pass over the source, every line through the same fixed steps.
#pragma once

#include <cstdint>

struct AsmContext;

// Puts source_file back at its start for the next pass; a source that cannot go back (a pipe)
// ends the run with a read error.
void source_rewind(AsmContext& ctx);

// Reads the next line into source_line: up to and including a line feed, at most 127
// characters. Counts the line. Returns false when nothing was left to read.
bool read_source_line(AsmContext& ctx);

// Whether the line's operand field is scanned, once scan_mnemonic has set insn_class and
// mnemonic_text: editors' syntax files are checked against it.
bool takes_operand(const AsmContext& ctx);

// Whether the line just assembled is FCB, FDB or FCC: its bytes are data_bytes.
bool is_data_directive(const AsmContext& ctx);

// The object bytes of the instruction line just assembled, opcode first, as the object file
// receives them; returns how many (0 for directives and lines without bytes).
int instruction_bytes(const AsmContext& ctx, uint8_t bytes[3]);

// Runs pass 1 or 2 over source_file from its current position to its end.
void assemble_pass(AsmContext& ctx, int pass);

// Frees what a run leaves allocated when it ends before the program does (the tools that run
// the engine in memory): the symbols and their index, the diagnostics still queued, and the
// output files' stream buffers, so the files must be closed first.
void release_assembly(AsmContext& ctx);
