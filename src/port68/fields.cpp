// SPDX-License-Identifier: MIT
// Field splitting for the dialects port68 reads, and mnemonic lookup in our tables.
#include "port68/fields.h"

#include <cstring>

#include "cpu/cpu_profile.h"
#include "port68/convert.h"
#include "port68/directives.h"
#include "port68/text.h"

namespace {

// Aliases that other assemblers accept for our mnemonics.
struct Alias { const char* name; const char* ours; };
const Alias ALIASES[] = {
    { "BHS", "BCC" }, { "BLO", "BCS" }, { "LSL", "ASL" }, { "LSLA", "ASLA" },
    { "LSLB", "ASLB" }, { "LSLD", "ASLD" },
    // the accumulator-B spellings of the 6809 family
    { "LDB", "LDAB" }, { "STB", "STAB" }, { "ORB", "ORAB" }, { "CMPX", "CPX" },
};

size_t skip_blanks(std::string_view s, size_t p) {
    while (p < s.size() && is_blank(s[p])) ++p;
    return p;
}

// The end of a word that stops at blanks and ';' (and at '=' for an assignment).
size_t word_end(std::string_view s, size_t p, bool stop_at_equals) {
    while (p < s.size() && !is_blank(s[p]) && s[p] != ';' && !(stop_at_equals && s[p] == '=')) ++p;
    return p;
}

}  // namespace

const char* alias_of(std::string_view word) {
    for (const Alias& a : ALIASES) if (iequals(word, a.name)) return a.ours;
    return nullptr;
}

OurMnemonic lookup_ours(const CpuProfile& cpu, std::string_view word) {
    OurMnemonic m;
    if (word.size() < 3) return m;
    const OpcodeEntry* row = cpu.instruction_table;
    for (; row->insn_class != CLASS_INVALID; ++row) {
        if (upper_char(word[0]) == row->name[0] && upper_char(word[1]) == row->name[1] &&
            upper_char(word[2]) == row->name[2]) break;
    }
    if (row->insn_class == CLASS_INVALID) return m;
    m.insn_class = row->insn_class;
    m.value = row->value;
    m.base = row->name;
    const char* words = cpu.word_registers[row->insn_class];
    if (words != nullptr) {
        if (word.size() == 3) { m.valid = true; return m; }
        if (word.size() == 4) {
            char r = upper_char(word[3]);
            for (const char* l = cpu.fourth_letters; *l; ++l) {
                if (*l == r) { m.valid = true; m.reg = r; return m; }
            }
        }
        return m;
    }
    if (word.size() == 3) { m.valid = true; return m; }
    if (cpu.four_letter_word != nullptr && iequals(word, cpu.four_letter_word)) m.valid = true;
    return m;
}

bool is_known_word(const PortContext& ctx, std::string_view word) {
    if (lookup_ours(*ctx.cpu, word).valid) return true;
    if (alias_of(word) != nullptr || directive_of(*ctx.dialect, word) != nullptr) return true;
    std::string up = upper(word);
    size_t dot = up.find('.');
    if (dot != std::string::npos && dot >= 3 && lookup_ours(*ctx.cpu, up.substr(0, dot)).valid) return true;
    return ctx.macro_names.count(up) != 0;
}

Fields split_head(const PortContext& ctx, std::string_view line) {
    Fields f;
    size_t p = 0;
    bool has_label = false;
    if (!line.empty() && !is_blank(line[0])) {
        has_label = true;
        if (ctx.dialect->mnemonic_first) {
            // crasm: "JMP PATCH" in column 1 is a jump
            size_t e = word_end(line, 0, true);
            std::string_view w = line.substr(0, e);
            // (our directives stand in the same table: SET is one only where the dialect has it)
            OurMnemonic m = lookup_ours(*ctx.cpu, w);
            bool directive = m.valid && m.insn_class == CLASS_DIRECTIVE;
            if ((m.valid && !directive) || alias_of(w) || (directive && directive_of(*ctx.dialect, w)))
                has_label = false;
        }
    } else {
        // an indented first word is a label when it ends in ':' or, in dialects that allow it,
        // when it is no mnemonic and something follows it
        size_t s = skip_blanks(line, 0);
        size_t e = word_end(line, s, true);
        if (e > s && line[e - 1] == ':') {
            has_label = true;
            f.label_indented = true;
            p = s;
        } else if (ctx.dialect->assign_anywhere && e > s && skip_blanks(line, e) < line.size() &&
                   line[skip_blanks(line, e)] == '=') {
            // "  name = value": an assignment, indented or not
            has_label = true;
            f.label_indented = true;
            p = s;
        } else if (ctx.dialect->indented_labels && e > s && line[s] != '*') {
            std::string_view w = line.substr(s, e - s);
            size_t n = skip_blanks(line, e);
            bool more = n < line.size() && line[n] != ';';
            if (!is_known_word(ctx, w) && (more || (e < line.size() && line[e] == '='))) {
                has_label = true;
                f.label_indented = true;
                p = s;
            }
        }
    }
    if (has_label) {
        size_t e = p;
        while (e < line.size() && !is_blank(line[e]) && line[e] != ':' && line[e] != ';' && line[e] != '=') ++e;
        f.label = std::string(line.substr(p, e - p));
        p = e;
        if (p < line.size() && line[p] == ':') { f.label_colon = true; ++p; }
    }
    size_t s = skip_blanks(line, p);
    f.gap1 = std::string(line.substr(p, s - p));
    size_t e = s;
    if (s < line.size() && line[s] == '=') {
        e = s + 1;
        if (e < line.size() && (line[e] == '=' || (line[e] == ':' && ctx.dialect->assign_anywhere))) ++e;  // == and =:
    } else {
        e = word_end(line, s, false);
    }
    f.mnemonic = std::string(line.substr(s, e - s));
    f.after_mnemonic = e;
    return f;
}

void split_operand(const PortContext& ctx, std::string_view line, OperandMode mode, Fields* f) {
    size_t p = f->after_mnemonic;
    size_t s = skip_blanks(line, p);
    size_t e = s;
    if (mode == OPERAND_NONE) {
        e = s;
        if (s == p && s < line.size() && line[s] == ';') f->semicolon_attached = true;
    } else if (mode == OPERAND_BLANK) {
        // our scanner's rule: a character after an apostrophe is taken whatever it is
        for (;;) {
            while (e < line.size() && !is_blank(line[e]) && line[e] != ';') {
                if (line[e] == '\'' && e + 1 < line.size() && line[e + 1] != '\t') ++e;
                ++e;
            }
            if (!ctx.dialect->spaced_operators || e >= line.size() || !is_blank(line[e])) break;
            // blanks between an operator and its operand belong to the operand
            size_t n = skip_blanks(line, e);
            const char* ops = "+-*/&|^<>=%!~(,";
            bool before = e > s && std::strchr(ops, line[e - 1]) != nullptr;
            bool after = n < line.size() && line[n] != '\0' && std::strchr("+-*/&|^<>=%),", line[n]) != nullptr;
            if (!(before || after) || n >= line.size()) break;
            e = n;
        }
        if (e < line.size() && line[e] == ';' && e > s) f->semicolon_attached = true;
    } else {
        // quotes are skipped whole; a list goes on over blanks next to its commas
        while (e < line.size()) {
            char c = line[e];
            if (c == ';') { if (e > s && !is_blank(line[e - 1])) f->semicolon_attached = true; break; }
            if (c == '"' && ctx.dialect->open_pairs) { e += 3; if (e > line.size()) e = line.size(); continue; }
            if (c == '"' || (c == '\'' && ctx.dialect->closing_quote)) {
                char q = c;
                ++e;
                while (e < line.size() && line[e] != q) {
                    if (line[e] == '\\' && ctx.dialect->escapes) ++e;
                    ++e;
                }
                if (e < line.size()) ++e;
                continue;
            }
            if (c == '\'') { e += 2; if (e > line.size()) e = line.size(); continue; }
            if (is_blank(c) && mode == OPERAND_LIST) {
                size_t n = skip_blanks(line, e);
                // only blanks after a comma: "FCB 1,2 ,x" is ours with the comment ",x"; where
                // blanks may stand around operators, also blanks next to an operator
                bool comma_before = e > s && line[e - 1] == ',';
                bool spaced = ctx.dialect->spaced_operators && n < line.size() &&
                              ((e > s && std::strchr("+-*/&|^<>=%!~(", line[e - 1]) != nullptr) ||
                               std::strchr("+-*/&|^<>=%),", line[n]) != nullptr);
                if (!(comma_before || spaced) || n >= line.size()) break;
                e = n;
                continue;
            }
            ++e;
        }
    }
    f->gap2 = std::string(line.substr(p, s - p));
    std::string_view op = line.substr(s, e - s);
    size_t kept = trim_expr(op).size();
    f->operand = std::string(op.substr(0, kept));
    size_t c = skip_blanks(line, s + kept);
    f->gap3 = std::string(line.substr(s + kept, c - (s + kept)));
    f->comment = std::string(line.substr(c));
}

void split_delimited(std::string_view line, Fields* f) {
    size_t s = skip_blanks(line, f->after_mnemonic);
    size_t e = s;
    if (s < line.size() && line[s] != ';') {
        size_t close = line.find(line[s], s + 1);
        e = close == std::string_view::npos ? line.size() : close + 1;
    }
    f->gap2 = std::string(line.substr(f->after_mnemonic, s - f->after_mnemonic));
    f->operand = std::string(line.substr(s, e - s));
    size_t c = skip_blanks(line, e);
    f->gap3 = std::string(line.substr(e, c - e));
    f->comment = std::string(line.substr(c));
    f->semicolon_attached = c == e && c < line.size() && line[c] == ';';
}
