// SPDX-License-Identifier: MIT
// The promises the engine fuzz target checks after every run: a checker that misses a broken
// run would let the fuzzer pass anything, so each promise is broken here on purpose.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cpu/cpu_profile.h"
#include "harness.h"

namespace {

const char SOURCE[] =
    "* promises\n"
    " ORG $FFFE\n"
    "L LDX #$1234\n"
    " FCB 1,2,3,4,5,6,7\n"
    " BRA L\n"
    " LDAA MISSING\n"
    " RMB 2\n"
    " FCC /a comment that runs past column seventy-nine once it is listed/\n";

// Replaces the first occurrence of from in text by to.
void replace(std::string& text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

TEST(FuzzCheck, HoldsForRealRuns) {
    for (const char* options : {"", "s", "t", "c", "ct", "l", "o", "lo", "cs"}) {
        for (const CpuProfile* cpu : {&CPU_MC6801, &CPU_MC6800}) {
            const RunResult run = run_engine(*cpu, SOURCE, options);
            EXPECT_EQ(check_run(SOURCE, options, run), "") << options;
        }
    }
}

TEST(FuzzCheck, FindsEachBrokenPromise) {
    struct Case {
        const char* what;
        const char* options;
        std::function<void(RunResult&)> damage;
    };
    const Case cases[] = {
        {"checksum", "", [](RunResult& r) { replace(r.object, "S9030000FC", "S9030000FD"); }},
        {"record length", "", [](RunResult& r) { replace(r.object, "S1", "S1F"); }},
        {"no end record", "", [](RunResult& r) { replace(r.object, "S9030000FC\n", ""); }},
        {"object byte", "", [](RunResult& r) { replace(r.listing, "CE 12 34", "CE 12 35"); }},
        {"continuation byte", "", [](RunResult& r) { replace(r.listing, "0004 04 05 06", "0004 04 05 07"); }},
        {"lost listing line", "", [](RunResult& r) { replace(r.listing, "00005 ", "00009 "); }},
        {"byte on the console listing", "c", [](RunResult& r) { replace(r.console, "CE 12 34", "CE 12 30"); }},
        {"status", "", [](RunResult& r) { r.status = 0; }},
        {"total", "", [](RunResult& r) { replace(r.console, "Total error(s) =     1", "Total error(s) =     0"); }},
        {"standard error", "", [](RunResult& r) { r.errors = "oops\n"; }},
        {"diagnostic count", "", [](RunResult& r) { r.console.insert(0, "00003  Undefined label\n"); }},
        {"long line with t", "t", [](RunResult& r) { replace(r.listing, "a comment", std::string(80, 'x')); }},
        {"object with l", "l", [](RunResult& r) { r.object = "S9030000FC\n"; }},
    };
    for (const Case& c : cases) {
        RunResult run = run_engine(CPU_MC6801, SOURCE, c.options);
        ASSERT_EQ(check_run(SOURCE, c.options, run), "") << c.what;
        c.damage(run);
        EXPECT_NE(check_run(SOURCE, c.options, run), "") << c.what;
    }
}

TEST(FuzzCheck, RowOf79ColumnsWithTheNextLineJoined) {
    // Line 2 is cut at 127 characters and lists in 74 columns without a line feed, so with
    // option t it is not cut and the 5 columns of line 3 ("00003") join it: a row of exactly
    // 79 columns that is not a cut one.
    const std::string line2 = " " + std::string(13, '\t') + "ASR\t%" + std::string(89, '\t') + "ORG" +
                              std::string(15, '\t') + "\b";
    ASSERT_EQ(line2.size(), 127u);
    const std::string source = "* c\n" + line2 + "\t";
    const RunResult run = run_engine(CPU_MC6800, source, "t");
    ASSERT_NE(run.listing.find("\b00003\n"), std::string::npos) << run.listing;
    EXPECT_EQ(check_run(source, "t", run), "");
}

TEST(FuzzCheck, SourceLinesAsTheReaderSplitsThem) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(source_lines(""), Lines{});
    EXPECT_EQ(source_lines(" nop"), Lines{" nop\n"});
    const char mixed[] = "a\r\nb\0c\n\x1a d\n";
    EXPECT_EQ(source_lines(std::string(mixed, sizeof mixed - 1)), Lines({"a\n", "bc\n"}));
    const std::string long_line(130, 'x');
    EXPECT_EQ(source_lines(long_line + "\n"), Lines({std::string(127, 'x'), "xxx\n"}));
    EXPECT_EQ(source_lines(std::string(127, 'y')), Lines({std::string(127, 'y'), "\n"}));
}

}  // namespace
