// SPDX-License-Identifier: MIT
// What several rules ask of the lines: the lines sorted by kind once for all, the kind of a
// term, a symbol by its name, the comment.
#include <cctype>
#include <cstring>

#include "check/rules.h"
#include "core/ascii.h"
#include "core/asm_context.h"
#include "core/expression.h"
#include "cpu/cpu_profile.h"

namespace asm68 {

// One pass over the lines, and over the terms of each, fills every list: the rules then read
// their few lines in place of all of them.
CheckInput::CheckInput(const Analysis& a)
    : analysis(a), first_moved(a.lines.size()), defined(a.symbols.size(), -1), uses(a.symbols.size()) {
    // defined and uses have one entry per symbol, and defined starts at -1 for a symbol that no
    // line defines.
    const size_t count = a.lines.size(), symbols = a.symbols.size();
    size_t moved = count;  // first_moved, kept apart from the lists the loop grows
    with_terms.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const LineFact& line = a.lines[i];
        const uint32_t at = static_cast<uint32_t>(i);
        if (line.terms.size > 0) with_terms.push_back(at);
        // These first lists are filled before the comment test below, so a comment line that was
        // cut is listed too. Moving that test up would lose it.
        if (line.part == 0 && line.cut) cut_lines.push_back(at);
        const int node = line.label_node;
        // The first line that defines a symbol is kept; a duplicate definition further down does
        // not replace it.
        if (node >= 0 && static_cast<size_t>(node) < symbols && defined[static_cast<size_t>(node)] < 0) {
            defined[static_cast<size_t>(node)] = static_cast<int>(i);
        }
        if (line.terms.size >= 3) many_terms.push_back(at);
        if (line.comment) continue;
        // A negative pass1_advance is not compared. Only the first line whose size differs between
        // the passes is kept; if there is none, first_moved stays equal to the number of lines.
        if (moved == count && line.pass1_advance >= 0 && line.pass1_advance != line.advance) moved = i;
        // The sum is the address after the line, so a line that exactly fills memory is listed as
        // well: 2 bytes at $FFFE give $10000.
        if (line.advance > 0 && line.location + line.advance >= 0x10000) past_top.push_back(at);
        if (line.insn_class > CLASS_DIRECTIVE) {
            if (line.mode == MODE_DIRECT || line.mode == MODE_EXTENDED || line.insn_class == CLASS_BIT_IMM) {
                memory_or_bits.push_back(at);
            }
            // Five characters with a blank as the fourth, as in LDA A: a three-letter mnemonic
            // with its register written apart.
            if (line.mnemonic.size == 5 && a.chars[line.mnemonic.at + 3] == ' ') register_words.push_back(at);
            if (line.operand.size == 0 && line.mode == -1) inherent.push_back(at);
            if (line.mode == MODE_IMMEDIATE) immediate.push_back(at);
        } else if (line.insn_class == CLASS_DIRECTIVE && line.opcode >= 0 && line.opcode < DIRECTIVE_KINDS) {
            directives[line.opcode].push_back(at);
        }
        if (line.part == 0 && line.label.size > 0 && line.mnemonic.size == 0) bare_labels.push_back(at);
        bool long_name = line.part == 0 && line.label.size > static_cast<uint32_t>(TERM_NAME_MAX);
        bool empty_number = false, division = false;
        const bool instruction = line.insn_class > CLASS_DIRECTIVE;
        for (const TermFact& t : a.terms(line)) {
            division = division || t.op == '/';
            if (!t.symbol) {
                // A lone $ or % is a number prefix without digits.
                empty_number = empty_number || (t.text.size == 1 && (a.chars[t.text.at] == '$' || a.chars[t.text.at] == '%'));
                continue;
            }
            long_name = long_name || t.end - t.start > TERM_NAME_MAX;
            if (instruction && t.node >= 0 && static_cast<size_t>(t.node) < symbols) {
                SymbolUse& u = uses[static_cast<size_t>(t.node)];
                // In a bit instruction the first expression is the mask and the later ones are
                // addresses: AIM #MASK,FLAG counts an immediate use of MASK and a memory use of
                // FLAG. Branch targets count as neither.
                const bool mask = line.insn_class == CLASS_BIT_IMM && t.expression == 0;
                if (line.mode == MODE_IMMEDIATE || mask) {
                    ++u.immediate;
                } else if (line.insn_class != CLASS_RELATIVE) {
                    ++u.memory;
                }
            }
        }
        if (long_name) long_names.push_back(at);
        if (empty_number) empty_numbers.push_back(at);
        if (division) divisions.push_back(at);
    }
    first_moved = moved;
}

// Sorts a term by its first character: a symbol gives 's', 12 gives 'd', $1F gives '$', and empty
// or unknown text gives '?'.
char term_kind(const Analysis& analysis, const TermFact& t) {
    if (t.symbol) return 's';
    const std::string_view text = analysis.text(t);
    if (text.empty()) return '?';
    const char c = text[0];
    if (c >= '0' && c <= '9') return 'd';
    if (c == '$' || c == '%' || c == '\'' || c == '*') return c;
    return '?';
}

namespace {

// The hash of name in upper case (FNV-1a), as the index files and looks up names.
uint32_t upper_hash(std::string_view name) {
    uint32_t h = 2166136261u;
    // The cast to uint8_t keeps a character above $7F from being sign-extended into the upper bits
    // of the hash.
    for (const char c : name) h = (h ^ static_cast<uint8_t>(ascii_upper(c))) * 16777619u;
    return h;
}

bool same_upper(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
    }
    return true;
}

}  // namespace

// Looks a name up without regard to case and returns its symbol index, or -1. The table is built
// on the first call, so symbols added later would not be found.
int SymbolIndex::find(std::string_view name) {
    const auto& symbols = analysis.symbols;
    if (!built) {
        // A power of two lets a mask replace the remainder, and at least twice the number of
        // symbols leaves free slots, without which a probe for an absent name would not end. For
        // 20 symbols the size goes 16, 32, 64.
        size_t size = 16;
        while (size < symbols.size() * 2) size *= 2;
        slots.assign(size, -1);
        for (size_t i = 0; i < symbols.size(); ++i) {
            const std::string_view n = symbols[i].name;
            for (size_t at = upper_hash(n) & (size - 1);; at = (at + 1) & (size - 1)) {
                if (slots[at] < 0) {
                    slots[at] = static_cast<int32_t>(i);
                    break;
                }
                if (same_upper(symbols[static_cast<size_t>(slots[at])].name, n)) break;  // the first one stays
            }
        }
        built = true;
    }
    const size_t mask = slots.size() - 1;
    // Follows the same probe order as the build, so reaching a free slot proves that the name is
    // absent.
    for (size_t at = upper_hash(name) & mask;; at = (at + 1) & mask) {
        const int32_t s = slots[at];
        if (s < 0) return -1;
        if (same_upper(symbols[static_cast<size_t>(s)].name, name)) return s;
    }
}

// Finds a name in its exact case. A filter by first character and length turns away many misses
// before a hash is computed: LOOP sets bit 4 in the entry for L, and lengths from 63 up share the
// top bit.
int SymbolIndex::find_as_written(std::string_view name) {
    const auto bit = [](std::string_view n) { return uint64_t{1} << (n.size() < 63 ? n.size() : 63); };
    if (shapes.empty()) {
        shapes.assign(256, 0);
        for (const SymbolFact& s : analysis.symbols) {
            if (!s.name.empty()) shapes[static_cast<uint8_t>(s.name[0])] |= bit(s.name);
        }
    }
    // The empty test comes first because name[0] may not be read on an empty view.
    if (!name.empty() && !(shapes[static_cast<uint8_t>(name[0])] & bit(name))) return -1;  // no name has its shape
    const int at = find(name);
    return at >= 0 && analysis.symbols[static_cast<size_t>(at)].name == name ? at : -1;
}

// Reduces a mnemonic to its first three letters in upper case, so lda a and LDAA both give LDA; a
// shorter one keeps its length.
BaseMnemonic base_of(const Analysis& analysis, const LineFact& line) {
    const std::string_view m = analysis.mnemonic(line).substr(0, 3);
    BaseMnemonic b{{0, 0, 0}, static_cast<uint8_t>(m.size())};
    for (size_t i = 0; i < m.size(); ++i) b.text[i] = ascii_upper(m[i]);
    return b;
}

std::string base_mnemonic(const Analysis& analysis, const LineFact& line) {
    return std::string(base_of(analysis, line).view());
}

// Compares in exact case, so the word has to come in the case of the table. The scan relies on the
// CLASS_INVALID row that ends the table.
bool is_mnemonic(const CpuProfile& cpu, const std::string& word) {
    if (cpu.four_letter_word != nullptr && word == cpu.four_letter_word) return true;
    for (const OpcodeEntry* row = cpu.instruction_table; row->insn_class != CLASS_INVALID; ++row) {
        if (word == row->name) return true;
        // From here on a four-letter word is tried as a three-letter name plus a register letter,
        // such as PSH and X.
        if (word.size() != 4 || strncmp(word.c_str(), row->name, 3) != 0 || strlen(row->name) != 3) continue;
        const char* letters = row->insn_class > 0 && row->insn_class < CLASS_COUNT ? cpu.word_registers[row->insn_class] : nullptr;
        if (letters != nullptr && strchr(letters, word[3]) != nullptr) return true;
        if (row->insn_class == CLASS_STACK && cpu.stack_x_form && word[3] == 'X') return true;
    }
    return false;
}

// comment_col counts in the source line, so offset is taken off to index this part's text. A
// column outside the text gives an empty view, where substr could throw.
std::string_view comment_text(const Analysis& analysis, const LineFact& line) {
    const std::string_view text = analysis.text(line);
    const int at = line.comment_col - line.offset;
    if (at < 0 || at >= static_cast<int>(text.size())) return std::string_view();
    return text.substr(static_cast<size_t>(at));
}

// The result points into text, which must outlive it; text of blanks alone gives an empty view.
// first_word returns a copy instead.
std::string_view first_word_view(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '\t') ++j;
    return text.substr(i, j - i);
}

std::string first_word(std::string_view text) { return std::string(first_word_view(text)); }

// The class is tested before the opcode, since opcode numbers name directives only within that
// class. RMB is left out because it writes no bytes.
bool is_data_line(const LineFact& line) {
    return !line.comment && line.insn_class == CLASS_DIRECTIVE &&
           (line.opcode == DIR_FCB || line.opcode == DIR_FDB || line.opcode == DIR_FCC);
}

}  // namespace asm68
