// SPDX-License-Identifier: MIT
// The small writers of the output texts write what the printf conversions they replace write.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "output/text_writers.h"

namespace {

TEST(TextWriters, NumbersAsTheirConversions) {
    char expected[16];
    char out[16];
    // Runs through every 16-bit value: 65535 fills all five decimal digits and FFFF all four hex
    // digits. The string is built from out and the writer's return value, so a wrong length fails
    // as well as a wrong character.
    for (unsigned v = 0; v <= 0xFFFF; ++v) {
        snprintf(expected, sizeof expected, "%05u", v);
        ASSERT_EQ(std::string(out, put_decimal5(out, v)), expected);
        snprintf(expected, sizeof expected, "%04X", v);
        ASSERT_EQ(std::string(out, put_hex4(out, v)), expected);
        if (v <= 0xFF) {
            snprintf(expected, sizeof expected, "%02X", v);
            ASSERT_EQ(std::string(out, put_hex2(out, v)), expected);
        }
    }
}

TEST(TextWriters, PaddedTextAsLeftAlignedConversion) {
    char expected[64];
    char out[64];
    for (int width : {7, 8, 9, 16}) {
        // The lengths go past every width: a text shorter than the width is filled up with blanks,
        // and one of 20 characters at width 7 must come out whole, not cut.
        for (size_t length = 0; length <= 20; ++length) {
            const std::string text(length, 'x');
            snprintf(expected, sizeof expected, "%-*s", width, text.c_str());
            EXPECT_EQ(std::string(out, put_padded(out, text.c_str(), width)), expected)
                << "width " << width << ", length " << length;
        }
    }
}

}  // namespace
