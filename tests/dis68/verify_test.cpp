// SPDX-License-Identifier: MIT
// The round-trip check: what it says of a source that does not assemble back to the image.
#include <gtest/gtest.h>

#include "dis68/verify.h"

namespace {

TEST(Verify, NamesTheLinesWithDiagnosticsAndTheFirstDifference) {
    dis68::Image image;
    const uint8_t bytes[] = {0x86, 0x01, 0x01};  // LDAA #1, NOP at $0100
    for (int i = 0; i < 3; ++i) {
        image.byte[0x100 + i] = bytes[i];
        image.present[0x100 + i] = 1;
    }
    image.count = 3;
    image.low = 0x100;
    image.high = 0x102;

    const char* same = " ORG $100\n LDAA #1\n NOP\n";
    EXPECT_TRUE(dis68::verify_source(image, dis68::DIS_CPU_6801, same).same);

    // Line 3 names an instruction the processor lacks, line 5 is an undefined label.
    const dis68::Verdict faulty =
        dis68::verify_source(image, dis68::DIS_CPU_6800, " ORG $100\n LDAA #1\n LDD #2\n NOP\n FDB NOWHERE\n");
    EXPECT_FALSE(faulty.same);
    EXPECT_EQ(faulty.bad_lines, (std::vector<uint32_t>{3, 5}));

    const dis68::Verdict shifted = dis68::verify_source(image, dis68::DIS_CPU_6801, " ORG $100\n LDAA #1\n NOP\n NOP\n");
    EXPECT_FALSE(shifted.same);
    EXPECT_TRUE(shifted.has_difference);
    EXPECT_EQ(shifted.difference, 0x103u);
}

}  // namespace
