// SPDX-License-Identifier: MIT
// Symbol table: the labels of the program in creation order, looked up by name, case ignored.
#pragma once

#include <cstddef>
#include <cstdint>

struct AsmContext;
struct SymbolNode;

// Appends a node named name (value 0, flags 0, line = line_count); nullptr when out of memory.
SymbolNode* symbol_create(AsmContext& ctx, const char* name);

// First node of that name in creation order, case ignored; nullptr when there is none.
SymbolNode* symbol_find(AsmContext& ctx, const char* name);

// Nodes made so far; symbol_at(ctx, n) for n below it is the (n+1)-th, in creation order.
uint32_t symbol_count(const AsmContext& ctx);
SymbolNode* symbol_at(const AsmContext& ctx, uint32_t number);

// Look-ahead of the reader: text holds the source from the start of the line after the one
// just read, length bytes of it. The symbols that the line after that names are asked from
// memory now, and the node of the next line's operand symbol, so that their cache misses
// overlap the work on the lines before. A hint only: nothing else changes.
void symbol_look_ahead(AsmContext& ctx, const unsigned char* text, size_t length);

// Frees every node and the index; the table is empty again.
void symbol_release(AsmContext& ctx);

// Label step: pass 1 finds or creates the label's node and gives it the location; pass 2
// finds it and checks it against pass 1. Sets label_symbol.
void handle_label(AsmContext& ctx);

// Adds SYM_DEFINED to the line's label unless its flags are exactly SYM_EQUATED.
void mark_label_defined(AsmContext& ctx);

// Writes the symbol list to the list file and/or the console.
void print_symbol_table(AsmContext& ctx);
