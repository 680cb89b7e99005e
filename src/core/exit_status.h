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

// Ends the program: flushes and closes the output streams; a failed write is reported on
// standard error and turns the status into STATUS_FILE_OR_MEMORY.
[[noreturn]] void asm_exit(AsmContext& ctx, ExitStatus status);

// Writes text to stream (standard output or standard error), then asm_exit.
[[noreturn]] void fatal(AsmContext& ctx, ExitStatus status, FILE* stream, const char* text);

// Prints format with the file name (of any length) on the console, then asm_exit with
// STATUS_FILE_OR_MEMORY: the door for files that cannot be opened or read.
[[noreturn]] void fatal_file(AsmContext& ctx, const char* format, const std::string& name);

// Checks and flushes the output streams; reports each failed one on standard error once.
// Returns false when any write failed.
bool asm_check_writes(AsmContext& ctx);

// The only allocator of the engine; nullptr on failure. In builds with ASM_SEAMS it counts its
// calls in ctx.alloc_count and fails the call that finds ctx.alloc_countdown at 0.
void* asm_alloc(AsmContext& ctx, size_t size);

#ifdef ASM_SEAMS
// Test and fuzz builds only: when set, asm_exit hands the final status to this function instead
// of ending the process, after the output streams are checked and closed. The function must not
// return; a harness unwinds back to where it started the run.
using ExitHook = void (*)(int status);
extern ExitHook asm_exit_hook;
#endif
