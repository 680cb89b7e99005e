// SPDX-License-Identifier: MIT
// Following the flow of control through the image.
#include "dis68/trace.h"

#include <algorithm>

#include "analysis/flow.h"

namespace dis68 {
namespace {

// The MC6800's vectors and the four the MC6801 adds below them.
const Vector VECTORS[] = {
    {0xFFFE, "RESET"}, {0xFFFC, "NMI"}, {0xFFFA, "SWI"}, {0xFFF8, "IRQ"},
    {0xFFF6, "ICF"},   {0xFFF4, "OCF"}, {0xFFF2, "TOF"}, {0xFFF0, "SCI"},
};

// One instruction a walk found, not yet entered in the program.
struct Found {
    uint16_t address;
    uint8_t  length;
};

// The walk of one entry: what it found, in its own marks until it is committed.
struct Walk {
    Walk(Program& program, bool strict_walk) : p(program), strict(strict_walk) {}
    Program& p;
    bool strict;                    // a guess: any doubtful path rejects the whole walk
    bool to_end = false;            // a path of a guess may end where the image's run ends
    bool failed = false;
    std::vector<uint8_t>& seen = p.walk_seen;  // cleared after the walk by the list in found
    std::vector<Found> found;
    std::vector<std::pair<uint16_t, Ref>> refs;  // target, reference
    std::vector<uint16_t> stops, unresolved, inline_calls;
    std::vector<std::pair<uint16_t, uint16_t>> texts;  // inline data: start, length
    std::vector<uint16_t> work;
};

// A path of a strict walk that ends in doubt rejects the walk; a plain walk just stops there.
void doubt(Walk& w) {
    if (w.strict) w.failed = true;
}

bool in_image(const Program& p, uint32_t address) { return address <= 0xFFFF && p.image->present[address]; }

// How a routine that reads inline data finds the end of it.
enum InlineEnd {
    END_NONE = 0,  // the routine reads no inline data
    END_GUESS,     // it does, by a test not recognised: a text with a usual terminator
    END_BIT7,      // the last byte has bit 7 set (TSTA or a load, then BPL or BMI)
    END_EOT,       // a byte $04 (CMPA #$04)
    END_ZERO,      // a byte $00 (a load, then BEQ or BNE)
};

// Does the routine at address take its return address off the stack to read the bytes after
// the call, and how does it find their end? Its first instructions tell, along JMP and BRA (a
// routine that sets X and jumps to a shared one): PULX, PULA and PULB together, or TSX and then
// LDX 0,X; then the test in the loop that reads the bytes.
InlineEnd inline_end(const Program& p, uint16_t address) {
    const Image& im = *p.image;
    uint32_t a = address;
    bool tsx = false, pulled = false;
    uint8_t last = 0;  // the opcode before this one, once the address is pulled
    for (int i = 0; i < 24; ++i) {
        if (!in_image(p, a)) break;
        const Opcode& op = p.table->op[im.byte[a]];
        if (op.operand == OPK_NONE || !image_holds(im, a, op.length)) break;
        const uint8_t b0 = im.byte[a];
        const uint8_t b1 = op.length > 1 || in_image(p, a + 1) ? im.byte[(a + 1) & 0xFFFF] : 0;
        if (!pulled) {
            if (b0 == 0x38 || (b0 == 0x32 && b1 == 0x33) || (b0 == 0x33 && b1 == 0x32) || (tsx && b0 == 0xEE && b1 == 0x00)) {
                pulled = true;  // PULX, PULA PULB, TSX ... LDX 0,X
            }
            if (b0 == 0x30) tsx = true;
            if (!pulled && op.flow != FLOWK_NEXT && op.flow != FLOWK_GOTO) return END_NONE;
            if (!pulled && (b0 == 0x36 || b0 == 0x37 || b0 == 0x3C)) return END_NONE;  // a push hides it
        } else {
            const bool sign_test = b0 == 0x2A || b0 == 0x2B;   // BPL, BMI
            const bool zero_test = b0 == 0x26 || b0 == 0x27;   // BNE, BEQ
            const bool loaded = last == 0xA6 || last == 0xE6;  // LDAA, LDAB n,X
            if (sign_test && (last == 0x4D || last == 0x5D || loaded)) return END_BIT7;
            if ((b0 == 0x81 || b0 == 0xC1) && b1 == 0x04) return END_EOT;
            if (zero_test && (loaded || last == 0x4D || last == 0x5D)) return END_ZERO;
            if (op.flow == FLOWK_RETURN || (op.flow == FLOWK_GOTO && op.operand == OPK_INDEXED)) break;
            last = b0;
        }
        if (op.flow == FLOWK_GOTO && op.operand != OPK_INDEXED) {
            a = operand_target(p, a);
            continue;
        }
        if (op.flow == FLOWK_RETURN || op.flow == FLOWK_GOTO) break;
        a += op.length;
    }
    return pulled ? END_GUESS : END_NONE;
}

// The length of the inline data at address as end finds it; for END_GUESS, printable
// characters closed by $00, $04 or a last character with bit 7 set. 0 when there is none.
uint16_t inline_length(const Program& p, uint32_t address, InlineEnd end) {
    const Image& im = *p.image;
    for (uint32_t a = address; a <= 0xFFFF && a < address + 128; ++a) {
        if (!im.present[a]) return 0;
        const uint8_t b = im.byte[a];
        const uint16_t length = static_cast<uint16_t>(a - address + 1);
        switch (end) {
        case END_BIT7:
            if (b & 0x80) return length;
            continue;
        case END_EOT:
            if (b == 0x04) return length;
            continue;
        case END_ZERO:
            if (b == 0x00) return length;
            continue;
        default:
            break;
        }
        if (b == 0x00 || b == 0x04) return a > address ? length : 0;
        if (b & 0x80) {
            const uint8_t low = b & 0x7F;
            return low >= 0x20 && low < 0x7F ? length : 0;
        }
        if ((b < 0x20 && b != '\r' && b != '\n') || b == 0x7F) return 0;
    }
    return 0;
}

void push(Walk& w, uint32_t address, uint16_t from, RefKind kind) {
    const uint16_t target = static_cast<uint16_t>(address);
    w.refs.push_back({target, Ref{from, kind}});
    if (!in_image(w.p, target)) {
        if (kind != REF_DATA) doubt(w);  // a guess that jumps out of the image is not trusted
        return;
    }
    w.work.push_back(target);
}

void go_on(Walk& w, uint32_t address) {
    if (address > 0xFFFF) {
        doubt(w);
        return;
    }
    w.work.push_back(static_cast<uint16_t>(address));
}

// Decodes the instruction at a and queues where control goes after it.
void step(Walk& w, uint16_t a) {
    Program& p = w.p;
    const Image& im = *p.image;
    if (w.seen[a] || p.start[a]) return;  // met a path already walked
    if (!im.present[a] || p.data_type[a] != DT_NONE) {
        if (!(w.to_end && !im.present[a])) doubt(w);
        return;
    }
    const Opcode& op = p.table->op[im.byte[a]];
    if (op.operand == OPK_NONE) {
        w.stops.push_back(a);
        doubt(w);
        return;
    }
    if (!image_holds(im, a, op.length)) {
        if (!w.to_end) doubt(w);
        return;
    }
    for (uint32_t i = 1; i < op.length; ++i) {
        if (p.data_type[a + i] != DT_NONE) {
            doubt(w);
            return;
        }
    }
    // A guess must fit between the instructions found, not across them; only an immediate
    // may cover another instruction: the skip trick (FCB $8C before a two-byte instruction).
    const bool skip = op.operand == OPK_IMMEDIATE8 || op.operand == OPK_IMMEDIATE16;
    if (w.strict && !skip) {
        for (uint32_t i = 0; i < op.length; ++i) {
            if ((p.covered[a + i] && !p.start[a + i]) || (i > 0 && (p.start[a + i] || w.seen[a + i]))) {
                w.failed = true;
                return;
            }
        }
    }
    w.seen[a] = 1;
    w.found.push_back({a, op.length});
    const uint32_t next = a + op.length;
    uint16_t target = 0;
    bool has_target = false;
    if (op.operand == OPK_RELATIVE) {
        target = static_cast<uint16_t>(next + static_cast<int8_t>(im.byte[a + 1]));
        has_target = op.flow != FLOWK_NEVER;
    } else if (op.operand == OPK_EXTENDED) {
        target = image_word(im, a + 1);
        has_target = true;
    } else if (op.operand == OPK_DIRECT) {
        target = im.byte[a + 1];
        has_target = true;
    } else if (op.operand == OPK_BIT_DIRECT) {
        target = im.byte[a + 2];
        has_target = true;
    }
    if (op.operand == OPK_IMMEDIATE16 && in_image(p, image_word(im, a + 1))) {
        w.refs.push_back({image_word(im, a + 1), Ref{a, REF_DATA}});  // a pointer into the image
    }
    switch (op.flow) {
    case FLOWK_NEXT:
        if (has_target) w.refs.push_back({target, Ref{a, REF_DATA}});
        if (op.mnemonic[0] == 'S' && op.mnemonic[1] == 'W' && p.swi_takes_byte) {
            w.texts.push_back({static_cast<uint16_t>(next), 1});  // the function byte
            go_on(w, next + 1);
        } else {
            go_on(w, next);
        }
        break;
    case FLOWK_NEVER:
        go_on(w, next);
        break;
    case FLOWK_BRANCH:
        push(w, target, a, REF_BRANCH);
        go_on(w, next);
        break;
    case FLOWK_GOTO:
        if (has_target) {
            push(w, target, a, op.operand == OPK_RELATIVE ? REF_BRANCH : REF_JUMP);
        } else {
            w.unresolved.push_back(a);
        }
        break;
    case FLOWK_CALL:
        if (!has_target) {
            w.unresolved.push_back(a);
            go_on(w, next);
        } else {
            push(w, target, a, REF_CALL);
            const InlineEnd end = inline_end(p, target);
            if (end != END_NONE) {
                w.inline_calls.push_back(a);
                const uint16_t length = inline_length(p, next, end);
                if (length > 0) {
                    w.texts.push_back({static_cast<uint16_t>(next), length});
                    go_on(w, next + length);
                }
            } else {
                go_on(w, next);
            }
        }
        break;
    case FLOWK_RETURN:
        break;
    }
}

// Enters what the walk found into the program.
void commit(Walk& w) {
    Program& p = w.p;
    for (const auto& [start, length] : w.texts) {
        // text when all but the terminator is printable; else bytes (display segment codes)
        bool text = length > 1;
        for (uint32_t i = 0; i + 1 < length && start + i <= 0xFFFF; ++i) {
            const uint8_t b = p.image->byte[start + i];
            if (b < 0x20 || b >= 0x7F) text = false;
        }
        for (uint32_t i = 0; i < length && start + i <= 0xFFFF; ++i) {
            if (!p.covered[start + i]) p.data_type[start + i] = text ? DT_TEXT : DT_BYTES;
        }
    }
    for (const Found& f : w.found) {
        p.start[f.address] = 1;
        for (uint32_t i = 0; i < f.length; ++i) p.covered[f.address + i] = 1;
    }
    for (const auto& [target, ref] : w.refs) p.refs[target].push_back(ref);
    p.stops.insert(p.stops.end(), w.stops.begin(), w.stops.end());
    p.unresolved.insert(p.unresolved.end(), w.unresolved.begin(), w.unresolved.end());
    p.inline_calls.insert(p.inline_calls.end(), w.inline_calls.begin(), w.inline_calls.end());
}

void run(Walk& w, uint16_t address) {
    w.work.push_back(address);
    while (!w.work.empty() && !w.failed) {
        const uint16_t a = w.work.back();
        w.work.pop_back();
        step(w, a);
    }
    for (const Found& f : w.found) w.seen[f.address] = 0;  // the marks are the program's scratch
}

}  // namespace

uint16_t operand_target(const Program& p, uint32_t address) {
    const Image& im = *p.image;
    const Opcode& op = p.table->op[im.byte[address]];
    if (op.operand == OPK_RELATIVE) {
        return static_cast<uint16_t>(address + 2 + static_cast<int8_t>(im.byte[address + 1]));
    }
    if (op.operand == OPK_DIRECT) return im.byte[address + 1];
    return image_word(im, address + 1);
}

void trace_entry(Program& p, uint16_t address, EntryOrigin origin) {
    p.entries.push_back({address, origin});
    Walk w(p, false);
    run(w, address);
    commit(w);
}

bool trace_guess(Program& p, uint16_t address, EntryOrigin origin, bool to_end) {
    if (!in_image(p, address) || p.covered[address] || p.data_type[address] != DT_NONE) return false;
    Walk w(p, true);
    w.to_end = to_end;
    run(w, address);
    if (w.failed || w.found.empty()) return false;
    p.entries.push_back({address, origin});
    commit(w);
    return true;
}

std::vector<Vector> trace_vectors(const Program& p) {
    std::vector<Vector> out;
    const uint16_t lowest = asm68::flow_vector_base(*p.table->profile);
    for (const Vector& v : VECTORS) {
        if (v.address >= lowest && image_holds(*p.image, v.address, 2)) out.push_back(v);
    }
    return out;
}

std::vector<FlowNode> trace_nodes(const Program& p) {
    std::vector<FlowNode> nodes;
    const Image& im = *p.image;
    for (uint32_t a = 0; a <= 0xFFFF; ++a) {
        if (!p.start[a]) continue;
        const Opcode& op = p.table->op[im.byte[a]];
        FlowNode node{static_cast<uint16_t>(a), op.length, {}};
        const uint32_t next = a + op.length;
        const bool goes_on = op.flow != FLOWK_RETURN && op.flow != FLOWK_GOTO;
        const bool targets = op.operand == OPK_RELATIVE || op.operand == OPK_EXTENDED ||
                             (op.operand == OPK_DIRECT && op.flow == FLOWK_CALL);
        if (targets && op.flow != FLOWK_NEXT && op.flow != FLOWK_NEVER) {
            const uint16_t t = operand_target(p, a);
            if (in_image(p, t)) node.successors.push_back(t);
        }
        if (goes_on && next <= 0xFFFF && p.start[next]) node.successors.push_back(static_cast<uint16_t>(next));
        nodes.push_back(std::move(node));
    }
    return nodes;
}

}  // namespace dis68
