// SPDX-License-Identifier: MIT
// Rules on the program's flow: code that runs into data, jumps into data or into the middle
// of an instruction, the wrong return for a handler or a subroutine, branches on flags the
// instruction before did not set, and pushes and pulls that do not match.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/flow.h"
#include "check/rules.h"
#include "check/warnings.h"
#include "core/ascii.h"
#include "core/asm_context.h"
#include "core/expression.h"
#include "cpu/cpu_profile.h"
#include "cpu/cycles.h"

namespace asm68 {
namespace {

const LineFact& line_of(const Analysis& analysis, const Flow& flow, int32_t node) {
    return analysis.lines[flow.nodes[static_cast<size_t>(node)].line];
}

// The mnemonic of node n in upper case without blanks, as the flow keeps it: "LDAB".
std::string_view name_of(const Flow& flow, int32_t n) { return flow_name(flow, flow.nodes[static_cast<size_t>(n)]); }

// The character at i of a name, '\0' past its end (as a std::string reads it at its size).
char letter_at(std::string_view name, size_t i) { return i < name.size() ? name[i] : '\0'; }

// The written instruction, for the texts: "JSR MSGB", "LDA B #1" (the register letter in upper
// case). Made in one string, as most findings of the flow ask it.
std::string written_line(const Analysis& analysis, const LineFact& line) {
    const std::string_view word = written_mnemonic_view(analysis, line);
    const std::string_view name = analysis.mnemonic(line);
    const bool letter = name.size() == 5 && name[3] == ' ' && word.size() == 3;  // "LDA B" written LDA B
    std::string s(word);
    if (letter) {
        s += ' ';
        s += ascii_upper(name[4]);
    }
    if (line.operand.size > 0) {
        s += ' ';
        s.append(analysis.operand(line));
    }
    return s;
}

void finding_at_mnemonic(Findings& out, const LineFact& line, const char* rule, std::string text) {
    add_finding(out, line, line.mnemonic_col, line.comment_col, Severity::Warning, rule, std::move(text));
}

// How many states one start of the stack trace follows at most, and all starts together: a
// routine longer than that is left unjudged, so that no program costs more than a few passes.
constexpr size_t TRACE_LIMIT = 4096;
constexpr size_t TRACE_BUDGET = 1 << 16;
constexpr size_t STACK_DEPTH_LIMIT = 64;  // pushes followed on one path

// For each node, the seed from which it is first reached without entering calls (what runs
// before a routine returns), or -1. Each node is visited once, whatever the number of seeds.
// The trace stops after the nodes of stops (LDS, TXS): from there on the stack is new, and a
// return belongs to whatever set it up.
std::vector<int32_t> trace_from(const Flow& flow, const std::vector<int32_t>& seeds, const std::vector<uint8_t>& stops) {
    std::vector<int32_t> origin(flow.nodes.size(), -1);
    std::vector<std::pair<int32_t, int32_t>> work;  // (node, seed)
    for (auto seed = seeds.rbegin(); seed != seeds.rend(); ++seed) work.emplace_back(*seed, *seed);
    while (!work.empty()) {
        const auto [n, seed] = work.back();
        work.pop_back();
        if (n < 0 || origin[static_cast<size_t>(n)] >= 0) continue;
        origin[static_cast<size_t>(n)] = seed;
        if (stops[static_cast<size_t>(n)]) continue;
        const FlowNode& node = flow.nodes[static_cast<size_t>(n)];
        work.emplace_back(node.next, seed);
        if (node.kind == FLOW_BRANCH || node.kind == FLOW_JUMP) work.emplace_back(node.target, seed);
    }
    return origin;
}

// The instruction whose flags a branch at node n sees: the one before it, past other branches.
int32_t flag_source(const Flow& flow, int32_t n) {
    int32_t p = flow.fall_from[static_cast<size_t>(n)];
    for (int guard = 0; p >= 0 && flow.nodes[static_cast<size_t>(p)].kind == FLOW_BRANCH && guard < 64; ++guard) {
        p = flow.fall_from[static_cast<size_t>(p)];
    }
    return p;
}

// The flags of N, Z, V and C in flags as a text lists them: "N, Z and C".
std::string flag_list(uint8_t flags) {
    std::string s;
    const struct { uint8_t bit; const char* name; } NAMES[] = {{FLAG_N, "N"}, {FLAG_Z, "Z"}, {FLAG_V, "V"}, {FLAG_C, "C"}};
    int count = 0;
    for (const auto& f : NAMES) count += (flags & f.bit) ? 1 : 0;
    int i = 0;
    for (const auto& f : NAMES) {
        if (!(flags & f.bit)) continue;
        if (i > 0) s += i + 1 == count ? " and " : ", ";
        s += f.name;
        ++i;
    }
    return s;
}

// The same, the sixteen lists written once: a text of flag-not-set asks one or two.
const std::string& flag_names(uint8_t flags) {
    static const std::array<std::string, 16> LISTS = [] {
        std::array<std::string, 16> lists;
        for (unsigned f = 0; f < lists.size(); ++f) lists[f] = flag_list(static_cast<uint8_t>(f));
        return lists;
    }();
    return LISTS[flags & 0x0F];
}

// The length of the instruction whose opcode is op on cpu, from the opcode map's columns; 0
// when the processor has no such opcode.
int opcode_length(const CpuProfile& cpu, uint8_t op) {
    if (OPCODE_CYCLES[op][&cpu == &CPU_MC6800 ? CYCLES_MC6800 : CYCLES_HD6301] == 0) return 0;
    if (op < 0x20 || (op >= 0x30 && op < 0x60)) return 1;
    if (op < 0x30) return 2;  // branches
    if (op < 0x70) return op == 0x61 || op == 0x62 || op == 0x65 || op == 0x6B ? 3 : 2;  // indexed; AIM...
    if (op < 0x80) return 3;  // extended, and AIM... with an address
    switch (op & 0x30) {
    case 0x00: {
        const uint8_t low = op & 0x0F;
        return low == 0x03 || low == 0x0C || low == 0x0E ? 3 : 2;  // SUBD ADDD, CPX LDD, LDS LDX: 16 bits
    }
    case 0x30: return 3;  // extended
    default: return 2;    // direct, indexed
    }
}

// Whether the data at address is one instruction written as bytes: FCB lines (and FDB after
// them) that hold exactly one valid instruction, with code right after it, as a converted or
// patched source has them (FCB $B7 then FDB PORT: STAA PORT).
bool instruction_as_bytes(const Analysis& analysis, const Flow& flow, uint16_t address) {
    const int32_t first = flow.writer[address];
    if (first < 0 || analysis.bytes(analysis.lines[static_cast<size_t>(first)]).empty()) return false;
    const int length = opcode_length(*analysis.cpu, analysis.bytes(analysis.lines[static_cast<size_t>(first)])[0]);
    if (length == 0) return false;
    // The data lines from address on must end exactly where the instruction does.
    int covered = 0;
    for (int32_t w = first; covered < length;) {
        const LineFact& line = analysis.lines[static_cast<size_t>(w)];
        if (!is_data_line(line) || line.location != static_cast<uint16_t>(address + covered)) return false;
        covered += static_cast<int>(line.bytes.size);
        if (covered >= length) break;
        w = flow.writer[static_cast<uint16_t>(address + covered)];
        if (w < 0) return false;
    }
    return covered == length && flow.memory[static_cast<uint16_t>(address + length)] == BYTE_CODE;
}

// Whether data is one opcode byte that swallows what follows, the skip idiom: FCB $8C (CPX #)
// or $9C (CPX direct) run into or branched to, so that the next instruction is its operand.
bool skip_byte(const Analysis& analysis, const LineFact& data) {
    static const uint8_t SKIPS[] = {0x21, 0x81, 0x85, 0x8C, 0x9C, 0xC1, 0xC5, 0xCE};
    const auto bytes = analysis.bytes(data);
    return data.opcode == DIR_FCB && bytes.size() == 1 && memchr(SKIPS, bytes[0], sizeof SKIPS) != nullptr;
}

// Whether the routine at entry reads its own return address (a pull below what it pushed, or
// TSX with nothing pushed): then it may take the bytes after its call as data, as a monitor's
// "JSR OUTSTR, FCC /TEXT/" does. seen is the nodes' marks, kept from one call to the next:
// a node is seen in this call when it holds mark.
bool reads_return_address(const Flow& flow, int32_t entry, std::vector<uint32_t>& seen, uint32_t mark) {
    std::vector<std::pair<int32_t, int>> work{{entry, 0}};  // (node, bytes pushed)
    for (size_t steps = 0; !work.empty() && steps < 512; ++steps) {
        auto [n, depth] = work.back();
        work.pop_back();
        if (n < 0 || seen[static_cast<size_t>(n)] == mark) continue;
        seen[static_cast<size_t>(n)] = mark;
        const FlowNode& node = flow.nodes[static_cast<size_t>(n)];
        const std::string_view name = flow_name(flow, node);
        if (name == "TSX" && depth == 0) return true;
        if (name.compare(0, 3, "PSH") == 0) depth += name == "PSHX" ? 2 : 1;
        if (name == "DES") ++depth;
        if (name.compare(0, 3, "PUL") == 0) depth -= name == "PULX" ? 2 : 1;
        if (name == "INS") --depth;
        if (depth < 0) return true;
        if (node.kind == FLOW_RETURN || node.kind == FLOW_INTERRUPT_RETURN) continue;
        work.emplace_back(node.next, depth);
        if (node.kind == FLOW_BRANCH || node.kind == FLOW_JUMP) work.emplace_back(node.target, depth);
    }
    return false;
}

}  // namespace

void rule_falls_into_data(const CheckInput& input, const Flow& flow, Findings& out) {
    const Analysis& analysis = input.analysis;
    // A source whose code never returns or jumps is a list of lines, not routines that end.
    bool ends = false;
    for (const FlowNode& node : flow.nodes) {
        ends = ends || node.kind == FLOW_RETURN || node.kind == FLOW_INTERRUPT_RETURN || node.kind == FLOW_JUMP ||
               node.kind == FLOW_INDIRECT;
    }
    if (!ends) return;
    // Whether each routine reads its return address, traced once for all its calls: -1 not yet.
    std::vector<int8_t> reads;
    std::vector<uint32_t> seen;
    uint32_t mark = 0;
    const auto reads_return = [&](int32_t entry) {
        if (reads.empty()) {
            reads.assign(flow.nodes.size(), -1);
            seen.assign(flow.nodes.size(), 0);
        }
        int8_t& known = reads[static_cast<size_t>(entry)];
        if (known < 0) known = reads_return_address(flow, entry, seen, ++mark) ? 1 : 0;
        return known == 1;
    };
    for (const FlowNode& node : flow.nodes) {
        const bool runs_on = node.kind == FLOW_NEXT || node.kind == FLOW_BRANCH || node.kind == FLOW_CALL ||
                             node.kind == FLOW_CALL_INDIRECT;
        const uint16_t at = static_cast<uint16_t>(node.address + node.size);
        if (!runs_on || flow.memory[at] != BYTE_DATA) continue;
        const LineFact& line = analysis.lines[node.line];
        const std::string_view name = flow_name(flow, node);
        if (name == "SWI" || name == "WAI") continue;  // a monitor's call number may follow SWI
        if (node.kind == FLOW_CALL && node.target_address >= 0 &&
            flow.memory[static_cast<size_t>(node.target_address)] == BYTE_NONE) {
            continue;  // a routine outside the program may read the bytes after its call
        }
        if (node.kind == FLOW_CALL && node.target >= 0 && reads_return(node.target)) continue;
        const LineFact& data = analysis.lines[static_cast<size_t>(flow.writer[at])];
        if (skip_byte(analysis, data)) continue;
        if (data.opcode == DIR_FCB && instruction_as_bytes(analysis, flow, at)) continue;
        const std::string kind = upper_text(analysis.mnemonic(data));
        finding_at_mnemonic(out, data, "falls-into-data",
                            format_text(W_FALLS_INTO_DATA, written_line(analysis, line).c_str(), line.editor_line,
                                        kind.c_str()));
    }
}

void rule_jump_target(const CheckInput& input, const Flow& flow, Findings& out) {
    const Analysis& analysis = input.analysis;
    for (const FlowNode& node : flow.nodes) {
        if (node.target_address < 0) continue;
        const LineFact& line = analysis.lines[node.line];
        const uint16_t to = static_cast<uint16_t>(node.target_address);
        const uint8_t kind = flow.memory[to];
        if (kind != BYTE_DATA && kind != BYTE_RESERVED && kind != BYTE_CODE_REST) continue;  // code or outside
        const std::string written = written_line(analysis, line);
        const int32_t w = flow.writer[to];
        switch (kind) {
        case BYTE_DATA: {
            const LineFact& data = analysis.lines[static_cast<size_t>(w)];
            if (skip_byte(analysis, data) && data.location == to) break;  // OUTCH FCB $8C: the entry skips
            const std::string label(analysis.label(data));
            const std::string advice = data.opcode == DIR_FCC && !label.empty()
                                           ? "to pass the text, load its address (LDX #" + label + ") and call the routine that reads it"
                                           : std::string("jump to code");
            finding_at_mnemonic(out, line, "jump-into-data",
                                format_text(W_JUMP_INTO_DATA, written.c_str(), to, data.editor_line,
                                            upper_text(analysis.mnemonic(data)).c_str(), advice.c_str()));
            break;
        }
        case BYTE_RESERVED: {
            const LineFact& rmb = analysis.lines[static_cast<size_t>(w)];
            const std::string operand(analysis.operand(line));
            finding_at_mnemonic(out, line, "jump-into-data",
                                format_text(W_JUMP_INTO_RMB, written.c_str(), to, rmb.editor_line, operand.c_str(),
                                            written_mnemonic(analysis, line).c_str()));
            break;
        }
        case BYTE_CODE_REST: {
            const LineFact& into = analysis.lines[static_cast<size_t>(w)];
            finding_at_mnemonic(out, line, "jump-into-data",
                                format_text(W_JUMP_INTO_MIDDLE, written.c_str(), to, into.location, into.editor_line,
                                            static_cast<int>(into.bytes.size)));
            break;
        }
        default:
            break;
        }
    }
}

void rule_branch_to_next(const CheckInput& input, const Flow& flow, Findings& out) {
    const Analysis& analysis = input.analysis;
    for (const FlowNode& node : flow.nodes) {
        if (node.kind == FLOW_CALL || node.target_address != static_cast<uint16_t>(node.address + node.size)) continue;
        const LineFact& line = analysis.lines[node.line];
        if (line.insn_class != CLASS_RELATIVE) continue;
        bool star = false;
        for (const TermFact& t : analysis.terms(line)) star = star || term_kind(analysis, t) == '*';
        if (!star) continue;
        const int32_t after = flow.node_at[static_cast<uint16_t>(node.address + node.size)];
        const int skip = after >= 0 ? flow.nodes[static_cast<size_t>(after)].size : 2;
        finding_at_mnemonic(out, line, "branch-to-next",
                            format_text(W_BRANCH_TO_NEXT, written_line(analysis, line).c_str(), node.target_address,
                                        skip, 2 + skip));
    }
}

namespace {

// The node that runs right before n: the one that falls into it, or the call that returns
// there; -1 when none does.
int32_t run_before(const Flow& flow, int32_t n) {
    const int32_t fall = flow.fall_from[static_cast<size_t>(n)];
    if (fall >= 0 || n == 0) return fall;
    const FlowNode& call = flow.nodes[static_cast<size_t>(n - 1)];
    return (call.kind == FLOW_CALL || call.kind == FLOW_CALL_INDIRECT) && call.next == n ? n - 1 : -1;
}

// Whether the RTI at node n leaves through a frame its own code pushed just before it (A, B, X,
// the CCR: 7 bytes, with calls between), as a routine does that starts a user's program with
// its registers loaded.
bool builds_frame(const Analysis& analysis, const Flow& flow, int32_t n) {
    int pushed = 0;
    for (int32_t w = run_before(flow, n); w >= 0 && pushed < 7; w = run_before(flow, w)) {
        const FlowNode& node = flow.nodes[static_cast<size_t>(w)];
        if (node.kind != FLOW_NEXT && node.kind != FLOW_CALL) return false;
        const std::string_view name = flow_name(flow, node);
        if (name.compare(0, 3, "PSH") == 0) pushed += name == "PSHX" ? 2 : 1;
        if (pushed < 7 && analysis.lines[node.line].label.size > 0) return false;
    }
    return pushed >= 7;
}

// The return checks and the JMP check share their traces; each row keeps its own findings.
void handler_checks(const Analysis& analysis, const Flow& flow, Findings& out) {
    if (flow.nodes.empty()) return;
    const std::vector<int32_t>& caller = flow.caller;
    // What the subroutines and the handlers run: each node with the entry that reaches it first.
    std::vector<int32_t> subroutines, handlers;
    for (size_t n = 0; n < flow.nodes.size(); ++n) {
        if (caller[n] >= 0) subroutines.push_back(static_cast<int32_t>(n));
    }
    int32_t reset = -1;
    std::vector<uint16_t> handler_vector(flow.nodes.size(), 0);  // by handler node: its vector
    for (const FlowVector& v : flow.vectors) {
        const int32_t h = flow.node_at[v.target];
        if (h < 0) continue;
        if (v.address == 0xFFFE) {
            reset = h;
        } else {
            handlers.push_back(h);
            if (handler_vector[static_cast<size_t>(h)] == 0) handler_vector[static_cast<size_t>(h)] = v.address;
        }
    }
    std::vector<uint8_t> stops(flow.nodes.size(), 0);
    for (const int32_t n : flow.stack_loads) stops[static_cast<size_t>(n)] = 1;
    const std::vector<int32_t> in_subroutine = trace_from(flow, subroutines, stops);
    const std::vector<int32_t> in_handler = trace_from(flow, handlers, stops);
    for (size_t b = 0; b < flow.nodes.size(); ++b) {
        const FlowKind kind = flow.nodes[b].kind;
        if (kind == FLOW_RETURN && in_handler[b] >= 0 && in_subroutine[b] < 0) {
            const int32_t h = in_handler[b];
            std::string name(analysis.label(line_of(analysis, flow, h)));
            if (name.empty()) name = format_text("at $%04X", flow.nodes[static_cast<size_t>(h)].address);
            finding_at_mnemonic(out, analysis.lines[flow.nodes[b].line], "return-kind",
                                format_text(W_RTS_IN_HANDLER, name.c_str(), handler_vector[static_cast<size_t>(h)]));
        } else if (kind == FLOW_INTERRUPT_RETURN && in_subroutine[b] >= 0 && in_handler[b] < 0 &&
                   !builds_frame(analysis, flow, static_cast<int32_t>(b))) {
            const int32_t n = in_subroutine[b];
            const std::string name(analysis.label(line_of(analysis, flow, n)));
            finding_at_mnemonic(out, analysis.lines[flow.nodes[b].line], "return-kind",
                                format_text(W_RTI_IN_SUBROUTINE, name.c_str(),
                                            line_of(analysis, flow, caller[static_cast<size_t>(n)]).editor_line));
        }
    }
    // JMP from the main program to a subroutine: nothing returns there.
    const std::vector<int32_t> main = trace_from(flow, {reset >= 0 ? reset : 0}, std::vector<uint8_t>(flow.nodes.size(), 0));
    for (size_t b = 0; b < flow.nodes.size(); ++b) {
        const FlowNode& node = flow.nodes[b];
        if (main[b] < 0 || node.kind != FLOW_JUMP || node.target < 0 || caller[static_cast<size_t>(node.target)] < 0) continue;
        if (in_subroutine[b] >= 0 || in_handler[b] >= 0) continue;
        const LineFact& line = analysis.lines[node.line];
        if (upper_text(written_mnemonic(analysis, line)) != "JMP") continue;
        const std::string operand(analysis.operand(line));
        finding_at_mnemonic(out, line, "jump-to-subroutine",
                            format_text(W_JMP_SUBROUTINE, operand.c_str(), operand.c_str(),
                                        line_of(analysis, flow, caller[static_cast<size_t>(node.target)]).editor_line,
                                        operand.c_str()));
    }
}

// Keeps from the findings of run those of the rule name.

// Whether the flags missing from node s were carried past it on purpose. C: s and the few
// unlabelled lines before it only load, store or combine data, back to the line that set C as
// its result, a CLC or SEC, or a call (BSR LDTST, STX Z, BCS; ADDA LOW, STAA LOW, BCC). N: s is
// INX or DEX right after the load or store of the byte whose bit 7 is tested (LDAA 0,X, INX, BPL).
bool carried(const Analysis& analysis, const Flow& flow, int32_t s, uint8_t missing) {
    const auto labelled = [&](int32_t n) { return analysis.lines[flow.nodes[static_cast<size_t>(n)].line].label.size > 0; };
    const bool carry = (missing & ~FLAG_C) == 0;
    const auto mover = [&](int32_t n) {
        const std::string_view name = name_of(flow, n);
        static const char* const MOVES[] = {"LDA", "LDX", "LDS", "LDD", "STA", "STX", "STS", "STD",
                                            "AND", "ORA", "EOR", "BIT", "TAB", "TBA"};  // three letters each
        if (carry) {
            for (const char* m : MOVES) {
                if (name.compare(0, 3, m) == 0) return true;
            }
            return false;
        }
        return (missing & ~(FLAG_N | FLAG_V)) == 0 && (name == "INX" || name == "DEX");
    };
    if (!mover(s) || labelled(s)) return false;
    int32_t w = s;
    for (int steps = 0; steps < 4; ++steps) {
        const int32_t before = flag_source(flow, w);
        w = before >= 0 ? before : run_before(flow, w);
        if (w < 0) return false;
        const FlowNode& node = flow.nodes[static_cast<size_t>(w)];
        const std::string_view name = name_of(flow, w);
        if (!carry) {  // N of the byte loaded or stored right before INX or DEX: a scan for bit 7
            return (name.compare(0, 3, "LDA") == 0 || name.compare(0, 3, "STA") == 0) && (node.flags.result & missing) == missing;
        }
        if (node.kind == FLOW_CALL || node.kind == FLOW_CALL_INDIRECT) return true;
        if (name == "CLC" || name == "SEC" || name == "TAP") return true;
        if ((node.flags.result & missing) == missing && (node.flags.constant & missing) == 0) return true;
        if (!mover(w) || labelled(w)) return false;
    }
    return false;
}

// The flags seen by branches and by DAA.
void flag_checks(const Analysis& analysis, const Flow& flow, Findings& out) {
    std::vector<int32_t> returned_to(flow.nodes.size(), -1);  // by node: the call that returns there
    for (size_t c = 0; c < flow.nodes.size(); ++c) {
        const FlowNode& call = flow.nodes[c];
        if ((call.kind == FLOW_CALL || call.kind == FLOW_CALL_INDIRECT) && call.next >= 0) {
            returned_to[static_cast<size_t>(call.next)] = static_cast<int32_t>(c);
        }
    }
    const bool mc6800 = analysis.cpu == &CPU_MC6800;
    for (size_t n = 0; n < flow.nodes.size(); ++n) {
        const FlowNode& node = flow.nodes[n];
        const std::string_view name = flow_name(flow, node);
        if (node.kind != FLOW_BRANCH && name != "DAA") continue;  // only these look at the flags
        const int32_t p = flag_source(flow, static_cast<int32_t>(n));
        if (p < 0) continue;
        const FlowNode& source_before = flow.nodes[static_cast<size_t>(p)];
        const LineFact& line_before = analysis.lines[source_before.line];
        if (name == "DAA") {
            const LineFact& line = analysis.lines[node.line];
            const std::string_view source_name = flow_name(flow, source_before);
            if (source_name == "ADDA" || source_name == "ADCA" || source_name == "ABA") continue;
            if (source_before.kind == FLOW_CALL || source_before.kind == FLOW_CALL_INDIRECT) continue;
            const std::string source_written = written_line(analysis, line_before);
            const char* advice = "add in A with ADDA or ADCA just before DAA";
            if (source_name.compare(0, 3, "SUB") == 0 || source_name.compare(0, 3, "SBC") == 0 || source_name == "SBA" ||
                source_name.compare(0, 3, "DEC") == 0) {
                advice = "to subtract in BCD, add the ten's complement ($99 minus the value, plus 1) with ADDA";
            } else if (source_name.compare(0, 3, "INC") == 0) {
                advice = "to count in BCD write ADDA #1 before DAA";
            } else if (source_name == "ADDB" || source_name == "ADCB") {
                advice = "DAA works on A: add in A, or TBA first";
            }
            finding_at_mnemonic(out, line, "daa-after",
                                format_text(W_DAA_AFTER, source_written.c_str(), line_before.editor_line, advice));
            continue;
        }
        if (node.kind != FLOW_BRANCH) continue;
        const uint8_t tested = node.tested;
        if (tested == 0) continue;
        // Other branches between change no flag; pushes and pulls neither, and code that tests
        // the flags of the line before a PULA (CMPA, PULA, BEQ) keeps them on purpose. A label
        // on the way back may bring other flags: then the push or pull is what is tested.
        bool direct = flow.fall_from[n] == p;  // the branch right after the instruction
        int32_t q = p;
        bool through = false;  // went back past a push or a pull
        while (q >= 0) {
            const std::string_view qn = name_of(flow, q);
            const bool transparent = qn.compare(0, 3, "PSH") == 0 || qn.compare(0, 3, "PUL") == 0 || qn == "NOP";
            if (!transparent) break;
            // A labelled push or pull is entered from elsewhere too: the pull is what is
            // tested, unless the flags were set on purpose just before it (MEM1 CLC, MEM2 PULB,
            // BCC MEM3: C cleared on the way in, kept through the pull).
            if (analysis.lines[flow.nodes[static_cast<size_t>(q)].line].label.size > 0) {
                const int32_t set = flag_source(flow, q);
                const std::string_view sn = set >= 0 ? name_of(flow, set) : std::string_view();
                q = sn == "CLC" || sn == "SEC" || sn == "CLV" || sn == "SEV" || sn == "TAP" ? -2 : -1;
                break;
            }
            through = true;
            direct = false;
            const int32_t call = returned_to[static_cast<size_t>(q)];
            q = flag_source(flow, q);
            if (q < 0 && call >= 0) q = call;  // JSR COMAND, PULB, BLE: the routine's flags
        }
        if (q == -2) continue;
        // Past the pushes and pulls, the instruction before them is the one tested.
        const FlowNode& source = flow.nodes[static_cast<size_t>(through && q >= 0 ? q : p)];
        const LineFact& before = analysis.lines[source.line];
        const std::string_view source_name = flow_name(flow, source);
        if (source.kind == FLOW_CALL || source.kind == FLOW_CALL_INDIRECT || !source.flags.exists) continue;
        static const char* const FLAG_OPS[] = {"CLC", "SEC", "CLV", "SEV", "CLI", "SEI", "TAP", "RTI"};
        bool flag_op = false;
        for (const char* f : FLAG_OPS) flag_op = flag_op || source_name == f;
        if (flag_op) continue;
        const FlagEffect& e = source.flags;
        const uint8_t missing = tested & ~e.result;
        if (missing == 0) continue;
        if (carried(analysis, flow, through && q >= 0 ? q : p, missing)) continue;
        // C kept through a move of S or the CCR (TSX, BCS) is used on purpose; so is C kept
        // through INC or DEC when another branch comes first (the carry of a multi-byte loop).
        const bool stack_move = source_name == "TSX" || source_name == "TXS";
        if (stack_move && (tested & (FLAG_N | FLAG_Z)) == 0) continue;
        const bool counter = source_name.compare(0, 3, "INC") == 0 || source_name.compare(0, 3, "DEC") == 0 ||
                             source_name == "INX" || source_name == "DEX";
        if (counter && missing == FLAG_C && !direct) continue;
        std::string what;
        const char* advice = nullptr;  // one of the texts below
        // A fixed V in BGE or BGT after TST or LDA is the usual sign test: the branch still
        // goes by N and Z. Only a branch on fixed flags alone never changes course.
        if ((missing & e.constant) == missing && (tested & e.result) != 0) continue;
        if ((missing & e.constant) == missing) {
            what = format_text("always leaves %s at the same value, so the branch %s", flag_names(missing).c_str(),
                               "never changes course");
            advice = tested == FLAG_C ? "for the sign test BMI or BPL, for zero BEQ or BNE"
                                      : "test the value another instruction leaves, or branch with BRA";
        } else {
            what = e.result == 0 ? std::string("sets no flag") : "sets only " + flag_names(e.result) +
                                                                      (e.partial & missing ? " as a 16-bit result" : "");
            if (mc6800 && source_name == "CPX") {
                advice = "on the MC6800 only BEQ and BNE follow CPX; compare the high and low bytes one by one for more";
            } else if (source_name == "INX" || source_name == "DEX") {
                advice = "only BEQ and BNE follow it; compare with CPX for more";
            } else if (source_name.compare(0, 3, "INC") == 0 || source_name.compare(0, 3, "DEC") == 0) {
                advice = "INC and DEC leave C: test the result with BEQ, BNE, BMI or BPL";
            } else if (e.result == 0) {
                advice = "test the value first (TSTA, TSTB, CPX #0)";
            } else {
                advice = "test a flag it sets, or test the value first (TST, CMP)";
            }
        }
        const LineFact& line = analysis.lines[node.line];
        const std::string source_written = written_line(analysis, before);
        add_finding(out, line, line.mnemonic_col, line.comment_col, Severity::Warning, "flag-not-set",
                    format_text(W_FLAG_NOT_SET, written_line(analysis, line).c_str(), flag_names(tested).c_str(),
                                source_written.c_str(), before.editor_line, what.c_str(), advice));
    }
}

}  // namespace

void rule_returns(const CheckInput& input, const Flow& flow, Findings& out) { handler_checks(input.analysis, flow, out); }
void rule_flags(const CheckInput& input, const Flow& flow, Findings& out) { flag_checks(input.analysis, flow, out); }

namespace {

// The pushes and pulls of each subroutine and handler, and the loads from the stack after TSX.
// An RTS that jumps to an address pushed just before it (PSHB, LDAB #ROMBAS/256, PSHB, RTS):
// the last two bytes were pushed on the straight way to it, with no call or branch between.
bool jump_through_stack(const Flow& flow, const std::vector<int32_t>& pushers, int32_t rts) {
    if (pushers.size() < 2 || flow.nodes[static_cast<size_t>(rts)].kind != FLOW_RETURN) return false;
    const int32_t first = pushers[pushers.size() - 2];
    int32_t w = flow.fall_from[static_cast<size_t>(rts)];
    for (int k = 0; w >= 0 && k < 8; ++k) {
        const FlowNode& node = flow.nodes[static_cast<size_t>(w)];
        if (node.kind != FLOW_NEXT) return false;
        if (w == first) return true;
        w = flow.fall_from[static_cast<size_t>(w)];
    }
    return false;
}

void stack_checks(const Analysis& analysis, const Flow& flow, Findings& out) {
    if (flow.nodes.empty()) return;
    const std::vector<int32_t>& caller = flow.caller;
    std::vector<int32_t> starts;
    for (size_t n = 0; n < flow.nodes.size(); ++n) {
        if (caller[n] >= 0) starts.push_back(static_cast<int32_t>(n));
    }
    for (const FlowVector& v : flow.vectors) {
        if (v.address != 0xFFFE && flow.node_at[v.target] >= 0) starts.push_back(flow.node_at[v.target]);
    }
    std::vector<uint8_t> warned(flow.nodes.size(), 0);
    std::vector<uint8_t> settled(flow.nodes.size(), 0);  // followed with nothing pushed, from any start
    size_t budget = 0;                                    // states followed from all starts
    std::vector<uint32_t> stamp(flow.nodes.size(), 0);
    uint32_t mark = 0;
    struct State {
        int32_t node = -1;
        std::string stack;              // pushed bytes, top last: 'A', 'B', 'X' high, 'x' low, '?'
        std::vector<int32_t> pushers;   // the node that pushed each byte
        std::string at_tsx;             // the stack when TSX set X to S+1, while X still is; else ""
        bool swapped = false;           // a pull on this path took another register's byte
        int32_t tsx = -1;               // that TSX node
    };
    std::vector<State> work;  // the states still to follow from one start, kept from start to start
    State s;                  // the state being followed
    for (const int32_t start : starts) {
        ++mark;
        work.clear();
        s = State();
        s.node = start;
        bool held = true;  // s is the next state to follow, ahead of work: the way on from a node
        size_t steps = 0;
        while ((held || !work.empty()) && ++steps < TRACE_LIMIT && ++budget < TRACE_BUDGET) {
            if (!held) {
                s = std::move(work.back());
                work.pop_back();
            }
            held = false;
            if (s.node < 0) continue;
            const size_t n = static_cast<size_t>(s.node);
            if (stamp[n] == mark) continue;  // a second path (or a loop): the first one counts
            stamp[n] = mark;
            // With nothing pushed, what follows is the same from every start: once is enough.
            if (s.stack.empty()) {
                if (settled[n]) continue;
                settled[n] = 1;
            }
            const FlowNode& node = flow.nodes[n];
            const LineFact& line = analysis.lines[node.line];
            const std::string_view name = flow_name(flow, node);
            if (name == "TXS" || name == "LDS") continue;  // the stack is set anew
            if (name == "TSX") {
                s.at_tsx = s.stack;
                s.tsx = s.node;
            } else if (name == "INX" || name == "DEX" || name == "LDX" || name == "PULX" || name == "XGDX" ||
                       name == "ABX" || node.kind == FLOW_CALL || node.kind == FLOW_CALL_INDIRECT) {
                s.at_tsx.clear();  // X no longer points at the stack
            } else if (!s.at_tsx.empty() && line.mode == MODE_INDEXED && (name == "LDAA" || name == "LDAB") &&
                       !warned[n]) {
                // A register loaded from the slot of another one pushed there, while its own
                // slot is elsewhere: LDAB 0,X after PSHB then PSHX reads the high byte of X.
                const size_t k = line.operand_value & 0xFF, size = s.at_tsx.size();
                const char r = name[3];
                const size_t own = s.at_tsx.rfind(r);
                if (k < size && own != std::string::npos && s.at_tsx[size - 1 - k] != r && s.at_tsx[size - 1 - k] != '?') {
                    warned[n] = 1;
                    const char c = s.at_tsx[size - 1 - k];
                    const std::string what = c == 'X' ? "the high byte of the pushed X" : c == 'x' ? "the low byte of the pushed X"
                                                                                           : std::string("the pushed ") + c;
                    add_finding(out, line, line.operand_col, line.comment_col, Severity::Warning, "stack-offset",
                                format_text(W_STACK_OFFSET, written_line(analysis, line).c_str(),
                                            line_of(analysis, flow, s.tsx).editor_line, what.c_str(), r,
                                            static_cast<int>(size - 1 - own)));
                }
            }
            if (s.stack.size() >= STACK_DEPTH_LIMIT) continue;  // pushing in a loop: not followed
            if (name.compare(0, 3, "PSH") == 0 || name == "DES") {
                const char r = name == "DES" ? '?' : letter_at(name, 3);
                if (r == 'X') {
                    s.stack += "xX";
                    s.pushers.insert(s.pushers.end(), 2, s.node);
                } else {
                    s.stack += r;
                    s.pushers.push_back(s.node);
                }
            } else if (name.compare(0, 3, "PUL") == 0 || name == "INS") {
                const char r = name == "INS" ? '?' : letter_at(name, 3);
                const size_t count = r == 'X' ? 2 : 1;
                if (s.stack.size() < count) continue;  // pulls what the caller left: not followed
                const std::string top = s.stack.substr(s.stack.size() - count);
                const std::string want = r == 'X' ? "xX" : std::string(1, r);
                const std::string below = s.stack.substr(0, s.stack.size() - count);
                // A register saved and restored in the wrong order: its own byte is further
                // down (or the path already went wrong). Moving a value through the stack
                // (PSHA, TBA, PULB; PSHB, PSHA, PULX; PSHX, PULA, PULB) is meant.
                bool swapped = s.swapped;
                if (r == 'X') {
                    swapped = swapped || below.find("xX") != std::string::npos;
                } else if (top == "X" || top == "x") {
                    const int32_t after = node.next, previous = flow.fall_from[n];
                    const bool pair = (top == "X" && r == 'A' && after >= 0 &&
                                       name_of(flow, after) == "PULB") ||
                                      (top == "x" && r == 'B' && previous >= 0 &&
                                       name_of(flow, previous) == "PULA");
                    swapped = swapped || !pair;
                } else {
                    // PSHA, TBA, PULB exchanges A and B: a transfer between push and pull. A
                    // value pulled into the other register to be combined with it at once
                    // (PSHA ... PULB, ABA) is meant as well.
                    const std::string_view then = node.next >= 0 ? name_of(flow, node.next) : std::string_view();
                    bool moved = then == "ABA" || then == "SBA" || then == "CBA";
                    int32_t w = flow.nodes[static_cast<size_t>(s.pushers.back())].next;
                    for (int k = 0; w >= 0 && w != s.node && k < 8; ++k) {
                        const std::string_view wn = name_of(flow, w);
                        moved = moved || wn == "TAB" || wn == "TBA";
                        w = flow.nodes[static_cast<size_t>(w)].next;
                    }
                    swapped = swapped || (!moved && below.find(r) != std::string::npos);
                }
                if (r != '?' && top != want && top.find('?') == std::string::npos && swapped && !warned[n]) {
                    s.swapped = true;
                    warned[n] = 1;
                    const int32_t by = s.pushers.back();
                    const char t = top.back();
                    const std::string what = t == 'X' ? "the high byte of the X" : t == 'x' ? "the low byte of the X"
                                                                                         : std::string("the ") + t;
                    const std::string right = t == 'X' || t == 'x' ? "PULX" : std::string("PUL") + t;
                    add_finding(out, line, line.mnemonic_col, line.comment_col, Severity::Warning, "stack-balance",
                                format_text(W_PULL_MISMATCH, std::string(name).c_str(), what.c_str(),
                                            std::string(name_of(flow, by)).c_str(),
                                            line_of(analysis, flow, by).editor_line, right.c_str()));
                }
                s.stack.resize(s.stack.size() - count);
                s.pushers.resize(s.pushers.size() - count);
            } else if ((node.kind == FLOW_RETURN || node.kind == FLOW_INTERRUPT_RETURN) && !s.stack.empty() && !warned[n] &&
                       !jump_through_stack(flow, s.pushers, s.node) &&
                       !(node.kind == FLOW_INTERRUPT_RETURN && builds_frame(analysis, flow, s.node))) {
                warned[n] = 1;
                const int bytes = static_cast<int>(s.stack.size());
                const LineFact& by = line_of(analysis, flow, s.pushers.back());
                const std::string instruction = node.kind == FLOW_RETURN ? "RTS" : "RTI";
                add_finding(out, line, line.mnemonic_col, line.comment_col, Severity::Warning, "stack-balance",
                            format_text(W_RETURN_PUSHED, instruction.c_str(), bytes,
                                        std::string(name_of(flow, s.pushers.back())).c_str(), by.editor_line,
                                        node.kind == FLOW_RETURN ? "the return address" : "the saved registers",
                                        instruction.c_str()));
                continue;
            }
            if (node.kind == FLOW_BRANCH || node.kind == FLOW_JUMP) {
                work.push_back(s);
                work.back().node = node.target;
            }
            s.node = node.next;  // followed next, as if pushed last
            held = true;
        }
    }
}

}  // namespace

void rule_stack(const CheckInput& input, const Flow& flow, Findings& out) { stack_checks(input.analysis, flow, out); }

void rule_stack_pointer(const CheckInput& input, const Flow& flow, Findings& out) {
    const Analysis& analysis = input.analysis;
    const std::vector<int>& defined = input.defined;
    for (const int32_t loader : flow.stack_loads) {
        const size_t n = static_cast<size_t>(loader);
        const FlowNode& node = flow.nodes[n];
        const std::string_view name = flow_name(flow, node);
        const LineFact& line = analysis.lines[node.line];
        const auto terms = analysis.terms(line);
        if (name == "LDS" && line.mode == MODE_IMMEDIATE && terms.size() == 1 && terms[0].symbol && terms[0].node >= 0) {
            const int at = defined[static_cast<size_t>(terms[0].node)];
            if (at < 0) continue;
            const LineFact& rmb = analysis.lines[static_cast<size_t>(at)];
            if (rmb.insn_class != CLASS_DIRECTIVE || rmb.opcode != DIR_RMB || rmb.advance < 2 ||
                rmb.location != terms[0].value) {
                continue;
            }
            // An RMB without a name just below is the stack's area, and the label its top
            // (RMB 56, then STACK RMB 7 for the frame RTI pulls).
            size_t k = static_cast<size_t>(at);
            while (k > 0 && analysis.lines[k - 1].comment) --k;
            if (k > 0) {
                const LineFact& below = analysis.lines[k - 1];
                if (below.insn_class == CLASS_DIRECTIVE && below.opcode == DIR_RMB && below.label.size == 0 &&
                    below.advance > 1 && static_cast<uint16_t>(below.location + below.advance) == rmb.location) {
                    continue;
                }
            }
            const std::string label(analysis.text(terms[0]));
            add_finding(out, line, line.operand_col, line.comment_col, Severity::Warning, "stack-pointer",
                        format_text(W_STACK_BOTTOM, label.c_str(), rmb.advance, label.c_str(),
                                    static_cast<uint16_t>(rmb.location - 1), label.c_str(), rmb.advance - 1));
            out.back().fix_column = terms[0].end + 1;
            out.back().fix_end_column = terms[0].end + 1;
            out.back().fix = format_text("+%d", rmb.advance - 1);
        } else if (name == "TXS") {
            const int32_t p = flow.fall_from[n];
            if (p < 0) continue;
            const LineFact& load = line_of(analysis, flow, p);
            if (name_of(flow, p) != "LDX" || load.mode != MODE_IMMEDIATE) continue;
            const std::string operand(analysis.operand(load));
            if (operand.size() >= 2 && operand.compare(operand.size() - 2, 2, "+1") == 0) continue;
            const uint16_t x = load.operand_value;
            const std::string value = operand.substr(1);
            finding_at_mnemonic(out, line, "stack-pointer",
                                format_text(W_TXS_MINUS_ONE, value.c_str(), static_cast<uint16_t>(x - 1), x, value.c_str()));
        }
    }
}

}  // namespace asm68
