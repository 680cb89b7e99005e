// Symbol table: the labels of the program in creation order, looked up by name, case ignored.
#pragma once

struct AsmContext;
struct SymbolNode;

// Appends a node named name (value 0, flags 0, line = line_number); nullptr when out of memory.
SymbolNode* symbol_create(AsmContext& ctx, const char* name);

// First node of that name in creation order, case ignored; nullptr when there is none.
SymbolNode* symbol_find(AsmContext& ctx, const char* name);

// Frees every node and the index; the table is empty again.
void symbol_release(AsmContext& ctx);

// Label step: pass 1 finds or creates the label's node and gives it the location; pass 2
// finds it and checks it against pass 1. Sets label_symbol.
void handle_label(AsmContext& ctx);

// Adds SYM_DEFINED to the line's label unless its flags are exactly SYM_EQUATED.
void mark_label_defined(AsmContext& ctx);

// Writes the symbol list to the list file and/or the console.
void print_symbol_table(AsmContext& ctx);
