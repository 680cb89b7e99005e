// SPDX-License-Identifier: MIT
// The control flow: nodes from the analysis's instruction lines, edges from their bytes, and
// a trace from the entries.
#include "analysis/flow.h"

#include "core/ascii.h"
#include "core/asm_context.h"
#include "core/expression.h"
#include "cpu/cpu_profile.h"

namespace asm68 {
namespace {

// Three letters as one number, to compare a name with a constant at once.
constexpr uint32_t letters3(char a, char b, char c) {
    return static_cast<uint32_t>(static_cast<uint8_t>(a)) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
           static_cast<uint8_t>(c);
}

// The kind of a node and its target address from its mnemonic (first3: its first three
// characters in upper case, as letters3 packs them) and its operand.
void classify(const LineFact& line, uint32_t first3, FlowNode& node) {
    node.kind = FLOW_NEXT;
    node.target_address = -1;
    if (line.insn_class == CLASS_RELATIVE) {
        const int8_t offset = static_cast<int8_t>(line.operand_value & 0xFF);
        node.target_address = (line.location + 2 + offset) & 0xFFFF;
        node.kind = first3 == letters3('B', 'S', 'R')   ? FLOW_CALL
                    : first3 == letters3('B', 'R', 'A') ? FLOW_JUMP
                    : first3 == letters3('B', 'R', 'N') ? FLOW_NEXT
                                                        : FLOW_BRANCH;
        return;
    }
    const bool jmp = first3 == letters3('J', 'M', 'P'), jsr = first3 == letters3('J', 'S', 'R');
    if (jmp || jsr) {
        if (line.mode == MODE_INDEXED) {
            node.kind = jmp ? FLOW_INDIRECT : FLOW_CALL_INDIRECT;
        } else {
            node.kind = jmp ? FLOW_JUMP : FLOW_CALL;
            node.target_address = line.operand_value;
        }
    } else if (first3 == letters3('R', 'T', 'S')) {
        node.kind = FLOW_RETURN;
    } else if (first3 == letters3('R', 'T', 'I')) {
        node.kind = FLOW_INTERRUPT_RETURN;
    }
}

// What the flow keeps of one mnemonic, the same for every line that has it.
struct MnemonicFacts {
    const FlagEffect* effect;  // nullptr when the processor has no such instruction (or past 8 characters)
    uint8_t tested;            // flags_tested of its name
    uint32_t first3;           // its first three characters in upper case, as letters3 packs them
    bool loads_stack;          // LDS or TXS
    Piece name;                // in Flow::names: upper case without blanks
};

// The facts of mnemonic, its name written into flow.names at names_used (which moves past it).
MnemonicFacts mnemonic_facts(const CpuProfile& cpu, std::string_view mnemonic, Flow& flow, size_t& names_used) {
    if (flow.names.size() < names_used + mnemonic.size()) flow.names.resize(2 * (names_used + mnemonic.size()));
    MnemonicFacts facts{};
    facts.name.at = static_cast<uint32_t>(names_used);
    for (const char c : mnemonic) {
        if (c != ' ') flow.names[names_used++] = ascii_upper(c);
    }
    facts.name.size = static_cast<uint32_t>(names_used - facts.name.at);
    char first[3] = {};
    for (size_t i = 0; i < 3 && i < mnemonic.size(); ++i) first[i] = ascii_upper(mnemonic[i]);
    facts.first3 = letters3(first[0], first[1], first[2]);
    facts.effect = mnemonic.size() <= 8 ? flag_effect(cpu, mnemonic) : nullptr;
    const std::string_view name(flow.names.data() + facts.name.at, facts.name.size);
    facts.tested = flags_tested(name);
    facts.loads_stack = name == "LDS" || name == "TXS";
    return facts;
}

// The facts of the mnemonics met so far, by the mnemonic's characters (at most 8) as one
// number: a program has few mnemonics and many lines, which then share one name in
// Flow::names. An open table; past its room a mnemonic is worked out again for each line.
struct MnemonicCache {
    static constexpr size_t SIZE = 512;  // slots, a power of 2
    std::vector<uint64_t> keys;          // 0: an empty slot (no mnemonic packs to 0)
    std::vector<MnemonicFacts> facts;    // by slot
    size_t used = 0;                     // slots taken
    MnemonicCache() : keys(SIZE, 0), facts(SIZE, MnemonicFacts{}) {}
};

// The facts of mnemonic, from the cache when it knows them.
MnemonicFacts cached_facts(MnemonicCache& cache, const CpuProfile& cpu, std::string_view mnemonic, Flow& flow,
                           size_t& names_used) {
    if (mnemonic.size() > 8) return mnemonic_facts(cpu, mnemonic, flow, names_used);
    uint64_t key = 0;
    for (const char c : mnemonic) key = key << 8 | static_cast<uint8_t>(c);
    if (key == 0) return mnemonic_facts(cpu, mnemonic, flow, names_used);  // empty, or NUL characters only
    size_t at = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 55) & (MnemonicCache::SIZE - 1);
    for (; cache.keys[at] != 0; at = (at + 1) & (MnemonicCache::SIZE - 1)) {
        if (cache.keys[at] == key) return cache.facts[at];
    }
    const MnemonicFacts found = mnemonic_facts(cpu, mnemonic, flow, names_used);
    if (cache.used + 1 < MnemonicCache::SIZE / 2) {
        cache.keys[at] = key;
        cache.facts[at] = found;
        ++cache.used;
    }
    return found;
}

}  // namespace

uint16_t flow_vector_base(const CpuProfile& cpu) { return &cpu == &CPU_MC6800 ? 0xFFF8 : 0xFFF0; }

Flow flow_build(const Analysis& analysis) {
    Flow flow;
    flow.memory.assign(0x10000, BYTE_NONE);
    flow.writer.assign(0x10000, -1);
    flow.node_at.assign(0x10000, -1);
    const auto& lines = analysis.lines;
    flow.nodes.reserve(lines.size());
    flow.names.resize(256);
    MnemonicCache mnemonics;
    std::vector<int32_t> labelled;  // the nodes of labelled lines, in order: the last entries
    size_t names_used = 0;          // characters of flow.names taken
    for (size_t i = 0; i < lines.size(); ++i) {
        const LineFact& line = lines[i];
        if (line.comment) continue;
        const auto bytes = analysis.bytes(line);
        const bool instruction = line.insn_class > CLASS_DIRECTIVE && !bytes.empty();
        if (line.insn_class == CLASS_DIRECTIVE && line.opcode == DIR_RMB) {
            for (uint32_t b = 0; b < line.advance; ++b) {
                const uint16_t at = static_cast<uint16_t>(line.location + b);
                if (flow.memory[at] != BYTE_NONE) continue;  // bytes written earlier stay
                flow.memory[at] = BYTE_RESERVED;
                flow.writer[at] = static_cast<int32_t>(i);
            }
            continue;
        }
        if (bytes.empty()) continue;
        for (size_t b = 0; b < bytes.size(); ++b) {
            const uint16_t at = static_cast<uint16_t>(line.location + b);
            flow.memory[at] = instruction ? (b == 0 ? BYTE_CODE : BYTE_CODE_REST) : BYTE_DATA;
            flow.writer[at] = static_cast<int32_t>(i);
            if (flow.node_at[at] >= 0) flow.node_at[at] = -1;  // written over
        }
        if (!instruction) continue;
        FlowNode node{};
        node.line = static_cast<uint32_t>(i);
        node.address = line.location;
        node.size = static_cast<uint8_t>(bytes.size());
        const MnemonicFacts facts = cached_facts(mnemonics, *analysis.cpu, analysis.mnemonic(line), flow, names_used);
        node.name = facts.name;
        node.flags = facts.effect != nullptr ? *facts.effect : FlagEffect{false, 0, 0, 0};
        classify(line, facts.first3, node);
        node.tested = node.kind == FLOW_BRANCH ? facts.tested : 0;
        flow.node_at[line.location] = static_cast<int32_t>(flow.nodes.size());
        if (line.label.size > 0) labelled.push_back(static_cast<int32_t>(flow.nodes.size()));
        if (facts.loads_stack) flow.stack_loads.push_back(static_cast<int32_t>(flow.nodes.size()));
        flow.nodes.push_back(node);
    }
    flow.names.resize(names_used);
    // Successors, now that every address is known.
    flow.fall_from.assign(flow.nodes.size(), -1);
    flow.caller.assign(flow.nodes.size(), -1);
    for (size_t n = 0; n < flow.nodes.size(); ++n) {
        FlowNode& node = flow.nodes[n];
        node.next = -1;
        node.target = node.target_address >= 0 ? flow.node_at[static_cast<size_t>(node.target_address)] : -1;
        if (node.kind == FLOW_CALL && node.target >= 0 && flow.caller[static_cast<size_t>(node.target)] < 0) {
            flow.caller[static_cast<size_t>(node.target)] = static_cast<int32_t>(n);
        }
        const bool runs_on = node.kind == FLOW_NEXT || node.kind == FLOW_BRANCH || node.kind == FLOW_CALL ||
                             node.kind == FLOW_CALL_INDIRECT;
        if (runs_on) {
            node.next = flow.node_at[static_cast<uint16_t>(node.address + node.size)];
            if (node.next >= 0 && node.kind != FLOW_CALL && node.kind != FLOW_CALL_INDIRECT) {
                flow.fall_from[static_cast<size_t>(node.next)] = static_cast<int32_t>(n);
            }
        }
    }
    // The vectors: words written at the top of memory.
    const auto byte_at = [&](uint32_t at) -> int {
        const int32_t w = flow.writer[at];
        if (w < 0 || flow.memory[at] != BYTE_DATA) return -1;
        const LineFact& line = lines[static_cast<size_t>(w)];
        const auto bytes = analysis.bytes(line);
        const size_t b = static_cast<uint16_t>(at - line.location);
        return b < bytes.size() ? bytes[b] : -1;
    };
    for (uint32_t at = flow_vector_base(*analysis.cpu); at < 0x10000; at += 2) {
        const int high = byte_at(at), low = byte_at(at + 1);
        if (high < 0 || low < 0) continue;
        flow.vectors.push_back({static_cast<uint16_t>(at), static_cast<uint16_t>(high << 8 | low),
                                static_cast<uint32_t>(flow.writer[at])});
    }
    // The trace: vectors first, then the first instruction, then the labels not yet reached.
    std::vector<int32_t> work;
    // The marks are kept apart from the nodes while tracing: a byte each stays in the cache.
    std::vector<uint8_t> reached(flow.nodes.size(), 0);
    const auto enter = [&](int32_t n) {
        if (n < 0 || reached[static_cast<size_t>(n)]) return;
        flow.entries.push_back(n);
        work.push_back(n);
        reached[static_cast<size_t>(n)] = 1;
        while (!work.empty()) {
            const FlowNode& node = flow.nodes[static_cast<size_t>(work.back())];
            work.pop_back();
            for (const int32_t s : {node.next, node.target}) {
                if (s < 0 || reached[static_cast<size_t>(s)]) continue;
                reached[static_cast<size_t>(s)] = 1;
                work.push_back(s);
            }
        }
    };
    for (const FlowVector& v : flow.vectors) enter(flow.node_at[v.target]);
    if (!flow.nodes.empty()) enter(0);
    for (const int32_t n : labelled) enter(n);
    for (size_t n = 0; n < flow.nodes.size(); ++n) flow.nodes[n].reached = reached[n] != 0;
    return flow;
}

}  // namespace asm68
