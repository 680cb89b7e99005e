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
