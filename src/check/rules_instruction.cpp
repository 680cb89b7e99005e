// SPDX-License-Identifier: MIT
// Rules on instructions: mnemonics read under another name, forward references, phase causes.
#include <cctype>
#include <cstring>

#include "check/rules.h"
#include "check/warnings.h"
#include "core/ascii.h"
#include "core/asm_context.h"
#include "core/expression.h"
#include "cpu/cpu_profile.h"

namespace asm68 {
namespace {

// Whether the classes take letter as a register word of their own.
bool register_of_class(const CpuProfile& cpu, int insn_class, char letter) {
    if (insn_class <= 0 || insn_class >= CLASS_COUNT) return false;
    const char* letters = cpu.word_registers[insn_class];
    return letters != nullptr && strchr(letters, letter) != nullptr;
}

// The one case where a letter the class lacks still means something: PSHX/PULX on a CPU with them.
bool letter_kept(const CpuProfile& cpu, int insn_class, char letter) {
    return register_of_class(cpu, insn_class, letter) ||
           (insn_class == CLASS_STACK && letter == 'X' && cpu.stack_x_form);
}

// What a fourth letter X or D probably meant, as an instruction of its own: CLRX is LDX #0.
std::string register_intent(const std::string& base, char letter) {
    static const struct { const char* base; char letter; const char* meant; } INTENTS[] = {
        {"CLR", 'X', "LDX #0"}, {"INC", 'X', "INX"}, {"DEC", 'X', "DEX"}, {"TST", 'X', "CPX #0"},
        {"LDA", 'X', "LDX"},    {"STA", 'X', "STX"}, {"CMP", 'X', "CPX"}, {"ADD", 'X', "ABX (B to X)"},
        {"CLR", 'D', "LDD #0"}, {"LDA", 'D', "LDD"}, {"STA", 'D', "STD"}, {"CMP", 'D', "SUBD (it changes D)"},
        {"TST", 'D', "SUBD #0 (it changes nothing but the flags)"}, {"NEG", 'D', "COMA, COMB, ADDD #1"},
        {"COM", 'D', "COMA and COMB"}, {"INC", 'D', "ADDD #1"}, {"DEC", 'D', "SUBD #1"},
        {"PSH", 'D', "PSHB and PSHA"}, {"PUL", 'D', "PULA and PULB"}, {"ADC", 'D', "ADDD"},
    };
    for (const auto& i : INTENTS) {
        if (base == i.base && letter == i.letter) return i.meant;
    }
    return std::string();
}

}  // namespace

void rule_alias(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    const CpuProfile& cpu = *analysis.cpu;
    // The names longer than three letters that their first three letters already find (the
    // look-up takes the first row of those three letters): XGDX in vorik.
    std::vector<std::string> longer;
    for (const OpcodeEntry* row = cpu.instruction_table; row->insn_class != CLASS_INVALID; ++row) {
        if (strlen(row->name) <= 3) continue;
        const OpcodeEntry* first = cpu.instruction_table;
        while (strncmp(first->name, row->name, 3) != 0) ++first;
        if (first == row) longer.push_back(row->name);
    }
    for (const uint32_t line_at : input.register_words) {
        const LineFact& line = analysis.lines[line_at];
        if (line.comment || line.insn_class <= CLASS_DIRECTIVE || line.mnemonic.size == 0) continue;
        // Only a register word ("LDA X") can be read as another register: most lines have none.
        const std::string_view raw = analysis.mnemonic(line);
        if (raw.size() != 5 || raw[3] != ' ' || letter_kept(cpu, line.insn_class, ascii_upper(raw[4]))) continue;
        const std::string written = written_mnemonic(analysis, line);
        const std::string name = upper_text(raw);
        std::string meant;
        if (name.size() == 5 && name[3] == ' ') {
            const char letter = name[4];
            if (!letter_kept(cpu, line.insn_class, letter)) meant = name.substr(0, 3) + "A";
        }
        // A name that its first three letters find (XGD for XGDX) does what it says: quiet.
        if (meant.empty()) continue;
        const std::string intent = register_intent(name.substr(0, 3), name[4]);
        add_finding(out, line, line.mnemonic_col, line.mnemonic_col + static_cast<int>(written.size()),
                    Severity::Warning, "alias",
                    intent.empty() ? format_text(W_ALIAS, written.c_str(), meant.c_str(), meant.c_str())
                                   : format_text(W_ALIAS_REGISTER, written.c_str(), meant.c_str(), written.c_str(),
                                                 std::string(1, name[4]).c_str(), intent.c_str(), meant.c_str()));
    }
}

void rule_forward_direct(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    for (const uint32_t line_at : input.memory_or_bits) {
        const LineFact& line = analysis.lines[line_at];
        if (line.comment || line.mode != MODE_EXTENDED || !line.forward || line.operand_value > 0xFF) continue;
        switch (line.insn_class) {
        case CLASS_STORE_ACC: case CLASS_NO_IMMEDIATE: case CLASS_WORD: case CLASS_ACC: case CLASS_ARITH_D:
            break;
        case CLASS_JUMP:
            if (analysis.cpu == &CPU_MC6801) break;  // JSR has a direct form in vorik only
            continue;
        default:
            continue;
        }
        if (line.insn_class == CLASS_JUMP && upper_text(analysis.mnemonic(line)) != "JSR") continue;
        // The extended form on purpose: the comment says so (a timing loop, a patch area).
        if (upper_text(comment_text(analysis, line)).find("EXTENDED") != std::string::npos) continue;
        for (const TermFact& t : analysis.terms(line)) {
            if (!t.symbol || t.node < 0) continue;
            const SymbolFact& s = analysis.symbols[static_cast<size_t>(t.node)];
            if (s.engine_line <= line.line_count) continue;
            const std::string name(analysis.text(t));
            add_finding(out, line, t.start, t.end, Severity::Note, "forward-direct",
                        format_text(W_FORWARD_DIRECT, name.c_str(), line.operand_value, name.c_str()));
            break;
        }
    }
}

void rule_phase(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    const auto& lines = analysis.lines;
    // The first line whose size differs between the passes is where the labels start to move.
    const size_t first = input.first_moved;
    if (first == lines.size()) return;
    const LineFact& moved = lines[first];
    // Its operand names its own label: HERE LDAA HERE.
    for (const TermFact& t : analysis.terms(moved)) {
        if (t.symbol && t.node >= 0 && t.node == moved.label_node) {
            add_finding(out, moved, t.start, t.end, Severity::Warning, "phase",
                        format_text(W_SELF_REFERENCE, std::string(analysis.text(t)).c_str(), moved.pass1_advance,
                                    moved.advance));
            return;
        }
    }
    // A SET that counts from its own name, above the line that moved: N SET N+1.
    for (const TermFact& t : analysis.terms(moved)) {
        if (!t.symbol || t.node < 0) continue;
        for (size_t i = 0; i < first; ++i) {
            const LineFact& set = lines[i];
            if (set.comment || set.insn_class != CLASS_DIRECTIVE || set.opcode != DIR_SET ||
                set.label_node != t.node || set.pass1_label_value == set.label_value) {
                continue;
            }
            bool self = false;
            for (const TermFact& u : analysis.terms(set)) self = self || (u.symbol && u.node == set.label_node);
            if (!self) continue;
            const char* name = analysis.symbols[static_cast<size_t>(t.node)].name.c_str();
            add_finding(out, set, set.operand_col, set.comment_col, Severity::Warning, "phase",
                        format_text(W_SET_SELF, name, set.pass1_label_value, set.label_value,
                                    moved.editor_line, name, name, name, name));
            return;
        }
    }
    add_finding(out, moved, moved.mnemonic_col, moved.comment_col, Severity::Warning, "phase",
                format_text(W_PASS_SIZE, moved.pass1_advance, moved.advance));
}

}  // namespace asm68
