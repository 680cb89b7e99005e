// SPDX-License-Identifier: MIT
// Rules on strings: an FCC delimiter that is a letter, escapes that FCC does not know, and a
// string that lost its zero byte.
#include <cctype>
#include <string>

#include "check/rules.h"
#include "check/warnings.h"
#include "core/asm_context.h"

namespace asm68 {

// Checks the FCC lines for three kinds of mistake, each rule walking the FCC list that CheckInput
// has already gathered and adding its findings to out. The first two judge a line by its own
// operand, whose first character is the delimiter: a letter or digit there is reported, and so is
// a tab or a known backslash pair inside the string. The third compares a string with the lines
// around it and has to see the whole program before it reports. The analysis is read and not
// changed, so no rule depends on another having run.
void rule_fcc_delimiter(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    for (const uint32_t line_at : input.directives[DIR_FCC]) {
        const LineFact& line = analysis.lines[line_at];
        const std::string s(analysis.operand(line));
        if (s.empty() || !isalnum(static_cast<unsigned char>(s[0]))) continue;
        const auto bytes = analysis.bytes(line);
        const std::string inner(bytes.begin(), bytes.end());
        // The word as meant: the operand, up to the next blank of the line (the delimiter
        // may close it early, as in FCC STATUS).
        const std::string_view rest = analysis.text(line).substr(static_cast<size_t>(line.operand_col - line.offset));
        const std::string meant = first_word(rest);
        add_finding(out, line, line.operand_col, line.operand_col + static_cast<int>(s.size()), Severity::Warning,
                    "fcc-delimiter",
                    format_text(W_FCC_DELIMITER, s[0], inner.c_str(), static_cast<int>(bytes.size()), meant.c_str()));
        // A slash inside the word would close the string early between the new delimiters, so such
        // a word gets the warning without a fix.
        if (meant.find('/') == std::string::npos) {
            // The fix columns are one higher than operand_col, and the end lies just past the
            // word: STATUS at operand_col 10 gives 11 and 17.
            out.back().fix_column = line.operand_col + 1;
            out.back().fix_end_column = line.operand_col + 1 + static_cast<int>(meant.size());
            out.back().fix = "/" + meant + "/";
        }
    }
}

// Scans the operand as written, not the assembled bytes, so that an index in it leads straight to
// the column to mark.
void rule_fcc_escape(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    static const struct { char letter; const char* bytes; const char* fcb; } ESCAPES[] = {
        {'n', "$5C $6E", "FCB $0A, or FCB 13,10 for a new line"},
        {'r', "$5C $72", "FCB 13"},
        {'t', "$5C $74", "FCB 9"},
        {'0', "$5C $30", "FCB 0"},
        {'e', "$5C $65", "FCB 27"},
        {'x', "$5C $78 and the digits", "FCB $41 for \\x41"},
        {'\\', "$5C $5C", "FCB $5C"},
    };
    for (const uint32_t line_at : input.directives[DIR_FCC]) {
        const LineFact& line = analysis.lines[line_at];
        const std::string s(analysis.operand(line));
        // Skips the opening delimiter and stops before the last character, which has nothing after
        // it to form a pair. With i + 1 on the left, an empty operand ends the loop at once, where
        // size() - 1 would wrap.
        for (size_t i = 1; i + 1 < s.size(); ++i) {
            std::string what, bytes, fcb;
            if (s[i] == '\t') {
                what = "the tab";
                bytes = "the byte $09, which listings and editors show as blanks";
                fcb = "FCB 9";
            } else if (s[i] == '\\') {
                for (const auto& e : ESCAPES) {
                    // N, R, T and X match in either case, E in lower case alone. After a backslash
                    // with some other character, what stays empty and the scan goes on.
                    if (tolower(static_cast<unsigned char>(s[i + 1])) == e.letter && s[i + 1] != 'E') {
                        what = std::string("\\") + s[i + 1];
                        bytes = std::string("the two bytes ") + e.bytes;
                        fcb = e.fcb;
                    }
                }
            }
            if (what.empty()) continue;
            const int at = line.operand_col + static_cast<int>(i);
            add_finding(out, line, at, at + (s[i] == '\t' ? 1 : 2), Severity::Warning, "fcc-escape",
                        format_text(W_FCC_ESCAPE, what.c_str(), bytes.c_str(), fcb.c_str()));
            // One finding per line: in /A\nB\n/ the pair at index 2 is marked and the later one is
            // not.
            break;
        }
    }
}

// Candidates are collected first and reported after the loop, since both the decision and the
// message need the final count of terminated strings.
void rule_missing_terminator(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    // The program's strings end with a zero byte: FCC, then a data line whose last byte is 0.
    const auto& lines = analysis.lines;
    std::vector<size_t> strings;
    int terminated = 0;
    for (const uint32_t i : input.directives[DIR_FCC]) {
        size_t j = i + 1;
        while (j < lines.size() && lines[j].comment) ++j;
        if (j >= lines.size()) continue;
        const LineFact& next = lines[j];
        const auto bytes = analysis.bytes(next);
        if (is_data_line(next) && next.opcode == DIR_FCB && !bytes.empty() && bytes.back() == 0) ++terminated;
        // An unended string: one labelled FCC right after another, no length byte before it.
        size_t k = i;
        while (k > 0 && lines[k - 1].comment) --k;
        const auto before = k > 0 ? analysis.bytes(lines[k - 1]) : Slice<uint8_t>();
        // A length byte takes the place of a terminator: FCB 5 before FCC /HELLO/ matches the 5
        // bytes, so that string is left alone.
        const bool counted = k > 0 && is_data_line(lines[k - 1]) && lines[k - 1].opcode == DIR_FCB && before.size() == 1 &&
                             before[0] == analysis.bytes(lines[i]).size();
        if (next.insn_class == CLASS_DIRECTIVE && next.opcode == DIR_FCC && next.label.size > 0 &&
            lines[i].label.size > 0 && !counted) {
            strings.push_back(i);
        }
    }
    // One string followed by a zero could be chance; two are taken as the program's habit.
    if (terminated < 2) return;
    for (const size_t i : strings) {
        const LineFact& line = lines[i];
        const std::string label(analysis.label(line));
        add_finding(out, line, line.operand_col, line.comment_col, Severity::Warning, "missing-terminator",
                    format_text(W_MISSING_TERMINATOR, label.c_str(), terminated));
    }
}

}  // namespace asm68
