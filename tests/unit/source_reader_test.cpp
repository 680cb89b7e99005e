// SPDX-License-Identifier: MIT
// The reader's rules at every place of a line: CR and NUL are dropped, 0x1A ends the file, and
// a last line without a line feed gets one. The reader takes plain bytes eight at a time, so
// each rule is tried at every offset of a line and across the end of its 64 KiB read-ahead.
#include <gtest/gtest.h>

#include <string>

#include "cpu/cpu_profile.h"
#include "test_support.h"

namespace {

// The text as the rules read it: CR and NUL gone, nothing after 0x1A.
std::string as_read(const std::string& text) {
    std::string out;
    for (const char ch : text) {
        if (ch == '\x1a') break;
        if (ch != '\r' && ch != '\0') out += ch;
    }
    return out;
}

void expect_read_as_the_rules_say(const std::string& text, const std::string& what) {
    const AsmRun got = assemble_text(CPU_MC6801, text);
    const AsmRun want = assemble_text(CPU_MC6801, as_read(text));
    EXPECT_EQ(got.status, want.status) << what;
    EXPECT_EQ(got.listing, want.listing) << what;
    EXPECT_EQ(got.object, want.object) << what;
}

TEST(SourceReader, SpecialBytesAtEveryOffsetOfALine) {
    const std::string line = "LOOP1\tLDAA\t#$12,X\tcomment after the operand\n";
    const std::string rest = "\tNOP\n\tFCC\t/TEXT/\n\tEND\n";
    for (const char special : {'\r', '\0', '\x1a'}) {
        for (size_t at = 0; at <= line.size(); ++at) {
            std::string text = line + rest;
            text.insert(at, 1, special);
            expect_read_as_the_rules_say(text, "byte " + std::to_string(special) + " at " + std::to_string(at));
        }
    }
    // Several in a row, and lines shorter than eight bytes between them.
    expect_read_as_the_rules_say(" NOP\r\n\r\r\0 NOP\n\n\n NOP\r\0\n A\n", "a mix");
}

TEST(SourceReader, LinesAcrossTheEndOfTheReadAhead) {
    // Lines of 1 to 40 characters until past 64 KiB, then a special byte at each offset around
    // the end of the first read, and a line of 127 and more characters across it.
    std::string text;
    for (int n = 0; text.size() < 65536 + 200; n = (n + 7) % 40) text += "*" + std::string(static_cast<size_t>(n), 'c') + "\n";
    for (const char special : {'\r', '\0', '\x1a'}) {
        for (size_t at = 65536 - 9; at <= 65536 + 9; ++at) {
            std::string changed = text;
            changed.insert(at, 1, special);
            expect_read_as_the_rules_say(changed, "byte " + std::to_string(special) + " at " + std::to_string(at));
        }
    }
    std::string cut = text.substr(0, 65536 - 60) + "\n*" + std::string(200, 'x') + "\r\n NOP\n";
    expect_read_as_the_rules_say(cut, "a long line across the read-ahead's end");
    const AsmRun run = assemble_text(CPU_MC6801, cut);
    EXPECT_NE(run.listing.find(std::string(126, 'x')), std::string::npos);
}

}  // namespace
