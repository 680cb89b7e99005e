// SPDX-License-Identifier: MIT
// What several rules ask of a line: the kind of a term, where a symbol is defined, the comment.
#include <cctype>
#include <cstring>

#include "check/rules.h"
#include "core/asm_context.h"
#include "cpu/cpu_profile.h"

namespace asm68 {

char term_kind(const Analysis& analysis, const TermFact& t) {
    if (t.symbol) return 's';
    const std::string_view text = analysis.text(t);
    if (text.empty()) return '?';
    const char c = text[0];
    if (c >= '0' && c <= '9') return 'd';
    if (c == '$' || c == '%' || c == '\'' || c == '*') return c;
    return '?';
}

std::vector<int> symbol_lines(const Analysis& analysis) {
    std::vector<int> at(analysis.symbols.size(), -1);
    for (size_t i = 0; i < analysis.lines.size(); ++i) {
        const int node = analysis.lines[i].label_node;
        if (node >= 0 && static_cast<size_t>(node) < at.size() && at[static_cast<size_t>(node)] < 0) {
            at[static_cast<size_t>(node)] = static_cast<int>(i);
        }
    }
    return at;
}

std::unordered_map<std::string, int> symbol_index(const Analysis& analysis) {
    std::unordered_map<std::string, int> index;
    for (size_t i = 0; i < analysis.symbols.size(); ++i) {
        index.emplace(upper_text(analysis.symbols[i].name), static_cast<int>(i));
    }
    return index;
}

int SymbolIndex::find(std::string_view name) {
    if (!built) {
        names = symbol_index(analysis);
        built = true;
    }
    const auto it = names.find(upper_text(name));
    return it == names.end() ? -1 : it->second;
}

int SymbolIndex::find_as_written(std::string_view name) {
    const int at = find(name);
    return at >= 0 && analysis.symbols[static_cast<size_t>(at)].name == name ? at : -1;
}

std::string base_mnemonic(const Analysis& analysis, const LineFact& line) {
    return upper_text(analysis.mnemonic(line).substr(0, 3));
}

bool is_mnemonic(const CpuProfile& cpu, const std::string& word) {
    if (cpu.four_letter_word != nullptr && word == cpu.four_letter_word) return true;
    for (const OpcodeEntry* row = cpu.instruction_table; row->insn_class != CLASS_INVALID; ++row) {
        if (word == row->name) return true;
        if (word.size() != 4 || strncmp(word.c_str(), row->name, 3) != 0 || strlen(row->name) != 3) continue;
        const char* letters = row->insn_class > 0 && row->insn_class < CLASS_COUNT ? cpu.word_registers[row->insn_class] : nullptr;
        if (letters != nullptr && strchr(letters, word[3]) != nullptr) return true;
        if (row->insn_class == CLASS_STACK && cpu.stack_x_form && word[3] == 'X') return true;
    }
    return false;
}

std::string_view comment_text(const Analysis& analysis, const LineFact& line) {
    const std::string_view text = analysis.text(line);
    const int at = line.comment_col - line.offset;
    if (at < 0 || at >= static_cast<int>(text.size())) return std::string_view();
    return text.substr(static_cast<size_t>(at));
}

std::string first_word(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '\t') ++j;
    return std::string(text.substr(i, j - i));
}

bool is_data_line(const LineFact& line) {
    return !line.comment && line.insn_class == CLASS_DIRECTIVE &&
           (line.opcode == DIR_FCB || line.opcode == DIR_FDB || line.opcode == DIR_FCC);
}

}  // namespace asm68
