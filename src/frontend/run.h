// SPDX-License-Identifier: MIT
// The run of one assembler program: banner, options, files, two passes, totals, exit status.
#pragma once

struct AsmContext;
struct CpuProfile;

// Runs the program for cpu with its command line; never returns.
[[noreturn]] void run_program(const CpuProfile& cpu, int argc, char** argv);

// The same run over a fresh ctx whose console and input streams are set: banner, options,
// files, both passes, totals, and the end through asm_exit.
[[noreturn]] void run_with(AsmContext& ctx, const CpuProfile& cpu, int argc, char** argv);

// With the files open and the options set: both passes, the object end, the symbol list and
// the totals. Returns the exit status the diagnostics call for.
int assemble_files(AsmContext& ctx);
