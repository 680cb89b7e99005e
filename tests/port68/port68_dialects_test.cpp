// SPDX-License-Identifier: MIT
// The dialect records: each one whole, and its word lists in step with the directive table.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "port68/directives.h"
#include "port68/port68.h"

namespace {

TEST(Port68Dialects, EveryRecordIsWholeAndFoundByItsName) {
    std::set<std::string> names;
    for (int i = 0; i < DIALECT_COUNT; ++i) {
        const Dialect& d = *DIALECTS[i];
        EXPECT_TRUE(names.insert(d.name).second) << d.name;
        EXPECT_EQ(dialect_find(d.name), &d) << d.name;
        ASSERT_NE(d.operators, nullptr) << d.name;
        EXPECT_NE(d.operators->binding('+'), 0) << d.name;
        EXPECT_FALSE(d.undecided) << d.name;
        EXPECT_TRUE(d.tell_tales != nullptr || d.line_tells != nullptr) << d.name << " can never be guessed";
    }
    EXPECT_EQ(dialect_find("ours"), nullptr);  // the reading without a dialect is no --from
    EXPECT_TRUE(DIALECT_SAFE.undecided);
}

// A word a dialect names as its directive or tell-tale must be one the table reads, or the
// dialect's rules never see it.
TEST(Port68Dialects, TheirWordsAreDirectivesOfTheTable) {
    for (int i = 0; i < DIALECT_COUNT; ++i) {
        const Dialect& d = *DIALECTS[i];
        for (const char* const* w = d.directives; w && *w; ++w)
            EXPECT_NE(directive_find(*w), nullptr) << d.name << " lists " << *w;
        for (const char* const* w = d.tell_tales; w && *w; ++w)
            EXPECT_NE(directive_find(*w), nullptr) << d.name << " tells by " << *w;
    }
}

}  // namespace
