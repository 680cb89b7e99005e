// SPDX-License-Identifier: MIT
// Runs the engine or the whole program inside the process, with its outputs in memory and
// faults injected on request. Shared by the fuzz targets and the unit tests.
#pragma once

#include <string>
#include <vector>

struct AsmContext;
struct CpuProfile;

// What to break during a run; -1 leaves a thing working.
struct FaultPlan {
    long fail_allocation = -1;  // index (from 0) of the allocation that fails
    long object_fail_at  = -1;  // byte of the object file from which every write fails
    long list_fail_at    = -1;  // the same for the list file
    long console_fail_at = -1;  // the same for the console
    bool unbuffered      = false;  // output streams without a buffer: a failure shows at once
};

struct RunResult {
    std::string object;    // what reached the object file
    std::string listing;   // what reached the list file
    std::string console;   // what reached standard output
    std::string errors;    // what reached standard error
    int  status      = -1;  // exit status the run ended with
    long allocations = 0;   // allocations the run asked for
};

// Assembles source with cpu and the option letters in options ("cs", "lt"), both passes and
// the end of the run, with the object and list files and the console in memory.
RunResult run_engine(const CpuProfile& cpu, const std::string& source, const std::string& options,
                     const FaultPlan& plan = FaultPlan());

// Runs the whole program with the argument words args (the program name is added in front)
// and input as standard input, in the current folder; the console and standard error are in
// memory, files are real. Only plan.fail_allocation and plan.console_fail_at apply.
RunResult run_program_args(const CpuProfile& cpu, const std::vector<std::string>& args,
                           const std::string& input, const FaultPlan& plan = FaultPlan());

// Frees what a run leaves allocated: the symbols and their index, and the diagnostics still
// queued when it stopped.
void release_run(AsmContext& ctx);

// The source as the reader splits it: lines of at most 127 characters after dropping CR and
// NUL, ending at 0x1A; each element keeps its line feed when the line has one. A last line
// without a line feed is given one, as the reader does.
std::vector<std::string> source_lines(const std::string& source);

// Checks what must hold after any engine run; returns "" or a description of the first fault.
// Object records: length and checksum right; object bytes: exactly those the listing shows, in
// the same order at the same addresses; status 0 exactly when the printed total is 0; option t:
// no listing line longer than 79 columns.
std::string check_run(const std::string& source, const std::string& options, const RunResult& run);
