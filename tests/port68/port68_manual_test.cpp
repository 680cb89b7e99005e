// SPDX-License-Identifier: MIT
// The porting chapter of the manual shows what port68 really writes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "port68_support.h"

namespace {

// The fenced blocks of the chapter, in order, as (info string, body).
std::vector<std::pair<std::string, std::string>> chapter_blocks(const std::string& heading) {
    std::ifstream in(PORT68_MANUAL);
    std::string line;
    bool inside = false;
    std::vector<std::pair<std::string, std::string>> blocks;
    std::string info, body;
    bool fenced = false;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) inside = line == heading;
        if (!inside) continue;
        if (line.rfind("```", 0) == 0) {
            if (fenced) blocks.emplace_back(info, body);
            else { info = line.substr(3); body.clear(); }
            fenced = !fenced;
            continue;
        }
        if (fenced) body += line + "\n";
    }
    return blocks;
}

TEST(Port68Manual, TheExampleIsWhatPort68Writes) {
    auto blocks = chapter_blocks("## Porting sources from other assemblers");
    ASSERT_GE(blocks.size(), 3u);
    ASSERT_EQ(blocks[0].first, "text");
    ASSERT_EQ(blocks[1].first, "asm");
    ASSERT_EQ(blocks[2].first, "text");
    Converted r = convert(blocks[0].second, "crasm");
    EXPECT_EQ(r.out, blocks[1].second);
    EXPECT_EQ(r.report, blocks[2].second);
    EXPECT_EQ(r.status, 0);
}

}  // namespace
