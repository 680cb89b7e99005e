// SPDX-License-Identifier: MIT
// Fault sweeps: every allocation of a run fails in turn, and every output stream fails from
// each byte on. Whatever fails, the run ends with its documented message and status, never
// with 0, and what it wrote before is what a full run writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cpu/cpu_profile.h"
#include "harness.h"
#include "output/messages.h"

namespace {

// Symbols, forward references, data on continuation lines and diagnostics on many lines.
const char SWEEP_SOURCE[] =
    "* sweep\n"
    "START  LDAA #COUNT\n"
    "LOOP   LDAB TABLE,X\n"
    "       FCB  1,2,3,4,MISSING,6,7\n"
    "       BNE  LOOP\n"
    "       JMP  NOWHERE\n"
    "COUNT  EQU  5\n"
    "LOOP   NOP\n"
    "TABLE  FDB  START,LOOP,COUNT\n"
    "       LDX  #GONE\n"
    "       FCC  /text/x\n"
    "       BOGUS\n"
    "VALUE  SET  COUNT+1\n"
    "       END\n";

bool starts_with(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

long total_of(const RunResult& run) {
    const size_t at = run.console.rfind("Total error(s) = ");
    return at == std::string::npos ? -1 : strtol(run.console.c_str() + at + 17, nullptr, 10);
}

// More symbols than the first size of the symbol index holds, so that it grows, and
// diagnostics on a hundred lines.
std::string many_symbols_source() {
    std::string source;
    for (int i = 0; i < 600; ++i) {
        source += "S" + std::to_string(i) + " FDB S" + std::to_string(i + 1) + "\n";
        if (i % 6 == 0) source += " LDAA #GONE" + std::to_string(i) + "\n";
    }
    return source + "S600 RTS\n";
}

TEST(AllocationSweep, EachAllocationFailsInTurn) {
    for (const std::string& source : {std::string(SWEEP_SOURCE), many_symbols_source()}) {
        const RunResult full = run_engine(CPU_MC6801, source, "s");
        ASSERT_EQ(full.status, 3);
        const long diagnostics = total_of(full);
        ASSERT_GE(diagnostics, 6);
        // Pass 1 allocates for symbols only, pass 2 a node and a text for each diagnostic.
        const long symbol_allocations = full.allocations - 2 * diagnostics;
        ASSERT_GE(symbol_allocations, 5);

        for (long n = 0; n < full.allocations; ++n) {
            SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(full.allocations));
            FaultPlan plan;
            plan.fail_allocation = n;
            const RunResult run = run_engine(CPU_MC6801, source, "s", plan);
            if (n < symbol_allocations) {
                ASSERT_EQ(run.status, 2);
                EXPECT_EQ(run.console, MSG_SYMBOL_OVERFLOW);  // pass 1 writes nothing else
                EXPECT_EQ(run.errors, "");
                EXPECT_EQ(run.listing, "");
                EXPECT_EQ(run.object, "");
            } else {
                ASSERT_EQ(run.status, 1);
                EXPECT_EQ(run.errors, (n - symbol_allocations) % 2 == 0 ? MSG_NODE_OVERFLOW : MSG_STRING_OVERFLOW);
                EXPECT_TRUE(starts_with(full.listing, run.listing)) << run.listing;
                EXPECT_TRUE(starts_with(full.object, run.object)) << run.object;
                EXPECT_TRUE(starts_with(full.console, run.console)) << run.console;
                EXPECT_EQ(run.console.find("Total error(s)"), std::string::npos);
            }
        }
    }
}

TEST(AllocationSweep, ConsoleListingAndHalde) {
    // The same promises with the listing on the console, and for the other processor.
    for (const CpuProfile* cpu : {&CPU_MC6801, &CPU_MC6800}) {
        const RunResult full = run_engine(*cpu, SWEEP_SOURCE, "cst");
        ASSERT_EQ(full.status, 3);
        for (long n = 0; n < full.allocations; ++n) {
            SCOPED_TRACE("allocation " + std::to_string(n));
            FaultPlan plan;
            plan.fail_allocation = n;
            const RunResult run = run_engine(*cpu, SWEEP_SOURCE, "cst", plan);
            ASSERT_TRUE(run.status == 1 || run.status == 2) << run.status;
            if (run.status == 2) {
                EXPECT_EQ(run.console, MSG_SYMBOL_OVERFLOW);
            } else {
                EXPECT_TRUE(run.errors == MSG_NODE_OVERFLOW || run.errors == MSG_STRING_OVERFLOW) << run.errors;
                EXPECT_TRUE(starts_with(full.console, run.console)) << run.console;
            }
        }
    }
}

enum Stream { OBJECT, LISTING, CONSOLE };

const char* stream_name(Stream stream) {
    return stream == OBJECT ? "object" : stream == LISTING ? "listing" : "console";
}

std::string write_error_text(Stream stream) {
    char text[128];
    if (stream == OBJECT) snprintf(text, sizeof text, MSG_OBJECT_WRITE_ERROR, "test.s19");
    if (stream == LISTING) snprintf(text, sizeof text, MSG_LISTING_WRITE_ERROR, "test.lst");
    if (stream == CONSOLE) snprintf(text, sizeof text, "%s", MSG_CONSOLE_WRITE_ERROR);
    return text;
}

size_t output_size(const RunResult& run, Stream stream) {
    return stream == OBJECT ? run.object.size() : stream == LISTING ? run.listing.size() : run.console.size();
}

FaultPlan failing(Stream stream, long at, bool unbuffered) {
    FaultPlan plan;
    (stream == OBJECT ? plan.object_fail_at : stream == LISTING ? plan.list_fail_at : plan.console_fail_at) = at;
    plan.unbuffered = unbuffered;
    return plan;
}

// Runs source with each stream failing from each byte in turn (every step-th byte), and checks
// the status and the message.
void sweep_writes(const std::string& source, const std::string& options, size_t step, bool unbuffered) {
    const RunResult full = run_engine(CPU_MC6801, source, options);
    ASSERT_TRUE(full.status == 0 || full.status == 3);
    for (Stream stream : {OBJECT, LISTING, CONSOLE}) {
        const size_t size = output_size(full, stream);
        ASSERT_GT(size, 0u) << stream_name(stream);
        for (size_t k = 0; k < size; k += step) {
            SCOPED_TRACE(std::string(stream_name(stream)) + " fails from byte " + std::to_string(k));
            const RunResult run = run_engine(CPU_MC6801, source, options, failing(stream, k, unbuffered));
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.errors, write_error_text(stream));
            EXPECT_EQ(output_size(run, stream), k);
        }
        // Room for exactly the whole output is no failure.
        const RunResult fits = run_engine(CPU_MC6801, source, options, failing(stream, size, unbuffered));
        EXPECT_EQ(fits.status, full.status) << stream_name(stream);
        EXPECT_EQ(fits.errors, "") << stream_name(stream);
    }
}

TEST(WriteSweep, EveryByteOfASmallProgram) {
    sweep_writes(" ORG $100\nL LDAA #1\n FCB 1,2,3,4\n BRA L\n", "", 1, true);  // status 0 before
    sweep_writes(" LDAA UNDEF\n FCB 1,X,3,4\n NOPE\n", "s", 1, true);         // status 3 before
}

TEST(WriteSweep, SpreadOverALargerProgram) {
    std::string source;
    for (int i = 0; i < 400; ++i) {
        source += "L" + std::to_string(i) + " LDX #L" + std::to_string(i + 1) + "\n FCB 1,2,3,4,5\n";
        if (i % 50 == 0) source += " LDAA MISSING\n";
    }
    // Buffered as the programs write: the failure shows when a buffer is handed over.
    const RunResult full = run_engine(CPU_MC6801, source, "s");
    sweep_writes(source, "s", full.listing.size() / 37 + 1, false);
}

TEST(WriteSweep, WriteErrorOutranksOtherEndings) {
    // A symbol that cannot be made (status 2) and a diagnostic that cannot be queued (status 1)
    // still end with the write error when a stream failed before.
    FaultPlan plan = failing(CONSOLE, 0, true);
    plan.fail_allocation = 0;
    RunResult run = run_engine(CPU_MC6801, "A NOP\n", "", plan);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, write_error_text(CONSOLE));

    plan = failing(LISTING, 10, true);
    plan.fail_allocation = 2;  // the node of the second diagnostic (no symbols)
    run = run_engine(CPU_MC6801, " NOPE\n NOPE\n NOPE\n", "", plan);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, std::string(MSG_NODE_OVERFLOW) + write_error_text(LISTING));
}

// The bytes and the permissions of a file.
std::string file_state(const std::string& name) {
    std::string text;
    if (FILE* file = fopen(name.c_str(), "rb")) {
        char buffer[4096];
        size_t got;
        while ((got = fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
        fclose(file);
    }
    struct stat st;
    if (stat(name.c_str(), &st) == 0) text += "|mode " + std::to_string(st.st_mode);
    return text;
}

TEST(SourceUntouched, WhateverFails) {
    std::string folder = std::filesystem::temp_directory_path() / "sweep_source.XXXXXX";
    ASSERT_NE(mkdtemp(&folder[0]), nullptr);
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    const std::string source = SWEEP_SOURCE;
    auto make_sources = [&] {
        for (const char* name : {"prog.asm", "prog.s19", "prog.lst"}) {
            FILE* file = fopen(name, "wb");
            ASSERT_NE(file, nullptr);
            fwrite(source.data(), 1, source.size(), file);
            fclose(file);
        }
    };
    make_sources();
    const std::string before = file_state("prog.asm");
    // Plain runs, the listing on the console, no files at all, a bad option, and sources whose
    // own names the object or list file would take.
    const std::vector<std::vector<std::string>> commands = {
        {"prog.asm", "-s"}, {"prog", "-c", "-t"}, {"prog.asm", "-l", "-o"}, {"prog", "-x"},
        {"prog.s19"}, {"prog.lst"}, {"prog.s19", "-l"},
    };
    for (const auto& args : commands) {
        const std::string name = args[0].find('.') == std::string::npos ? args[0] + ".asm" : args[0];
        make_sources();
        const RunResult full = run_program_args(CPU_MC6801, args, "");
        for (long n = -1; n < full.allocations; ++n) {
            for (long console_at : {-1L, 0L, 40L, 200L}) {
                SCOPED_TRACE(args[0] + ", allocation " + std::to_string(n) + ", console from " +
                             std::to_string(console_at));
                FaultPlan plan;
                plan.fail_allocation = n;
                plan.console_fail_at = console_at;
                plan.unbuffered = true;
                make_sources();
                const RunResult run = run_program_args(CPU_MC6801, args, "", plan);
                EXPECT_GE(run.status, 0);
                EXPECT_EQ(file_state(name), before);
                if (args.size() == 1) {
                    EXPECT_EQ(run.status, 1);  // an output file would be the source: refused
                }
            }
        }
    }
    ASSERT_EQ(chdir(previous), 0);
    const std::string cleanup = std::string("rm -rf ") + folder;
    EXPECT_EQ(system(cleanup.c_str()), 0);
}

}  // namespace
