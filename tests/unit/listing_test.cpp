// SPDX-License-Identifier: MIT
// Listing kinds and their columns, the 79-column cut, and where listing and diagnostics go.
#include <gtest/gtest.h>

#include <string>

#include "cpu/cpu_profile.h"
#include "test_support.h"

namespace {

// The listing without the total at its end.
std::string body(const AsmRun& run) { return run.listing.substr(0, run.listing.rfind("\nTotal error(s)")); }

// Each source is assembled on its own, so addresses restart at 0000 and line numbers at 00001. The
// expected strings keep their trailing blanks because the comparison is exact: the operand field
// is padded to 17 characters even when nothing follows it.
TEST(Listing, KindsAndColumns) {
    const struct {
        const char* source;    // ends with the line under test
        const char* expected;  // its listing text
    } cases[] = {
        {"* a comment line\n", "00001                * a comment line\n"},
        {" ORG $100 start\n", "00001 0100                    ORG     $100             start\n"},
        {"N EQU 5\n", "00001      0005      N        EQU     5                \n"},
        {" FCB 1,2\n", "00001 0000 01 02              FCB     1,2              \n"},
        {" NOP\n", "00001 0000 01                 NOP                      \n"},
        {"L LDAA #$10 count\n", "00001 0000 86 10     L        LDA A   #$10             count\n"},
        {" LDX #$1234\n", "00001 0000 CE 12 34           LDX     #$1234           \n"},
        {"ONLY\n", "00001 0000           ONLY    \n"},
        {"\n", "00001\n"},
        {" NOPE\n", "00001 0000 00                 NOPE                     \n"},
        {"TWELVECHARSX NOP x\n", "00001 0000 01        TWELVECHARSX NOP                      x\n"},
        {" END START\n", "00001 0000                    END                      START\n"},
    };
    for (const auto& c : cases) {
        // Puts the source text into the failure message, since the cases share one assertion.
        SCOPED_TRACE(c.source);
        const AsmRun run = assemble_text(CPU_MC6801, c.source);
        const std::string listing = body(run);
        // Comparing up to the first newline leaves out whatever follows the line, such as the
        // diagnostic that " NOPE" causes.
        EXPECT_EQ(listing.substr(0, listing.find('\n') + 1), c.expected);
    }
}

// A listing line holds three data bytes, and the rest go to continuation lines that carry an
// address but no line number. Seven bytes from 0200 split 3+3+1 at 0200, 0203 and 0206, so the
// next statement starts at 0207. Exactly three bytes must not produce an empty continuation line.
TEST(Listing, DataContinuationLines) {
    const AsmRun run = assemble_text(CPU_MC6801, " ORG $200\n FCB 1,2,3,4,5,6,7\n FCB 1,2,3\n NOP\n");
    EXPECT_EQ(body(run),
              "00001 0200                    ORG     $200             \n"
              "00002 0200 01 02 03           FCB     1,2,3,4,5,6,7    \n"
              "      0203 04 05 06 \n"
              "      0206 07       \n"
              "00003 0207 01 02 03           FCB     1,2,3            \n"
              "00004 020A 01                 NOP                      \n");
}

TEST(Listing, DiagnosticsComeBeforeContinuationLines) {
    // X is never defined, so the fifth byte is emitted as 00 and still takes its place after 04 on
    // the continuation line.
    const AsmRun run = assemble_text(CPU_MC6801, " FCB 1,2,3,4,X\n");
    EXPECT_EQ(body(run),
              "00001 0000 01 02 03           FCB     1,2,3,4,X        \n"
              "Undefined label\n"
              "      0003 04 00    \n");
    // The object bytes are complete, yet the unresolved label must still show in the exit status.
    EXPECT_EQ(run.status, 3);
}

TEST(Listing, TruncateCutsOnlyListingLines) {
    const std::string comment(40, 'c');
    const std::string source = " FCB 1,2,3,4 " + comment + "\n" + "* " + std::string(90, 'k') + "\n";
    const AsmRun run = assemble_text(CPU_MC6801, source, "t");
    // The fields before the comment take 55 columns, so the full line has 95 characters and the
    // cut at 79 keeps 24 of the 40 c's. The comment line has 23 columns before its k's and keeps
    // 56 of them. The continuation line is short enough to stay whole, trailing blanks included.
    const std::string first = "00001 0000 01 02 03           FCB     1,2,3,4          " + comment;
    EXPECT_EQ(body(run),
              first.substr(0, 79) + "\n" +
              "      0003 04       \n" +
              ("00002                * " + std::string(90, 'k')).substr(0, 79) + "\n");
}

TEST(Listing, DiagnosticRouting) {
    const std::string source = " NOP\n LDAA UNDEF\n";
    // The undefined operand assembles as address 0000 in the extended form B6, so the instruction
    // keeps its three bytes.
    const std::string line2 = "00002 0001 B6 00 00           LDA A   UNDEF            \n";
    {
        // List file: the text alone below its line; console: line number, two blanks, text.
        const AsmRun run = assemble_text(CPU_MC6801, source);
        EXPECT_NE(run.listing.find(line2 + "Undefined label\n"), std::string::npos);
        EXPECT_EQ(run.console, "00002  Undefined label\n\nTotal error(s) =     1\t\t\t# bytes free\n");
    }
    {
        // Console listing: no list file; the diagnostic follows its line plainly.
        const AsmRun run = assemble_text(CPU_MC6801, source, "c");
        EXPECT_EQ(run.listing, "");
        // No line number precedes the diagnostic here, because the numbered source line stands
        // directly above it on the same console.
        EXPECT_EQ(run.console, "00001 0000 01                 NOP                      \n" + line2 +
                                   "Undefined label\n\nTotal error(s) =     1\t\t\t# bytes free\n");
    }
    {
        // Neither file: the diagnostics still reach the console with their line numbers.
        const AsmRun run = assemble_text(CPU_MC6801, source, "lo");
        EXPECT_EQ(run.object, "");
        EXPECT_EQ(run.console, "00002  Undefined label\n\nTotal error(s) =     1\t\t\t# bytes free\n");
    }
}

TEST(Listing, SymbolListGoesToTheConsoleWithoutListFile) {
    // The source has no errors, so the console holds just the symbol table and the total.
    const AsmRun run = assemble_text(CPU_MC6801, "L NOP\n", "os");
    EXPECT_EQ(run.console,
              "\nSymbols:\n\n"
              "L                               |  value 0000  flag    (80)  line     1\n"
              "\n\nTotal error(s) =     0\t\t\t# bytes free\n");
    EXPECT_EQ(run.status, 0);
}

TEST(Listing, LineNumbersAboveSignedRange) {
    // Line 32768 and up show the 16-bit counter unsigned.
    std::string source(32768, '\n');
    source += " NOPE\n";
    const AsmRun run = assemble_text(CPU_MC6801, source);
    EXPECT_NE(run.listing.find("32768\n32769 0000 00"), std::string::npos);
    // The console prefix is formatted apart from the listing line, so it is checked as well.
    EXPECT_NE(run.console.find("32769  opcode error\n"), std::string::npos);
}

}  // namespace
