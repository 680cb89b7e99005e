// SPDX-License-Identifier: MIT
// The heuristics that find code the flow from the entries does not reach.
#include "dis68/guess.h"

#include "dis68/trace.h"

namespace dis68 {
namespace {

constexpr int ROUNDS = 16;        // rounds of guessing; each round may open more code
constexpr int TABLE_MIN = 2;      // words that make an address table the code points at
constexpr int LONE_TABLE_MIN = 3; // words that make one nothing points at
constexpr uint32_t TEXT_MIN = 4;  // printable characters that make a text, not code

bool held(const Program& p, uint32_t a) { return a <= 0xFFFF && p.image->present[a]; }

// A text run starts at a: code is not guessed there.
bool looks_like_text(const Program& p, uint32_t a) {
    uint32_t n = 0;
    while (held(p, a + n) && p.image->byte[a + n] >= 0x20 && p.image->byte[a + n] < 0x7F) ++n;
    return n >= TEXT_MIN;
}

// A routine seldom starts with NOP, TAP, CLV, SEV or SEC, and $0A and $0D are line feed and
// carriage return: a guess that starts so is text or filler.
bool unlikely_start(const Program& p, uint32_t a) {
    const uint8_t b = p.image->byte[a];
    return b == 0x01 || b == 0x06 || b == 0x0A || b == 0x0B || b == 0x0D;
}

// A word of a table may point at code found or at a byte where a sound guess starts.
bool code_word(Program& p, uint16_t target, EntryOrigin origin) {
    if (!held(p, target)) return false;
    if (p.start[target]) return true;
    if (p.covered[target] || looks_like_text(p, target)) return false;
    return trace_guess(p, target, origin);
}

// The table of words at address: taken when minimum or more words in a row point at code.
bool take_table(Program& p, uint16_t address, uint32_t minimum = TABLE_MIN) {
    uint32_t n = 0;
    auto free_word = [&](uint32_t a) {
        return held(p, a) && held(p, a + 1) && !p.covered[a] && !p.covered[a + 1] &&
               p.data_type[a] == DT_NONE && p.data_type[a + 1] == DT_NONE;
    };
    // every word must point into the image before any is traced
    while (free_word(address + 2 * n) && held(p, image_word(*p.image, address + 2 * n)) && n < 256) ++n;
    if (n < minimum) return false;
    uint32_t taken = 0;
    for (; taken < n; ++taken) {
        const uint32_t a = address + 2 * taken;
        if (!free_word(a)) break;
        if (!code_word(p, image_word(*p.image, a), ENTRY_TABLE)) break;
    }
    if (taken < minimum) return false;
    for (uint32_t i = 0; i < taken; ++i) {
        const uint32_t a = address + 2 * i;
        p.data_type[a] = p.data_type[a + 1] = DT_WORDS;
        p.refs[image_word(*p.image, a)].push_back({static_cast<uint16_t>(a), REF_TABLE});
    }
    return true;
}

// One round over the code found: tables and code at the immediates and operands that point
// into the image, and the bytes after a routine's last instruction.
bool one_round(Program& p) {
    bool changed = false;
    const Image& im = *p.image;
    for (uint32_t a = 0; a <= 0xFFFF; ++a) {
        if (!p.start[a]) continue;
        const Opcode& op = p.table->op[im.byte[a]];
        const uint32_t next = a + op.length;
        if (op.operand == OPK_IMMEDIATE16 || (op.operand == OPK_EXTENDED && op.flow == FLOWK_NEXT)) {
            const uint16_t value = image_word(im, a + 1);
            if (held(p, value) && !p.covered[value] && p.data_type[value] == DT_NONE) {
                if (take_table(p, value)) {
                    changed = true;
                } else if (op.operand == OPK_IMMEDIATE16 && !looks_like_text(p, value) && !unlikely_start(p, value) &&
                           trace_guess(p, value, ENTRY_GUESS)) {
                    changed = true;
                }
            }
        }
        const bool ends = op.flow == FLOWK_RETURN || op.flow == FLOWK_GOTO;
        if (ends && held(p, next) && !p.covered[next] && p.data_type[next] == DT_NONE && !looks_like_text(p, next) &&
            !unlikely_start(p, next)) {
            if (take_table(p, static_cast<uint16_t>(next)) || trace_guess(p, static_cast<uint16_t>(next), ENTRY_GUESS)) {
                changed = true;
            }
        }
    }
    return changed;
}

// A word that may point at code: at an instruction found, or at a byte no instruction covers
// that is the opcode of one.
bool code_like_word(const Program& p, uint32_t a) {
    if (!held(p, a) || !held(p, a + 1)) return false;
    const uint16_t target = image_word(*p.image, a);
    if (!held(p, target)) return false;
    if (p.start[target]) return true;
    return !p.covered[target] && p.data_type[target] == DT_NONE &&
           p.table->op[p.image->byte[target]].operand != OPK_NONE;
}

// Address tables that no operand points at (a table indexed from an address before it, a
// table of handlers): LONE_TABLE_MIN words in a row that each point at code.
bool lone_tables(Program& p) {
    bool changed = false;
    for (uint32_t a = 0; a + 2 * LONE_TABLE_MIN <= 0x10000; ++a) {
        if (p.covered[a] || p.data_type[a] != DT_NONE) continue;
        bool candidate = true;
        for (uint32_t i = 0; i < static_cast<uint32_t>(LONE_TABLE_MIN) && candidate; ++i) {
            candidate = !p.covered[a + 2 * i] && !p.covered[a + 2 * i + 1] && code_like_word(p, a + 2 * i);
        }
        if (candidate && take_table(p, static_cast<uint16_t>(a), LONE_TABLE_MIN)) {
            changed = true;
            while (a + 1 <= 0xFFFF && p.data_type[a + 1] == DT_WORDS) ++a;
        }
    }
    return changed;
}

}  // namespace

void guess_swi(Program& p) {
    const Image& im = *p.image;
    if (!image_holds(im, 0xFFFA, 2)) return;
    uint32_t a = image_word(im, 0xFFFA);
    bool tsx = false;
    for (int i = 0; i < 8 && held(p, a); ++i) {
        const Opcode& op = p.table->op[im.byte[a]];
        if (op.operand == OPK_NONE || !image_holds(im, a, op.length)) return;
        if (im.byte[a] == 0x30) tsx = true;                                    // TSX
        if (tsx && im.byte[a] == 0xEE && im.byte[a + 1] == 0x05) {             // LDX 5,X
            p.swi_takes_byte = true;
            return;
        }
        if (op.flow != FLOWK_NEXT) return;
        a += op.length;
    }
}

void guess_more_code(Program& p) {
    for (int round = 0; round < ROUNDS; ++round) {
        const bool found = one_round(p);
        if (!found && !lone_tables(p)) break;
    }
}

}  // namespace dis68
