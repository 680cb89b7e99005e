// SPDX-License-Identifier: MIT
// The lines of the expansion: how a line is read (C comments, text put in, its directive) and
// how it is written to the expanded text.
#include "port68/expand.h"
#include "port68/text.h"

// A line with its /* ... */ comments made ';' comments, in the dialects that have them: the
// comment's characters become blanks (so that every field keeps its column) and its text goes
// behind a ';' at the end. Returns false for a line that is comment only.
static bool strip_c_comments(Expander& ex, std::string* text) {
    std::string line = *text, moved;
    size_t p = 0;
    while (p <= line.size()) {
        if (ex.in_c_comment) {
            size_t close = line.find("*/", p);
            size_t end = close == std::string::npos ? line.size() : close + 2;
            moved += line.substr(p, end - p);
            for (size_t k = p; k < end; ++k) line[k] = ' ';
            if (close == std::string::npos) break;
            ex.in_c_comment = false;
            p = end;
            continue;
        }
        size_t semi = line.find(';', p);
        size_t open = line.find("/*", p);
        if (open == std::string::npos || (semi != std::string::npos && semi < open)) break;
        ex.in_c_comment = true;
        p = open;
    }
    if (moved.empty()) return true;
    note_rule(ex.ctx, RULE_C_COMMENT);
    if (trim(line).empty()) return false;
    while (!line.empty() && is_blank(line.back())) line.pop_back();
    *text = line + " ;" + moved;
    return true;
}

std::string key_of(const Expander& ex, const std::string& name) {
    return ex.ctx.dialect->case_sensitive ? name : upper(name);
}

void push_line(Expander& ex, const std::string& text, int file, int line, bool comment, bool from_macro) {
    PortLine pl;
    pl.text = text;
    pl.file = file;
    pl.line = line;
    pl.comment_only = comment;
    pl.scope = ex.scope;
    pl.from_macro = from_macro;
    ex.ctx.lines.push_back(std::move(pl));
}

void emit(Expander& ex, const std::string& text, int file, int line, bool comment, bool from_macro) {
    if (static_cast<long>(ex.ctx.lines.size()) >= ex.ctx.max_lines) return;
    push_line(ex, text, file, line, comment, from_macro);
}

void emit_machinery(Expander& ex, const std::string& text, const Fields& f, int file, int line,
                    bool from_macro) {
    emit(ex, text, file, line, true, from_macro);
    if (!f.label.empty() && f.label[0] != '#') {
        emit(ex, f.label, file, line, false, from_macro);
        ex.defined.insert(ex.ctx.dialect->case_sensitive ? f.label : upper(f.label));
    }
}

void problem_at(Expander& ex, int file, int line, const std::string& why) {
    PortLine pl;
    pl.file = file;
    pl.line = line;
    report_problem(ex.ctx, pl, why);
}

DirKind line_kind(const Expander& ex, std::string_view text, Fields* f) {
    *f = split_head(ex.ctx, text);
    if (!text.empty() && (text[0] == '*' || text[0] == ';')) return DK_NONE;
    // "#include file" in column 1: the directive stands where a label would
    bool hash = !f->label.empty() && f->label[0] == '#';
    std::string word = hash ? f->label : f->mnemonic;
    const DirectiveRow* row = directive_of(*ex.ctx.dialect, word);
    DirKind kind = row ? row->kind : DK_NONE;
    split_operand(ex.ctx, text, ex.ctx.dialect->free_operand ? OPERAND_FREE : OPERAND_BLANK, f);
    if (hash) {
        // the mnemonic field holds the operand
        f->operand = std::string(trim(text.substr(f->label.size())));
        size_t semi = f->operand.find(';');
        if (semi != std::string::npos) f->operand = std::string(trim(f->operand.substr(0, semi)));
    }
    return kind;
}

namespace {

// a09's &PASS is 1 in its first pass and 2 in its second: no text stands for it in ours.
void passes_of_a09(Expander& ex, std::string_view line, int file, int number) {
    size_t semi = line.find(';');
    std::string head = upper(line.substr(0, semi));
    for (size_t at = head.find("&PASS"); at != std::string::npos; at = head.find("&PASS", at + 1))
        if (at + 5 >= head.size() || !is_name_char(head[at + 5])) {
            problem_at(ex, file, number, "a09's &PASS is 1 in the first pass and 2 in the second; "
                                         "our assemblers have no name for the pass");
            return;
        }
}

// a09 after OPT GAS reads a number with a leading 0 (012) as octal, where port68 reads decimal.
void gas_octal_of_a09(Expander& ex, std::string_view line, int file, int number) {
    auto gas = ex.text_defines.find("&GAS");
    if (gas == ex.text_defines.end() || gas->second != "1") return;
    char quote = 0;
    for (size_t i = 0; i + 1 < line.size() && line[i] != ';'; ++i) {
        char c = line[i];
        if (quote) { if (c == quote) quote = 0; continue; }
        if (c == '"') { quote = c; continue; }
        bool starts = i == 0 || !(is_name_char(line[i - 1]) || line[i - 1] == '\'' || line[i - 1] == '%');
        if (c == '0' && starts && is_digit(line[i + 1])) {
            problem_at(ex, file, number, "after OPT GAS a09 reads a number with a leading 0 as octal; "
                                         "write it with @ to keep that value");
            return;
        }
    }
}

}  // namespace

bool prepare_line(Expander& ex, const std::string& raw, std::string* line, int file, int number, bool from_macro) {
    if (ex.ctx.dialect->c_comments && !strip_c_comments(ex, line)) {
        emit(ex, raw, file, number, true, from_macro);
        return false;
    }
    if (ex.ctx.dialect->text_names) passes_of_a09(ex, *line, file, number);
    std::set<std::string> used;
    if (!ex.text_defines.empty() && put_in_defines(ex.ctx, ex.text_defines, line, &used)) {
        emit(ex, raw, file, number, true, from_macro);  // the line as written, then with the text put in
        if (ex.ctx.dialect->text_names) note_rule(ex.ctx, RULE_TEXT_DEFINE);
        if (used.count("&VERSION") && !ex.version_noted) {
            ex.version_noted = true;
            ex.ctx.report.notes.push_back(std::string("a09's &VERSION put in as ") + A09_VERSION +
                                   ", the version its manual names; a source written for another version may want another value");
        }
    }
    if (!ex.functions.empty() && function_put_in(ex.functions, line)) {
        emit(ex, raw, file, number, true, from_macro);  // the call as written, then put in
        note_rule(ex.ctx, RULE_FUNCTION_CALL);
    }
    if (ex.ctx.dialect->text_names) {
        tabs_in_strings(line);
        bool text = a09_directive(ex.ctx, ex.text_defines, *line);
        gas_octal_of_a09(ex, *line, file, number);
        if (text) {
            emit(ex, raw, file, number, true, from_macro);
            return false;
        }
    }
    return true;
}
