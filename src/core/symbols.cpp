// Symbol table: a list in creation order with an index that returns each name's first node.
#include "core/symbols.h"

#include <cstdlib>
#include <cstring>

#include "core/ascii.h"
#include "core/asm_context.h"
#include "core/exit_status.h"
#include "output/diagnostics.h"
#include "output/listing.h"
#include "output/messages.h"

namespace {

// FNV-1a over the upper-case name, so that names differing only in case share a slot chain.
size_t name_hash(const char* name) {
    size_t h = 1469598103934665603ull;
    for (; *name != '\0'; ++name) {
        h ^= static_cast<unsigned char>(ascii_upper(*name));
        h *= 1099511628211ull;
    }
    return h;
}

// Slot of name in the index: the slot holding its node, or the free slot where it belongs.
size_t index_slot(const SymbolIndex& index, const char* name) {
    const size_t mask = index.capacity - 1;
    size_t slot = name_hash(name) & mask;
    while (index.slots[slot] != nullptr && !equals_ignoring_case(index.slots[slot]->name, name)) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

// Makes room for one more name, keeping the index at most half full. false when out of memory.
bool index_reserve(AsmContext& ctx) {
    SymbolIndex& index = ctx.symbol_index;
    if ((index.count + 1) * 2 <= index.capacity) return true;
    const size_t capacity = index.capacity == 0 ? 1024 : index.capacity * 2;
    auto* slots = static_cast<SymbolNode**>(asm_alloc(ctx, capacity * sizeof(SymbolNode*)));
    if (slots == nullptr) return false;
    memset(slots, 0, capacity * sizeof(SymbolNode*));
    SymbolIndex grown{slots, capacity, index.count};
    for (size_t i = 0; i < index.capacity; ++i) {
        if (index.slots[i] != nullptr) grown.slots[index_slot(grown, index.slots[i]->name)] = index.slots[i];
    }
    free(index.slots);
    index = grown;
    return true;
}

}  // namespace

SymbolNode* symbol_create(AsmContext& ctx, const char* name) {
    if (!index_reserve(ctx)) return nullptr;
    auto* node = static_cast<SymbolNode*>(asm_alloc(ctx, sizeof(SymbolNode)));
    if (node == nullptr) return nullptr;
    node->next = nullptr;
    snprintf(node->name, sizeof node->name, "%s", name);
    node->value = 0;
    node->flags = 0;
    node->line = ctx.line_number;
    if (ctx.symbol_tail == nullptr) {
        ctx.symbol_head = node;
    } else {
        ctx.symbol_tail->next = node;
    }
    ctx.symbol_tail = node;
    // Only the first node of a name is ever found; a repeated name leaves the index as it is.
    SymbolIndex& index = ctx.symbol_index;
    const size_t slot = index_slot(index, node->name);
    if (index.slots[slot] == nullptr) {
        index.slots[slot] = node;
        ++index.count;
    }
    return node;
}

SymbolNode* symbol_find(AsmContext& ctx, const char* name) {
    const SymbolIndex& index = ctx.symbol_index;
    if (index.capacity == 0) return nullptr;
    return index.slots[index_slot(index, name)];
}

void handle_label(AsmContext& ctx) {
    ctx.label_symbol = nullptr;
    if (ctx.label_text[0] == '\0') return;
    SymbolNode* found = symbol_find(ctx, ctx.label_text);
    if (ctx.pass == 1) {
        SymbolNode* node = nullptr;
        if (ctx.insn_class == CLASS_DIRECTIVE && ctx.opcode == DIR_SET) {
            node = found;
            if (node == nullptr) {
                node = symbol_create(ctx, ctx.label_text);
                if (node != nullptr) node->flags |= SYM_SET;
            }
        } else if (found != nullptr && !(found->flags & SYM_DEFINED)) {
            node = found;  // reused: an EQU that is not yet defined, say
        } else {
            node = symbol_create(ctx, ctx.label_text);
            if (node != nullptr && found != nullptr) {
                found->flags |= SYM_MULTIPLE;
                node->flags |= SYM_MULTIPLE;
            }
        }
        if (node == nullptr) fatal(ctx, STATUS_SYMBOL_OVERFLOW, ctx.console, MSG_SYMBOL_OVERFLOW);
        node->value = ctx.location;  // before the operand is read: the line sees its own location
        ctx.label_symbol = node;
        return;
    }
    ctx.label_symbol = found;
    if (found == nullptr) {
        snprintf(ctx.message, sizeof ctx.message, DIAG_PHASE_LOST, ctx.location, ctx.label_text);
        report_error(ctx, ctx.message);
    } else if (found->flags & SYM_MULTIPLE) {
        report_error(ctx, DIAG_MULTI_DEFINED);
    } else if (!(found->flags & (SYM_ORG | SYM_EQUATED)) && found->value != ctx.location) {
        snprintf(ctx.message, sizeof ctx.message, DIAG_PHASE_ERROR, ctx.location, ctx.label_text,
                 found->value);
        report_error(ctx, ctx.message);
    }
}

void mark_label_defined(AsmContext& ctx) {
    if (ctx.label_symbol != nullptr && ctx.label_symbol->flags != SYM_EQUATED) {
        ctx.label_symbol->flags |= SYM_DEFINED;
    }
}

void print_symbol_table(AsmContext& ctx) {
    snprintf(ctx.message, sizeof ctx.message, "%s", SYMBOLS_HEADER);
    emit_listing_line(ctx, false);
    for (const SymbolNode* node = ctx.symbol_head; node != nullptr; node = node->next) {
        snprintf(ctx.message, sizeof ctx.message, SYMBOL_ROW, node->name, node->value,
                 (node->flags & SYM_DEFINED) ? ' ' : 'U', (node->flags & SYM_MULTIPLE) ? 'M' : ' ',
                 (node->flags & SYM_EQUATED) ? '=' : ' ', node->flags,
                 static_cast<int>(static_cast<int16_t>(node->line)));
        emit_listing_line(ctx, false);
    }
    snprintf(ctx.message, sizeof ctx.message, "\n");
    emit_listing_line(ctx, false);
}
