// SPDX-License-Identifier: MIT
// The fuzz targets' and the unit tests' way into the runner, and the checks that must hold
// after any run of the engine.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "analysis/runner.h"

using asm68::FaultPlan;
using asm68::RunResult;

// Assembles source with cpu and the option letters in options ("cs", "lt"), both passes and
// the end of the run, with the object and list files and the console in memory.
RunResult run_engine(const CpuProfile& cpu, const std::string& source, const std::string& options,
                     const FaultPlan& plan = FaultPlan());

// Runs the whole program with the argument words args (the program name is added in front)
// and input as standard input, in the current folder; the console and standard error are in
// memory, files are real.
inline RunResult run_program_args(const CpuProfile& cpu, const std::vector<std::string>& args,
                                  const std::string& input, const FaultPlan& plan = FaultPlan()) {
    return asm68::run_program_job(cpu, args, input, plan);
}

using Placed = std::vector<std::pair<uint16_t, uint8_t>>;  // (address, byte) in file order

// Checks an object file as the assemblers write it: S1 records of 1 to 32 bytes in upper-case
// hex, each line fed, then the one fixed S9 record unless the run stopped before its end
// (finished false; an empty file is then fine too). Returns "" or the first fault; bytes, when
// given, receives the data.
std::string check_object(const std::string& object, bool finished, Placed* bytes = nullptr);

// The source as the reader splits it: lines of at most 127 characters after dropping CR and
// NUL, ending at 0x1A; each element keeps its line feed when the line has one. A last line
// without a line feed is given one, as the reader does.
std::vector<std::string> source_lines(const std::string& source);

// Checks what must hold after any engine run; returns "" or a description of the first fault.
// Object records: length and checksum right; object bytes: exactly those the listing shows, in
// the same order at the same addresses; status 0 exactly when the printed total is 0; option t:
// no listing line longer than 79 columns.
std::string check_run(const std::string& source, const std::string& options, const RunResult& run);
