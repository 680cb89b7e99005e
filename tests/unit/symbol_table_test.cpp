// SPDX-License-Identifier: MIT
// The symbol table keeps its meaning across block and index growth: each name finds its first
// node, case ignored; the list stays in creation order; a failed creation changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/asm_context.h"
#include "core/symbols.h"

namespace {

struct Table {
    AsmContext ctx;
    ~Table() { symbol_release(ctx); }
};

std::vector<SymbolNode*> list_of(const AsmContext& ctx) {
    std::vector<SymbolNode*> nodes;
    for (uint32_t n = 0; n < symbol_count(ctx); ++n) nodes.push_back(symbol_at(ctx, n));
    return nodes;
}

TEST(SymbolTable, ManyNamesEachFindTheirNodeInCreationOrder) {
    // 20,000 names: many blocks of nodes and several growths of the index.
    Table t;
    std::vector<SymbolNode*> made;
    for (int i = 0; i < 20000; ++i) {
        t.ctx.line_count = static_cast<uint32_t>(i + 1);
        made.push_back(symbol_create(t.ctx, ("Name_" + std::to_string(i)).c_str()));
        ASSERT_NE(made.back(), nullptr);
    }
    EXPECT_EQ(list_of(t.ctx), made);
    EXPECT_EQ(list_of(t.ctx).back(), made.back());
    for (int i = 0; i < 20000; ++i) {
        ASSERT_EQ(symbol_find(t.ctx, ("NAME_" + std::to_string(i)).c_str()), made[i]) << i;
        EXPECT_EQ(made[i]->line, i + 1);
    }
    EXPECT_EQ(symbol_find(t.ctx, "NAME_20000"), nullptr);
    EXPECT_EQ(symbol_find(t.ctx, "NAME_"), nullptr);
}

TEST(SymbolTable, RepeatedNameFindsItsFirstNode) {
    Table t;
    SymbolNode* first = symbol_create(t.ctx, "Loop");
    for (int i = 0; i < 3000; ++i) symbol_create(t.ctx, ("X" + std::to_string(i)).c_str());
    SymbolNode* second = symbol_create(t.ctx, "LOOP");
    SymbolNode* third = symbol_create(t.ctx, "loop");
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(symbol_find(t.ctx, "lOOp"), first);
    const std::vector<SymbolNode*> nodes = list_of(t.ctx);
    ASSERT_EQ(nodes.size(), 3003u);
    EXPECT_EQ(nodes[3001], second);
    EXPECT_EQ(nodes[3002], third);
    EXPECT_STREQ(second->name, "LOOP");  // each node keeps the spelling of its line
}

TEST(SymbolTable, LongNameKeepsItsFirst32Characters) {
    Table t;
    const std::string name(40, 'A');
    SymbolNode* node = symbol_create(t.ctx, name.c_str());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(std::string(node->name), name.substr(0, 32));
    EXPECT_EQ(symbol_find(t.ctx, name.substr(0, 32).c_str()), node);
}

TEST(SymbolTable, FailedCreationLeavesTheListAsItWas) {
    // Allocation 0 is the index; 1, 2 and 3 are the blocks of node 0, node 1 and nodes 2-3.
    for (long fail : {1L, 2L, 3L}) {
        SCOPED_TRACE("allocation " + std::to_string(fail));
        Table t;
        t.ctx.alloc_countdown = fail;
        std::vector<SymbolNode*> made;
        SymbolNode* node = nullptr;
        int i = 0;
        while ((node = symbol_create(t.ctx, ("S" + std::to_string(i)).c_str())) != nullptr) {
            made.push_back(node);
            ++i;
        }
        EXPECT_EQ(list_of(t.ctx), made);
        EXPECT_EQ(symbol_find(t.ctx, ("S" + std::to_string(i)).c_str()), nullptr);
        // The next allocation succeeds: the table goes on from where it was.
        SymbolNode* later = symbol_create(t.ctx, "LATER");
        ASSERT_NE(later, nullptr);
        EXPECT_EQ(list_of(t.ctx).back(), later);
        EXPECT_EQ(symbol_find(t.ctx, "later"), later);
        for (size_t k = 0; k < made.size(); ++k) EXPECT_EQ(symbol_find(t.ctx, made[k]->name), made[k]);
    }
}

}  // namespace
