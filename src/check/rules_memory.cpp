// SPDX-License-Identifier: MIT
// Rules on the memory map: variables on the MC6801's registers, its registers used against their
// nature, vectors in another slot, stores into ROM, and a label left before an ORG.
#include <cctype>
#include <cstring>
#include <string>

#include "analysis/flow.h"
#include "check/rules.h"
#include "check/warnings.h"
#include "core/asm_context.h"
#include "core/expression.h"
#include "cpu/cpu_profile.h"

namespace asm68 {
namespace {

// How an instruction uses its memory operand.
struct Access {
    // Both flags are true for an instruction that changes memory in place: INC reads and writes,
    // STA only writes.
    bool reads;
    bool writes;
    bool word;  // two bytes
};

// Anything not in the tables counts as a one-byte read. JMP, JSR and TIM therefore come out as
// reads too, and rule_register_access drops them by name.
Access access_of(const std::string& base, const std::string& name) {
    static const char* const WRITES_ONLY[] = {"STA", "STD", "STX", "STS", "CLR"};
    static const char* const WORDS[] = {"LDD", "STD", "LDX", "STX", "LDS", "STS", "CPX"};
    Access a{true, false, false};
    for (const char* w : WRITES_ONLY) {
        if (base == w) a = {false, true, false};
    }
    static const char* const MODIFIES[] = {"NEG", "COM", "LSR", "ROR", "ASR", "ASL", "ROL", "DEC", "INC", "AIM", "OIM", "EIM"};
    for (const char* m : MODIFIES) {
        if (base == m) a = {true, true, false};
    }
    // This loop must follow the two above, which assign the whole struct and would clear word
    // again: STD becomes {false, true, false} first and then gets word = true.
    for (const char* w : WORDS) {
        if (base == w) a.word = true;
    }
    // The full name decides here: the register letter after the space sets these apart from the
    // one-byte forms on A and B.
    if (name == "ADD D" || name == "SUB D") a.word = true;
    return a;
}

// The MC6801's registers that an access can misuse.
const char* register_misuse(uint16_t address, const Access& a) {
    // The first match wins, so the order of the tests chooses the message. STD $09 is told of the
    // counter, STD $0E of the split pair and not of the read only register, and LDD $09 passes all
    // the tests and gives nullptr.
    if (a.writes && address == 0x09) return "a write to the counter's high byte ($09) sets the free running counter to $FFF8";
    if (a.word && (address == 0x0A || address == 0x0C || address == 0x0E)) {
        return "a 16-bit access here takes the low byte of one register and the high byte of the next; the timer's pairs start at $09, $0B and $0D";
    }
    // An instruction that both reads and writes is judged by its address: INC $13 is reported for
    // the read, INC $12 for the write.
    if (a.reads && address == 0x13) return "TDR ($13) is write only: reading it gives no received character; read RDR ($12)";
    if (a.writes && address == 0x12) return "RDR ($12) is read only: writing it sends nothing; write TDR ($13)";
    if (a.writes && (address == 0x0D || address == 0x0E)) return "the input capture register ($0D, $0E) is read only";
    return nullptr;
}

// The vector slots and the words that name them in labels and comments.
struct Slot {
    uint16_t address;
    const char* words[6];  // upper case, nullptr after the last
};

// words[0] is also the name that the vector-slot message prints, so its place in the list matters.
// A list holds at most five words, as the sixth place must keep the nullptr that ends the search.
const Slot SLOTS[] = {
    {0xFFFE, {"RESET", "RST", "START", "COLD", "BOOT", nullptr}},
    {0xFFFC, {"NMI", nullptr}},
    {0xFFFA, {"SWI", nullptr}},
    {0xFFF8, {"IRQ", nullptr}},
    {0xFFF6, {"ICF", "ICI", "CAPTURE", nullptr}},
    {0xFFF4, {"OCF", "OCI", "COMPARE", nullptr}},
    {0xFFF2, {"TOF", "TOI", "OVERFLOW", nullptr}},
    {0xFFF0, {"SCI", "SERIAL", nullptr}},
};

// The slot that text names, or nullptr for none or more than one.
const Slot* named_slot(const std::string& text, uint16_t base) {
    // Words are searched anywhere in the text, which must already be in upper case: RESTART names
    // the reset slot through START. An empty text matches nothing.
    const Slot* found = nullptr;
    for (const Slot& slot : SLOTS) {
        // Slots below the CPU's vector base are passed over, so with a base of $FFF8 the word
        // SERIAL names nothing.
        if (slot.address < base) continue;
        for (const char* const* w = slot.words; *w != nullptr; ++w) {
            if (text.find(*w) == std::string::npos) continue;
            // Two words of one slot agree (COLD START), but words of two slots (NMI AND IRQ) leave
            // the text undecided, and it then counts as naming none.
            if (found != nullptr && found != &slot) return nullptr;
            found = &slot;
        }
    }
    return found;
}

}  // namespace

// Walks the lines listed in memory_or_bits, keeps the instructions whose operand is a fixed
// address, and asks access_of and register_misuse about it. Indexed operands are left out because
// their address depends on X at run time.
void rule_register_access(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    if (analysis.cpu != &CPU_MC6801) return;
    for (const uint32_t line_at : input.memory_or_bits) {
        const LineFact& line = analysis.lines[line_at];
        if (line.comment || line.insn_class <= CLASS_DIRECTIVE || line.insn_class == CLASS_RELATIVE) continue;
        if (line.mode != MODE_DIRECT && line.mode != MODE_EXTENDED && line.insn_class != CLASS_BIT_IMM) continue;
        if (line.insn_class == CLASS_BIT_IMM && line.mode == MODE_INDEXED) continue;
        // For a bit instruction the address is the low byte of operand_value, so $4013 is tested
        // as $13.
        const uint16_t address = line.insn_class == CLASS_BIT_IMM ? (line.operand_value & 0xFF) : line.operand_value;
        // These bounds must enclose the addresses tested in register_misuse: a test added there
        // for $08 would not be reached until they are widened.
        if (address < 0x09 || address > 0x13) continue;  // the registers that can be misused
        const std::string base = base_mnemonic(analysis, line);
        // For JMP and JSR the operand is a place to go to and not data, though access_of would
        // call it a read.
        if (base == "JMP" || base == "JSR" || base == "TIM") continue;
        const char* misuse = register_misuse(address, access_of(base, upper_text(analysis.mnemonic(line))));
        if (misuse == nullptr) continue;
        const std::string written = written_mnemonic(analysis, line) + " " + std::string(analysis.operand(line));
        add_finding(out, line, line.operand_col, line.comment_col, Severity::Warning, "register-access",
                    format_text(W_REGISTER_ACCESS, written.c_str(), address, misuse));
    }
}

// Compares the place where an FDB vector is stored with the slot that its handler's label or the
// line's comment names. An FDB at $FFFC pointing to a handler labelled IRQ is reported, since that
// word belongs to $FFF8.
void rule_vector_slot(const CheckInput& input, const Flow& flow, Findings& out) {
    const Analysis& analysis = input.analysis;
    const uint16_t base = flow_vector_base(*analysis.cpu);
    for (const FlowVector& v : flow.vectors) {
        const LineFact& line = analysis.lines[v.line];
        if (line.insn_class != CLASS_DIRECTIVE || line.opcode != DIR_FDB) continue;
        // The label of the handler, and the comment of the line: either may name a slot.
        std::string label;
        // node_at is indexed by address and is negative where there is no node. The label then
        // stays empty, and the comment alone can name a slot.
        const int32_t node = flow.node_at[v.target];
        if (node >= 0) label = upper_text(analysis.label(analysis.lines[flow.nodes[static_cast<size_t>(node)].line]));
        const std::string comment = upper_text(comment_text(analysis, line));
        const Slot* by_label = named_slot(label, base);
        const Slot* by_comment = named_slot(comment, base);
        // One name that fits the vector's own slot is enough to keep quiet, even when the other
        // names a different slot.
        const bool own = (by_label != nullptr && by_label->address == v.address) ||
                         (by_comment != nullptr && by_comment->address == v.address);
        // When both texts name a wrong slot, the message follows the label and not the comment.
        const Slot* other = by_label != nullptr && by_label->address != v.address ? by_label
                            : by_comment != nullptr && by_comment->address != v.address ? by_comment : nullptr;
        if (own || other == nullptr) continue;
        // Unused vectors pointed at the handler of its own slot (FDB RESET,RESET,...) are an
        // idiom: quiet when that slot holds the same address.
        bool idiom = false;
        // With RESET stored at both $FFFE and $FFFA, the entry at $FFFA is quiet, because the slot
        // that its label names holds the same target.
        for (const FlowVector& w : flow.vectors) idiom = idiom || (w.address == other->address && w.target == v.target);
        if (idiom) continue;
        add_finding(out, line, line.operand_col, line.comment_col, Severity::Warning, "vector-slot",
                    format_text(W_VECTOR_SLOT, v.address, v.target, other->words[0], other->address, v.address));
    }
}

// Works in two passes: the addresses reserved by RMB lines between instructions are marked in a
// table, then the flow nodes that write to a fixed address are looked up there. Without a vector
// at $FFFE the rule gives nothing.
void rule_store_to_code(const CheckInput& input, const Flow& flow, Findings& out) {
    const Analysis& analysis = input.analysis;
    bool rom = false;  // a program with its reset vector runs from ROM
    for (const FlowVector& v : flow.vectors) rom = rom || v.address == 0xFFFE;
    if (!rom) return;
    const auto& lines = analysis.lines;
    // The RMB lines between two instructions of one ORG region: variables inside the code.
    std::vector<int32_t> inside(0x10000, -1);  // address -> such an RMB line
    bool any = false;
    for (const uint32_t i : input.directives[DIR_RMB]) {
        const LineFact& rmb = lines[i];
        if (rmb.comment || rmb.insn_class != CLASS_DIRECTIVE || rmb.opcode != DIR_RMB || rmb.advance == 0) continue;
        // An instruction that produced no bytes does not count as a neighbour of the variables.
        const auto code = [&](size_t j) {
            return !lines[j].comment && lines[j].insn_class > CLASS_DIRECTIVE && lines[j].bytes.size > 0;
        };
        // The two walks step over comments and directives to the nearest line of another kind, and
        // stop at an ORG. An RMB directly under its own ORG therefore has no instruction before it
        // and is taken as a separate data area.
        size_t before = i, after = i + 1;
        while (before > 0 && (lines[before - 1].comment || lines[before - 1].insn_class == CLASS_DIRECTIVE) &&
               !(lines[before - 1].insn_class == CLASS_DIRECTIVE && lines[before - 1].opcode == DIR_ORG)) {
            --before;
        }
        while (after < lines.size() && (lines[after].comment || (lines[after].insn_class == CLASS_DIRECTIVE &&
                                                                 lines[after].opcode != DIR_ORG))) {
            ++after;
        }
        // The test of before == 0 must come ahead of code(before - 1), which would otherwise index
        // below the first line. The same holds for after and the end of the list.
        if (before == 0 || after >= lines.size() || !code(before - 1) || !code(after)) continue;
        // The cast wraps the address past $FFFF so that it stays inside the table. Where two such
        // RMBs cover one address, the one handled later is remembered.
        for (uint32_t b = 0; b < rmb.advance; ++b) inside[static_cast<uint16_t>(rmb.location + b)] = static_cast<int32_t>(i);
        any = true;
    }
    if (!any) return;
    for (const FlowNode& node : flow.nodes) {
        const LineFact& line = lines[node.line];
        if (line.mode != MODE_DIRECT && line.mode != MODE_EXTENDED) continue;
        // Few addresses are inside the code: that is asked before the mnemonic is read.
        const int32_t at = inside[line.operand_value];
        if (at < 0) continue;
        const std::string base = base_mnemonic(analysis, line);
        if (!access_of(base, upper_text(analysis.mnemonic(line))).writes) continue;
        const LineFact& rmb = lines[static_cast<size_t>(at)];
        const std::string written = written_mnemonic(analysis, line) + " " + std::string(analysis.operand(line));
        add_finding(out, line, line.operand_col, line.comment_col, Severity::Warning, "store-to-code",
                    format_text(W_STORE_TO_CODE, written.c_str(), line.operand_value, rmb.editor_line));
    }
}

// A label alone on a line takes the location counter as it stands before the ORG that follows:
// with the counter at $0100, START above ORG $F800 is $0100 and not $F800.
void rule_label_before_org(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    const auto& lines = analysis.lines;
    for (const uint32_t i : input.bare_labels) {
        const LineFact& line = lines[i];
        if (line.comment || line.part != 0 || line.label.size == 0 || line.mnemonic.size != 0) continue;
        size_t j = i + 1;
        while (j < lines.size() && (lines[j].comment || (lines[j].mnemonic.size == 0 && lines[j].label.size == 0))) ++j;
        if (j >= lines.size()) continue;
        const LineFact& org = lines[j];
        if (org.insn_class != CLASS_DIRECTIVE || org.opcode != DIR_ORG || org.label.size != 0) continue;
        const auto terms = analysis.terms(org);
        // The result of the last term is the value of the whole expression; an ORG without terms
        // counts as 0.
        const uint16_t target = terms.empty() ? 0 : terms.back().result;
        // When the ORG leaves the counter where it was, both readings give the same address and
        // there is nothing to warn of.
        if (target == line.location) continue;
        const std::string label(analysis.label(line));
        add_finding(out, line, line.offset, line.offset + static_cast<int>(label.size()), Severity::Warning,
                    "label-before-org",
                    format_text(W_LABEL_BEFORE_ORG, label.c_str(), org.editor_line, line.location, target));
    }
}

// The pass over the RMB lines finds out whether either warning is possible at all; the pass over
// the whole source then follows the ORGs in order to place it.
void rule_internal_registers(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    if (analysis.cpu != &CPU_MC6801) return;
    bool internal_ram = false;  // the program keeps variables in the internal RAM
    bool on_registers = false;  // some RMB starts on the registers
    for (const uint32_t line_at : input.directives[DIR_RMB]) {
        const LineFact& line = analysis.lines[line_at];
        if (!line.comment && line.insn_class == CLASS_DIRECTIVE && line.opcode == DIR_RMB && line.advance > 0 &&
            line.location >= 0x80 && line.location <= 0xFF) {
            internal_ram = true;
        }
        on_registers = on_registers || (line.advance > 0 && line.location < 0x20);
    }
    if (!internal_ram && !on_registers) return;  // neither warning can be given
    const LineFact* org = nullptr;  // the last ORG, while it put the counter on the registers
    for (const LineFact& line : analysis.lines) {
        if (line.comment) continue;
        if (line.insn_class == CLASS_DIRECTIVE && line.opcode == DIR_ORG) {
            const auto terms = analysis.terms(line);
            // An ORG replaces the remembered one or clears it, so an RMB is blamed on the ORG that
            // set its region.
            org = !terms.empty() && terms.back().result < 0x20 ? &line : nullptr;
        }
        // Variables that an ORG put on the registers (not bytes that wrapped past $FFFF).
        if (org != nullptr && line.insn_class == CLASS_DIRECTIVE && line.opcode == DIR_RMB && line.advance > 0 &&
            line.location < 0x20) {
            add_finding(out, *org, org->operand_col, org->comment_col, Severity::Warning, "internal-registers",
                        format_text(W_RMB_ON_REGISTERS, line.location));
            // Forgetting the ORG limits it to one warning, however many variables follow it.
            org = nullptr;
        } else if (internal_ram && line.mode == MODE_IMMEDIATE && line.operand_value == 0x100 &&
                   base_of(analysis, line).view() == "LDS") {
            // The 6801 stores a pushed byte at S and then decrements S, so a stack set to $0100
            // puts its first byte just past the internal RAM, which ends at $FF.
            add_finding(out, line, line.operand_col, line.comment_col, Severity::Warning, "internal-registers",
                        W_STACK_PAST_RAM);
        }
    }
}

}  // namespace asm68
