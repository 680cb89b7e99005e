// SPDX-License-Identifier: MIT
// The one way to run the engine inside a process: a job in, what reached each stream out.
// The tools, the tests and the fuzz targets all start the passes here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct AsmContext;
struct AsmObserver;
struct CpuProfile;

namespace asm68 {

// What to break during a run; -1 leaves a thing working.
struct FaultPlan {
    long fail_allocation = -1;  // index (from 0) of the allocation that fails
    long object_fail_at  = -1;  // byte of the object file from which every write fails
    long list_fail_at    = -1;  // the same for the list file
    long console_fail_at = -1;  // the same for the console
    bool unbuffered      = false;  // output streams without a buffer: a failure shows at once
};

struct Job {
    const CpuProfile* cpu = nullptr;  // the processor (CPU_MC6801 for vorik, CPU_MC6800 for halde)
    std::string_view  source;         // the source file's bytes
    std::string       options;        // option letters as at the prompt ("cs", "lt")
    AsmObserver*      observer = nullptr;  // watches both passes; its stop callback is the runner's
    FaultPlan         faults;
    bool              passes_only = false;  // the two passes alone: no object end, symbols or totals
    // Called once the run is over, stopped or not, before its context is freed (the symbol
    // list is still there), with finished_data.
    void (*finished)(void* data, const AsmContext& ctx) = nullptr;
    void*             finished_data = nullptr;
};

struct RunResult {
    std::string object;    // what reached the object file
    std::string listing;   // what reached the list file
    std::string console;   // what reached standard output
    std::string errors;    // what reached standard error
    int  status = -1;      // the exit status the program would end with
    bool stopped = false;  // a hard failure ended the run before its end
    std::string failure;   // its message as the program prints it ("" for a bad option, say)
    unsigned long failure_line = 0;  // the editor line being read when it happened
    long allocations = 0;  // allocations the run asked for
};

// Assembles job.source with job.cpu and job.options, both passes and the end of the run, with
// the object and list files and the console in memory. Never ends the process.
RunResult run_job(const Job& job);

// Runs the whole program of cpu with the argument words args (the program name is put in
// front) and input as standard input, in the current folder: the console and standard error
// are in memory, the files are real. Only plan.fail_allocation, plan.console_fail_at and
// plan.unbuffered apply.
RunResult run_program_job(const CpuProfile& cpu, const std::vector<std::string>& args,
                          std::string_view input, const FaultPlan& plan = FaultPlan());

}  // namespace asm68
