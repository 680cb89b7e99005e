// SPDX-License-Identifier: MIT
// Exit statuses, the one door out of the program, and the one allocation function.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

struct AsmContext;

enum ExitStatus : int {
    STATUS_OK              = 0,  // no diagnostic, or the usage text
    STATUS_FILE_OR_MEMORY  = 1,  // a file could not be opened, read or written; diagnostic memory ran out
    STATUS_SYMBOL_OVERFLOW = 2,  // memory ran out while creating a symbol
    STATUS_DIAGNOSTICS     = 3,  // one or more diagnostics
    STATUS_BAD_OPTION      = 4,  // an option letter that is not in the option table
};

// Ends the program: asm_close, then the exit, or, when a tool's observer takes the exit, its
// stop callback (which does not return).
[[noreturn]] void asm_exit(AsmContext& ctx, ExitStatus status);

// Flushes and closes the output files; a failed write is reported on ctx.errors and turns the
// status into STATUS_FILE_OR_MEMORY. Returns the status the run ends with.
int asm_close(AsmContext& ctx, int status);

// Writes text to stream (the console or ctx.errors), then asm_exit.
[[noreturn]] void fatal(AsmContext& ctx, ExitStatus status, FILE* stream, const char* text);

// Prints format with the file name (of any length) on the console, then asm_exit with
// STATUS_FILE_OR_MEMORY: the door for files that cannot be opened or read.
[[noreturn]] void fatal_file(AsmContext& ctx, const char* format, const std::string& name);

// Checks and flushes the output streams; reports each failed one on ctx.errors once.
// Returns false when any write failed.
bool asm_check_writes(AsmContext& ctx);

// The only allocator of the engine; nullptr on failure. Counts its calls in ctx.alloc_count and
// fails the call that finds ctx.alloc_countdown at 0 (a test's fault plan; -1 in the programs).
void* asm_alloc(AsmContext& ctx, size_t size);
