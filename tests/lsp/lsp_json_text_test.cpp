// SPDX-License-Identifier: MIT
// The hand-written JSON of the large answers against the JSON library's own printing.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include <nlohmann/json.hpp>

#include "lsp/json_text.h"

namespace {

std::string library_text(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// Whatever a line of a source holds (the writer copies labels, operands and whole lines into
// the answers), the text is the library's, byte for byte.
TEST(LspJsonText, StringsAndNumbersAsTheLibraryPrintsThem) {
    const std::string strings[] = {
        "", "LOOP", "ORG $1000", "a \"quoted\" word", "back\\slash", "tab\there", "line\nfeed",
        std::string("nul\0byte", 8), "\x01\x1F control", "del \x7F", "caf\xC3\xA9", "\xE2\x82\xAC euro",
        "\xF0\x9F\x98\x80 four bytes", "\xFF\xFE not UTF-8", "cut \xC3", "\xE2\x82 cut three", "/ slash",
    };
    for (const std::string& s : strings) {
        std::string out;
        asm68::json_string(out, s);
        EXPECT_EQ(out, library_text(s)) << library_text(s);
    }
    const long long numbers[] = {0, 7, 10, 65535, 2147483647, 4294967296LL, -1, -65536, LLONG_MAX, LLONG_MIN};
    for (const long long n : numbers) {
        std::string out;
        asm68::json_number(out, n);
        EXPECT_EQ(out, library_text(n));
    }
    std::string range;
    asm68::json_range(range, asm68::LspRange{{3, 0}, {3, 17}});
    const nlohmann::json position_end{{"line", 3}, {"character", 17}}, position_start{{"line", 3}, {"character", 0}};
    EXPECT_EQ(range, library_text({{"start", position_start}, {"end", position_end}}));
}

// The plain-text test reads eight bytes at a time: a byte that needs the library's escape or
// replacement is found wherever it stands in a long text, at every place of a word and in the
// short tail, and the bytes either side of the printable range are told apart from it.
TEST(LspJsonText, EveryByteIsSeenInALongText) {
    const std::string special[] = {"\"", "\\", "\x1F", "\x7F", "\x80", "\xC3\xA9", std::string("\0", 1), "\n"};
    const std::string plain[] = {" ", "~", "!", "#", "[", "]"};
    for (size_t length : {7u, 8u, 9u, 16u, 23u, 40u}) {
        for (size_t at = 0; at < length; ++at) {
            for (const std::string& s : special) {
                std::string text(length, 'a');
                text.replace(at, 1, s);
                std::string out;
                asm68::json_string(out, text);
                EXPECT_EQ(out, library_text(text)) << library_text(text);
            }
            for (const std::string& p : plain) {
                std::string text(length, 'Z');
                text.replace(at, 1, p);
                std::string out;
                asm68::json_string(out, text);
                EXPECT_EQ(out, '"' + text + '"');
            }
        }
    }
}
