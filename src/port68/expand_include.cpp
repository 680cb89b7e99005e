// SPDX-License-Identifier: MIT
// The files of the expansion: include files found and read, long lines read in pieces as ours
// reads them, and the expansion of the whole source.
#include <algorithm>

#include "port68/convert.h"
#include "port68/expand.h"
#include "port68/text.h"

// The file an include names: looked for beside the including file, then in the include
// folders; false with why when none can be read.
static bool find_include(const Expander& ex, int from_file, const std::string& name, std::string* path, std::string* text,
                  std::string* why) {
    std::vector<std::string> tries;
    if (!name.empty() && name[0] == '/') tries.push_back(name);
    else {
        const std::string& parent = ex.ctx.files[from_file];
        size_t slash = parent.rfind('/');
        tries.push_back(slash == std::string::npos ? name : parent.substr(0, slash + 1) + name);
        for (const std::string& dir : ex.ctx.include_dirs) tries.push_back(dir + "/" + name);
    }
    *why = "cannot be read";
    for (const std::string& t : tries) {
        std::string reason;
        if (read_file(t, text, &reason)) { *path = t; return true; }
        if (reason != "cannot be read") *why = reason;  // found, but not a file to read
    }
    return false;
}

// Our assemblers read at most 127 characters as one line and the rest as lines of their own.
// A source in our own layout (no dialect, or the Motorola one) is read so as well, so that it
// keeps what they make of it; the pieces keep the number of their line.
// Whether a piece of a long line, read as a line of its own, is code our assemblers accept:
// a label alone, or a mnemonic or directive of ours.
static bool piece_is_code(const Expander& ex, const std::string& piece) {
    if (trim(piece).empty() || piece[0] == '*') return false;
    Fields f = split_head(ex.ctx, piece);
    if (f.mnemonic.empty()) return !f.label.empty();
    const DirectiveRow* row = directive_of(*ex.ctx.dialect, f.mnemonic);
    return (row && row->ours) || lookup_ours(*ex.ctx.cpu, upper(f.mnemonic)).valid;
}

std::vector<std::string> split_as_ours(Expander& ex, std::vector<std::string> lines, std::vector<int>* numbers,
                                       int file) {
    const Dialect* d = ex.ctx.dialect;
    bool safe = d->undecided;
    bool ours = d->our_layout;
    constexpr size_t PIECE = OUR_LINE_MAX + 1;  // 127: the line feed of such a line is read alone
    numbers->clear();
    for (size_t i = 0; i < lines.size(); ++i) numbers->push_back(static_cast<int>(i) + 1);
    if (!ours || std::none_of(lines.begin(), lines.end(), [](const std::string& l) { return l.size() >= PIECE; }))
        return lines;
    std::vector<std::string> pieces;
    std::vector<int> piece_numbers;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        size_t p = 0;
        if (!safe && l.size() >= PIECE) {
            // A Motorola source reads the rest as comment, ours as lines of their own: where
            // those lines are code ours would take, the two differ, and the line is reported.
            bool code = false;
            for (size_t q = PIECE; q < l.size() && !code; q += PIECE) code = piece_is_code(ex, l.substr(q, PIECE));
            if (!code) {
                pieces.push_back(l);
                piece_numbers.push_back(static_cast<int>(i) + 1);
                continue;
            }
            PortLine pl;
            pl.file = file;
            pl.line = static_cast<int>(i) + 1;
            report_problem(ex.ctx, pl, "longer than 127 characters: ours reads the rest as code of its own, "
                                       "the source's assembler as part of the line; kept as ours reads it");
        }
        for (; l.size() - p >= PIECE; p += PIECE) {
            pieces.push_back(l.substr(p, PIECE));
            piece_numbers.push_back(static_cast<int>(i) + 1);
        }
        pieces.push_back(l.substr(p));
        piece_numbers.push_back(static_cast<int>(i) + 1);
        if (p) ++ex.ctx.lines_split;
    }
    *numbers = std::move(piece_numbers);
    return pieces;
}

void include_file(Expander& ex, const std::string& text, const Fields& f, int file, int number, bool from_macro) {
    std::string name(trim(f.operand));
    if (name.size() >= 2 && (name[0] == '"' || name[0] == '<' || name[0] == '\'')) name = name.substr(1, name.size() - 2);
    emit_machinery(ex, text, f, file, number, from_macro);
    std::string path, body, why;
    if (ex.depth >= MAX_DEPTH) { problem_at(ex, file, number, "includes nested too deep"); return; }
    if (!find_include(ex, file, name, &path, &body, &why)) {
        problem_at(ex, file, number, "include file " + quoted(name) + " " + why);
        ex.ctx.file_error = 1;
        return;
    }
    note_rule(ex.ctx, RULE_INCLUDE);
    ex.ctx.files.push_back(path);
    int index = static_cast<int>(ex.ctx.files.size()) - 1;
    bool open_end = false;
    std::vector<int> cut;
    std::vector<std::string> inc = split_source_lines(body, &open_end, nullptr, &cut);
    for (int n : cut) problem_at(ex, index, n, "line longer than " + std::to_string(MAX_LINE_TEXT) + " characters; cut there");
    std::vector<int> inc_numbers;
    inc = split_as_ours(ex, std::move(inc), &inc_numbers, index);
    ++ex.depth;
    expand_block(ex, inc, &inc_numbers, index, from_macro);
    --ex.depth;
}

void expand_source(PortContext& ctx, const std::vector<std::string>& source) {
    Expander ex{ctx, {}, {}, {}, 0, 0, 0, 0, false};
    if (ctx.dialect->text_names) a09_predefined(ex.text_defines);
    if (ctx.dialect->bit_refs) {
        // crasm carries what a bit reference does to its IF from one pass into the next: a
        // definition anywhere in the source counts for every IF
        for (size_t n = 0; n < source.size() && !ex.bit_ref_line; ++n) {
            Fields f;
            DirKind kind = line_kind(ex, source[n], &f);
            if ((kind == DK_EQU || kind == DK_SET) && f.operand.find('{') != std::string::npos)
                ex.bit_ref_line = static_cast<int>(n) + 1;
        }
    }
    std::vector<int> numbers;
    std::vector<std::string> lines = split_as_ours(ex, source, &numbers, 0);
    expand_block(ex, lines, &numbers, 0, false);
    if (ctx.lines_split)
        ctx.report.notes.push_back(std::to_string(ctx.lines_split) + " lines longer than 126 characters read as our assemblers read them: "
                            "127 characters, then the rest as a line of its own");
}
