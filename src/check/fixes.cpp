// SPDX-License-Identifier: MIT
// The fixes of the engine's own diagnostics that are mechanical: a mnemonic of another
// assembler, halde's ",X" without an offset, a closing apostrophe, a ';' comment line.
#include <cctype>
#include <string>

#include "check/rules.h"
#include "cpu/cpu_profile.h"

namespace asm68 {
namespace {

// Mnemonics of other assemblers and ours for the same instruction.
struct Alias {
    const char* written;
    const char* ours;
};
constexpr Alias ALIASES[] = {
    {"LSLA", "ASLA"}, {"LSLB", "ASLB"}, {"LSL", "ASL"}, {"LSLD", "ASLD"}, {"BHS", "BCC"}, {"BLO", "BCS"},
};

void set_fix(Finding& f, int start, int end, std::string text) {
    f.fix_column = start + 1;
    f.fix_end_column = end + 1;
    f.fix = std::move(text);
}

}  // namespace

void error_fix(const Analysis& analysis, const LineFact& line, Finding& f) {
    if (line.comment || line.part != 0) return;
    // A ';' comment line is, to the engine, a label or (indented) a mnemonic that starts with ';'.
    const std::string_view label = analysis.label(line);
    if (!label.empty() && label[0] == ';') {
        set_fix(f, line.offset, line.offset + 1, "*");
        return;
    }
    if (label.empty() && line.mnemonic.size > 0 && analysis.mnemonic(line)[0] == ';') {
        set_fix(f, line.offset, line.mnemonic_col + 1, "*");
        return;
    }
    const std::string written = upper_text(written_mnemonic(analysis, line));
    for (const Alias& alias : ALIASES) {
        if (written == alias.written && is_mnemonic(*analysis.cpu, alias.ours)) {
            set_fix(f, line.mnemonic_col, line.mnemonic_col + static_cast<int>(written.size()), alias.ours);
            return;
        }
    }
    const std::string_view operand = analysis.operand(line);
    if (analysis.cpu == &CPU_MC6800 && operand.size() >= 2 && operand[0] == ',' &&
        toupper(static_cast<unsigned char>(operand[1])) == 'X') {
        set_fix(f, line.operand_col, line.operand_col, "0");  // halde needs the offset
        return;
    }
    // A character constant ('A) that the evaluator ended right before an apostrophe.
    const std::string_view text = analysis.text(line);
    for (const TermFact& term : analysis.terms(line)) {
        const std::string_view t = analysis.text(term);
        const size_t close = static_cast<size_t>(term.end - line.offset);
        if (t.size() == 2 && t[0] == '\'' && close < text.size() && text[close] == '\'') {
            set_fix(f, term.end, term.end + 1, "");
            return;
        }
    }
}

}  // namespace asm68
