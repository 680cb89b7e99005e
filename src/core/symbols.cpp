// SPDX-License-Identifier: MIT
// Symbol table: a list in creation order with an index that returns each name's first node.
#include "core/symbols.h"

#include <cstdlib>
#include <cstdint>
#include <cstring>
#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

#include "core/ascii.h"
#include "core/asm_context.h"
#include "core/exit_status.h"
#include "output/diagnostics.h"
#include "output/listing.h"
#include "output/messages.h"

namespace {

inline constexpr size_t LOOK_AHEAD_CAPACITY = size_t{1} << 20;  // index slots from which the reader looks ahead

// FNV-1a over the upper-case name, so that names differing only in case share a slot chain.
// FNV leaves names that differ in their last characters (L000001, L000002, ...) close together
// in the bits a small index uses, and a linear probe then walks dozens of slots: the tag is the
// upper half of the hash after a final mix that spreads every bit over all of them.
struct NameHash {
    uint64_t h = 1469598103934665603ull;
    void add(char ch) {
        h ^= static_cast<unsigned char>(ascii_upper(ch));
        h *= 1099511628211ull;
    }
    uint32_t tag() const {
        uint64_t x = h ^ (h >> 33);
        x *= 0xFF51AFD7ED558CCDull;
        x ^= x >> 33;
        return static_cast<uint32_t>(x >> 32);
    }
};

uint32_t name_tag(const char* name) {
    NameHash hash;
    for (; *name != '\0'; ++name) hash.add(*name);
    return hash.tag();
}

// A million names spread the index and the nodes over tens of megabytes, and every random
// look-up then also misses the address translation: large pages, where the system offers
// them, keep that cost down. Only a hint; nothing depends on it being taken.
void advise_large_pages(void* block, size_t size) {
#if defined(MADV_HUGEPAGE)
    constexpr size_t LARGE_BLOCK = size_t{4} << 20;  // smaller blocks stay in ordinary pages
    constexpr uintptr_t PAGE = 4096;
    if (size < LARGE_BLOCK) return;
    const uintptr_t start = (reinterpret_cast<uintptr_t>(block) + PAGE - 1) & ~(PAGE - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + size) & ~(PAGE - 1);
    madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
    (void)block;
    (void)size;
#endif
}

// Node number n: block 0 holds node 0, block k > 0 the nodes 2^(k-1) to 2^k - 1.
int block_of(uint32_t number) { return number == 0 ? 0 : 32 - __builtin_clz(number); }
uint32_t block_start(int block) { return block == 0 ? 0 : 1u << (block - 1); }

SymbolNode* node_at(const SymbolIndex& index, uint32_t number) {
    const int block = block_of(number);
    return index.blocks[block] + (number - block_start(block));
}

// Slot of name in the index: the slot holding its node, or the free slot where it belongs.
// A slot's node is read only when its tag equals the name's.
size_t index_slot(const SymbolIndex& index, uint32_t tag, const char* name) {
    const size_t mask = index.capacity - 1;
    for (size_t slot = tag & mask;; slot = (slot + 1) & mask) {
        const SymbolSlot& entry = index.slots[slot];
        if (entry.node == 0) return slot;
        if (entry.tag == tag && equals_ignoring_case(node_at(index, entry.node - 1)->name, name)) {
            return slot;
        }
    }
}

// Makes room for one more name, keeping the index at most half full. false when out of memory.
// The tags place the names again without reading a node.
bool index_reserve(AsmContext& ctx) {
    SymbolIndex& index = ctx.symbol_index;
    if ((index.count + 1) * 2 <= index.capacity) return true;
    const size_t capacity = index.capacity == 0 ? 1024 : index.capacity * 2;
    auto* slots = static_cast<SymbolSlot*>(asm_alloc(ctx, capacity * sizeof(SymbolSlot)));
    if (slots == nullptr) return false;
    advise_large_pages(slots, capacity * sizeof(SymbolSlot));
    memset(slots, 0, capacity * sizeof(SymbolSlot));
    const size_t mask = capacity - 1;
    for (size_t i = 0; i < index.capacity; ++i) {
        const SymbolSlot entry = index.slots[i];
        if (entry.node == 0) continue;
        size_t slot = entry.tag & mask;
        while (slots[slot].node != 0) slot = (slot + 1) & mask;
        slots[slot] = entry;
    }
    free(index.slots);
    index.slots = slots;
    index.capacity = capacity;
    return true;
}

bool ends_word(unsigned char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\0'; }

void prefetch_slot(const SymbolIndex& index, uint32_t tag) {
    __builtin_prefetch(&index.slots[tag & (index.capacity - 1)]);
}

// Reads the line at text as the scanners would, roughly, and asks for the slots of its label
// (pass 1 only: pass 2 finds labels in creation order) and of its operand's first symbol.
// Returns whether the operand names a symbol, with its tag.
bool prefetch_line(const AsmContext& ctx, const unsigned char* text, const unsigned char* end,
                   uint32_t& operand_tag) {
    const SymbolIndex& index = ctx.symbol_index;
    const unsigned char* p = text;
    if (p == end || *p == '*') return false;
    NameHash label;
    int kept = 0;
    for (; p < end && !ends_word(*p) && *p != ':'; ++p) {
        if (kept++ < LABEL_MAX) label.add(static_cast<char>(*p));
    }
    if (kept > 0 && ctx.pass == 1) prefetch_slot(index, label.tag());
    while (p < end && !ends_word(*p)) ++p;  // a ':' and what follows it
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    while (p < end && !ends_word(*p)) ++p;  // the mnemonic
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (p < end && *p == '#') ++p;
    if (p == end) return false;
    const char first = ascii_upper(static_cast<char>(*p));
    if (!((first >= 'A' && first <= 'Z') || first == '_')) return false;
    NameHash operand;
    for (kept = 0; p < end && kept < TERM_NAME_MAX && continues_symbol_name(static_cast<char>(*p)); ++p, ++kept) {
        operand.add(static_cast<char>(*p));
    }
    operand_tag = operand.tag();
    prefetch_slot(index, operand_tag);
    return true;
}

SymbolNode* find_tagged(const AsmContext& ctx, uint32_t tag, const char* name) {
    const SymbolIndex& index = ctx.symbol_index;
    if (index.capacity == 0) return nullptr;
    const SymbolSlot& entry = index.slots[index_slot(index, tag, name)];
    return entry.node == 0 ? nullptr : node_at(index, entry.node - 1);
}

SymbolNode* create_tagged(AsmContext& ctx, uint32_t tag, const char* name) {
    if (!index_reserve(ctx)) return nullptr;
    SymbolIndex& index = ctx.symbol_index;
    const uint32_t number = index.nodes;
    const int block = block_of(number);
    if (number == block_start(block)) {  // the first node of a new block
        const size_t nodes = block == 0 ? 1 : block_start(block);
        index.blocks[block] = static_cast<SymbolNode*>(asm_alloc(ctx, nodes * sizeof(SymbolNode)));
        if (index.blocks[block] == nullptr) return nullptr;
        advise_large_pages(index.blocks[block], nodes * sizeof(SymbolNode));
    }
    SymbolNode* node = node_at(index, number);
    index.nodes = number + 1;
    size_t length = 0;
    for (; name[length] != '\0' && length < LABEL_MAX; ++length) node->name[length] = name[length];
    node->name[length] = '\0';
    if (name[length] != '\0') tag = name_tag(node->name);  // the index holds the name as kept
    node->value = 0;
    node->flags = 0;
    node->line = ctx.line_count;
    // Only the first node of a name is ever found; a repeated name leaves the index as it is.
    SymbolSlot& entry = index.slots[index_slot(index, tag, node->name)];
    if (entry.node == 0) {
        entry.node = number + 1;
        entry.tag = tag;
        ++index.count;
    }
    return node;
}

// Pass 2 meets the label lines in the order in which pass 1 created their nodes, so the node
// after the last one met is tried first. A node without SYM_MULTIPLE is the only node of its
// name, which is what the index would return; any other line asks the index.
SymbolNode* find_label_pass2(AsmContext& ctx) {
    SymbolIndex& index = ctx.symbol_index;
    if (!index.pass2_started) {
        index.pass2_next = 0;
        index.pass2_started = true;
    }
    if (index.pass2_next < index.nodes) {
        SymbolNode* guess = node_at(index, index.pass2_next);
        if (equals_ignoring_case(guess->name, ctx.label_text)) {
            ++index.pass2_next;
            if (!(guess->flags & SYM_MULTIPLE)) return guess;
        }
    }
    return symbol_find(ctx, ctx.label_text);
}

}  // namespace

SymbolNode* symbol_create(AsmContext& ctx, const char* name) {
    return create_tagged(ctx, name_tag(name), name);
}

SymbolNode* symbol_find(AsmContext& ctx, const char* name) {
    return find_tagged(ctx, name_tag(name), name);
}

uint32_t symbol_count(const AsmContext& ctx) { return ctx.symbol_index.nodes; }

SymbolNode* symbol_at(const AsmContext& ctx, uint32_t number) { return node_at(ctx.symbol_index, number); }

void symbol_look_ahead(AsmContext& ctx, const unsigned char* text, size_t length) {
    SymbolIndex& index = ctx.symbol_index;
    // Below half a million names the index and the nodes mostly stay in the caches, and the
    // look-ahead costs more than it saves.
    if (index.capacity < LOOK_AHEAD_CAPACITY) return;
    const unsigned char* end = text + length;
    // The next line's operand: its slot was asked for one line ago; now its node.
    if (index.ahead_valid) {
        const size_t mask = index.capacity - 1;
        for (size_t slot = index.ahead_tag & mask;; slot = (slot + 1) & mask) {
            const SymbolSlot& entry = index.slots[slot];
            if (entry.node == 0) break;
            if (entry.tag == index.ahead_tag) {
                __builtin_prefetch(node_at(index, entry.node - 1));
                break;
            }
        }
    }
    // The line after it: its slots.
    const unsigned char* next = static_cast<const unsigned char*>(memchr(text, '\n', length));
    index.ahead_valid = next != nullptr && prefetch_line(ctx, next + 1, end, index.ahead_tag);
}

void symbol_release(AsmContext& ctx) {
    SymbolIndex& index = ctx.symbol_index;
    for (SymbolNode*& block : index.blocks) {
        free(block);
        block = nullptr;
    }
    free(index.slots);
    index = SymbolIndex{};
}

void handle_label(AsmContext& ctx) {
    ctx.label_symbol = nullptr;
    if (ctx.label_text[0] == '\0') return;
    if (ctx.pass == 1) {
        const uint32_t tag = name_tag(ctx.label_text);
        SymbolNode* found = find_tagged(ctx, tag, ctx.label_text);
        SymbolNode* node = nullptr;
        if (ctx.insn_class == CLASS_DIRECTIVE && ctx.opcode == DIR_SET) {
            node = found;
            if (node == nullptr) {
                node = create_tagged(ctx, tag, ctx.label_text);
                if (node != nullptr) node->flags |= SYM_SET;
            }
        } else if (found != nullptr && !(found->flags & SYM_DEFINED)) {
            node = found;  // reused: an EQU that is not yet defined, say
        } else {
            node = create_tagged(ctx, tag, ctx.label_text);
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
    SymbolNode* found = find_label_pass2(ctx);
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
    for (uint32_t number = 0; number < symbol_count(ctx); ++number) {
        const SymbolNode* node = symbol_at(ctx, number);
        snprintf(ctx.message, sizeof ctx.message, SYMBOL_ROW, node->name, node->value,
                 (node->flags & SYM_DEFINED) ? ' ' : 'U', (node->flags & SYM_MULTIPLE) ? 'M' : ' ',
                 (node->flags & SYM_EQUATED) ? '=' : ' ', node->flags,
                 static_cast<int>(static_cast<int16_t>(static_cast<uint16_t>(node->line))));
        emit_listing_line(ctx, false);
    }
    snprintf(ctx.message, sizeof ctx.message, "\n");
    emit_listing_line(ctx, false);
}
