// SPDX-License-Identifier: MIT
// Expansion of includes, macros, repeats and conditionals, so that every later rule sees the
// text as the source's own assembler would have assembled it. The lines that drive the
// expansion stay in the output as comments.
#include <algorithm>
#include <cstdio>
#include <set>

#include "port68/convert.h"
#include "port68/directives.h"
#include "port68/expr.h"
#include "port68/fields.h"
#include "port68/port68.h"
#include "port68/text_defines.h"
#include "port68/macro_args.h"
#include "port68/text.h"

namespace {

constexpr int MAX_DEPTH = 32;          // includes and macro calls nested deeper are refused

struct Macro {
    std::vector<std::string> params;   // named parameters, upper case
    std::vector<std::string> body;
    std::vector<int>         lines;    // line number of each body line
    int                      file = 0;
};

struct Cond {
    bool parent_active;   // the enclosing text is assembled
    bool taking;          // this branch is assembled
    bool done;            // a branch was taken already
};

struct Expander {
    PortContext& ctx;
    std::map<std::string, Macro> macros;       // by upper-case name
    ValueTable values;                         // constant symbols known so far
    std::set<std::string> defined;             // every name defined so far
    int scope = 0;                             // current local-label scope
    int scopes = 0;                            // scopes handed out
    int unique = 0;                            // \@ counter
    int depth = 0;
    bool exit_macro = false;                   // EXITM seen in the active text
    bool stopped = false;                      // the expansion grew too large: stop everywhere
    bool in_c_comment = false;                 // inside /* ... */ over several lines
    size_t expanded_text = 0;                  // characters made by macro and repeat bodies
    TextDefines text_defines = {};             // #define NAME text and a09's &NAME, put in as text
};


// A line with its /* ... */ comments made ';' comments, in the dialects that have them: the
// comment's characters become blanks (so that every field keeps its column) and its text goes
// behind a ';' at the end. Returns false for a line that is comment only.
bool strip_c_comments(Expander& ex, std::string* text) {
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

// Adds a line to the expanded text; the cap on expanded lines leaves out what passes it.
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

// A directive line that the expansion turns into a comment keeps its label as a line of its own.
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

// The directive of a line, with its fields.
DirKind line_kind(const Expander& ex, std::string_view text, Fields* f) {
    *f = split_head(ex.ctx, text);
    if (!text.empty() && (text[0] == '*' || text[0] == ';')) return DK_NONE;
    // "#include file" in column 1: the directive stands where a label would
    bool hash = !f->label.empty() && f->label[0] == '#';
    std::string word = hash ? f->label : f->mnemonic;
    const DirectiveRow* row = directive_find(word);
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

bool find_include(const Expander& ex, int from_file, const std::string& name, std::string* path, std::string* text,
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

void expand_block(Expander& ex, const std::vector<std::string>& lines, const std::vector<int>* numbers,
                  int file, bool from_macro);


// Our assemblers read at most 127 characters as one line and the rest as lines of their own.
// A source in our own layout (no dialect, or the Motorola one) is read so as well, so that it
// keeps what they make of it; the pieces keep the number of their line.
// Whether a piece of a long line, read as a line of its own, is code our assemblers accept:
// a label alone, or a mnemonic or directive of ours.
bool piece_is_code(const Expander& ex, const std::string& piece) {
    if (trim(piece).empty() || piece[0] == '*') return false;
    Fields f = split_head(ex.ctx, piece);
    if (f.mnemonic.empty()) return !f.label.empty();
    const DirectiveRow* row = directive_find(f.mnemonic);
    return (row && row->ours) || lookup_ours(*ex.ctx.cpu, upper(f.mnemonic)).valid;
}

std::vector<std::string> split_as_ours(Expander& ex, std::vector<std::string> lines, std::vector<int>* numbers,
                                       int file) {
    const Dialect* d = ex.ctx.dialect;
    bool safe = d == &DIALECT_SAFE;
    bool ours = safe || std::string_view(d->name) == "motorola";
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

// One macro call or repeat body, with the arguments put in.
void expand_body(Expander& ex, const Macro& m, const std::vector<std::string>& args, int call_file, int call_line) {
    if (ex.depth >= MAX_DEPTH) { problem_at(ex, call_file, call_line, "macros or repeats nested too deep"); return; }
    std::vector<std::string> body;
    int unique = ++ex.unique;
    for (size_t k = 0; k < m.body.size(); ++k) {
        body.push_back(substitute(m.body[k], m.params, args, unique, ex.ctx.dialect->braced_args));
        // arguments that grow with each call (a macro calling itself with \1\1) stop here
        ex.expanded_text += body.back().size();
        if (body.back().size() > MAX_LINE_TEXT || ex.expanded_text > MAX_EXPANDED_TEXT) {
            problem_at(ex, m.file, m.lines[k], body.back().size() > MAX_LINE_TEXT
                ? "macro arguments make this line longer than " + std::to_string(MAX_LINE_TEXT) + " characters; the expansion stops here and the rest is kept as comments"
                : "expansion too large; the rest is kept as comments");
            ex.stopped = true;
            return;
        }
    }
    ++ex.depth;
    // in every dialect a call has its own local labels, so that two calls never define one name
    int saved_scope = ex.scope;
    ex.scope = ++ex.scopes;
    expand_block(ex, body, &m.lines, m.file, true);
    ex.scope = saved_scope;  // the caller's locals are seen again after the call
    ex.exit_macro = false;
    --ex.depth;
}

// A line of the text before its directive is read: C comments made ';' comments, names put
// in as text, a09's tabs in strings and its NAME TEXT lines. False when the line is done
// (written as a comment), else line holds what is read.
bool prepare_line(Expander& ex, const std::string& raw, std::string* line, int file, int number, bool from_macro) {
    if (ex.ctx.dialect->c_comments && !strip_c_comments(ex, line)) {
        emit(ex, raw, file, number, true, from_macro);
        return false;
    }
    if (!ex.text_defines.empty() && put_in_defines(ex.ctx, ex.text_defines, line))
        emit(ex, raw, file, number, true, from_macro);  // the line as written, then with the text put in
    if (ex.ctx.dialect->text_names) {
        tabs_in_strings(line);
        if (define_text_name(ex.ctx, ex.text_defines, *line)) {
            emit(ex, raw, file, number, true, from_macro);
            return false;
        }
    }
    return true;
}

// Whether the condition of an IF, IFDEF, IFNDEF, IFC or IFNC line (kind, fields f) holds; a
// condition that is no constant known here is reported, and its first branch taken.
bool condition_value(Expander& ex, DirKind kind, const Fields& f, int file, int number) {
    bool value = false;
    if (kind == DK_IF) {
        int64_t v = 0;
        ValueOf lookup = values_in(ex.values, ex.ctx.dialect->case_sensitive);
        if (evaluate_constant(f.operand, *ex.ctx.dialect, lookup, &v)) {
            const DirectiveRow* row = directive_find(f.label.size() > 1 && f.label[0] == '#' ? f.label : f.mnemonic);
            char test = row ? row->test : 0;
            value = test == '=' ? v == 0 : test == '>' ? v > 0 : test == 'g' ? v >= 0
                  : test == '<' ? v < 0 : test == 'l' ? v <= 0 : v != 0;
        } else {
            problem_at(ex, file, number, "condition " + quoted(f.operand) + " is not a constant known here; its first branch was kept");
            value = true;
        }
    } else if (kind == DK_IFDEF || kind == DK_IFNDEF) {
        bool def = ex.defined.count(key_of(ex, std::string(trim(f.operand)))) != 0;
        value = kind == DK_IFDEF ? def : !def;
    } else {
        std::vector<std::string> parts;
        split_args(f.operand, &parts, ex.ctx.dialect->closing_quote);
        auto unq = [](std::string s) {
            s = strip_arg(s);
            if (s.size() >= 2 && (s[0] == '\'' || s[0] == '"') && s.back() == s[0]) s = s.substr(1, s.size() - 2);
            return s;
        };
        std::string a = parts.size() > 0 ? unq(parts[0]) : "", b = parts.size() > 1 ? unq(parts[1]) : "";
        value = kind == DK_IFC ? a == b : a != b;
    }
    return value;
}

void expand_block(Expander& ex, const std::vector<std::string>& lines, const std::vector<int>* numbers,
                  int file, bool from_macro) {
    std::vector<Cond> conds;
    // collecting a macro or repeat body
    int collecting = 0;          // 0 none, 1 macro, 2 repeat
    int nesting = 0;
    std::string macro_name;
    Macro pending;
    long repeat_count = 0;
    int repeat_line = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        int number = numbers ? (*numbers)[i] : static_cast<int>(i) + 1;
        if (!ex.stopped && static_cast<long>(ex.ctx.lines.size()) >= ex.ctx.max_lines) {
            problem_at(ex, file, number, "expansion too large; the rest is kept as comments");
            ex.stopped = true;
        }
        if (ex.stopped) {
            // Once the expansion has stopped, the lines of the source and its include files
            // still come out, as comments: no line of the input is lost. A body being
            // expanded just ends.
            if (from_macro) return;
            push_line(ex, lines[i], file, number, true, from_macro);
            continue;
        }
        std::string line = lines[i];
        if (!collecting && !prepare_line(ex, lines[i], &line, file, number, from_macro)) continue;
        const std::string& text = line;
        Fields f;
        DirKind kind = line_kind(ex, text, &f);
        if (collecting) {
            if (kind == DK_MACRO || kind == DK_REPT) ++nesting;
            bool closes = (collecting == 1 && kind == DK_ENDM) ||
                          (collecting == 2 && (kind == DK_ENDR || kind == DK_ENDM));
            if (closes && nesting-- == 0) {
                emit(ex, text, file, number, true, from_macro);
                if (collecting == 1) {
                    ex.macros[macro_name] = pending;
                    ex.ctx.macro_names.insert(macro_name);
                    note_rule(ex.ctx, RULE_MACRO);
                } else {
                    note_rule(ex.ctx, RULE_REPEAT);
                    for (long r = 0; r < repeat_count && !ex.stopped; ++r) expand_body(ex, pending, {}, file, repeat_line);
                }
                collecting = 0;
                continue;
            }
            pending.body.push_back(text);
            pending.lines.push_back(number);
            emit(ex, text, file, number, true, from_macro);
            continue;
        }
        bool active = conds.empty() || (conds.back().parent_active && conds.back().taking);
        // conditionals are followed in the false branches too, to find their ends
        if (kind == DK_IF || kind == DK_IFDEF || kind == DK_IFNDEF || kind == DK_IFC || kind == DK_IFNC) {
            bool value = active && condition_value(ex, kind, f, file, number);
            conds.push_back({active, value, value});
            if (active) {
                emit_machinery(ex, text, f, file, number, from_macro);
                note_rule(ex.ctx, RULE_CONDITIONAL);
            } else {
                emit(ex, text, file, number, true, from_macro);
            }
            continue;
        }
        if (kind == DK_ELSE && !conds.empty()) {
            Cond& c = conds.back();
            c.taking = !c.done;
            c.done = true;
            if (c.parent_active) emit_machinery(ex, text, f, file, number, from_macro);
            else emit(ex, text, file, number, true, from_macro);
            continue;
        }
        if (kind == DK_ENDIF && !conds.empty()) {
            bool parent = conds.back().parent_active;
            conds.pop_back();
            if (parent) emit_machinery(ex, text, f, file, number, from_macro);
            else emit(ex, text, file, number, true, from_macro);
            continue;
        }
        if (!active || ex.exit_macro) {
            emit(ex, text, file, number, true, from_macro);
            continue;
        }
        switch (kind) {
            case DK_MACRO: {
                collecting = 1;
                nesting = 0;
                pending = Macro{};
                pending.file = file;
                std::vector<std::string> words;
                split_args(f.operand, &words, ex.ctx.dialect->closing_quote);
                if (!f.label.empty()) macro_name = upper(f.label);
                else if (!words.empty()) {
                    // "MAC NAME" or "MACRO NAME, PAR": the name first
                    std::string first = words[0];
                    size_t blank = first.find_first_of(" \t");
                    macro_name = upper(first.substr(0, blank));
                    if (blank != std::string::npos) words[0] = std::string(trim(first.substr(blank)));
                    else words.erase(words.begin());
                }
                for (std::string& w : words) {
                    std::string_view v = trim(w);
                    if (!v.empty() && (v[0] == '&' || v[0] == '\\')) v.remove_prefix(1);
                    if (!v.empty()) pending.params.push_back(upper(v));
                }
                emit(ex, text, file, number, true, from_macro);
                continue;
            }
            case DK_REPT: {
                ValueOf lookup = values_in(ex.values, ex.ctx.dialect->case_sensitive);
                int64_t v = 0;
                if (!evaluate_constant(f.operand, *ex.ctx.dialect, lookup, &v) || v < 0 || v > 65536) {
                    problem_at(ex, file, number, "repeat count " + quoted(f.operand) + " is not a constant known here; the body was assembled once");
                    v = 1;
                }
                collecting = 2;
                nesting = 0;
                pending = Macro{};
                pending.file = file;
                repeat_count = static_cast<long>(v);
                repeat_line = number;
                emit_machinery(ex, text, f, file, number, from_macro);
                continue;
            }
            case DK_INCLUDE: {
                std::string name(trim(f.operand));
                if (name.size() >= 2 && (name[0] == '"' || name[0] == '<' || name[0] == '\'')) name = name.substr(1, name.size() - 2);
                emit_machinery(ex, text, f, file, number, from_macro);
                std::string path, body, why;
                if (ex.depth >= MAX_DEPTH) { problem_at(ex, file, number, "includes nested too deep"); continue; }
                if (!find_include(ex, file, name, &path, &body, &why)) {
                    problem_at(ex, file, number, "include file " + quoted(name) + " " + why);
                    ex.ctx.file_error = 1;
                    continue;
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
                continue;
            }
            case DK_INCDIR: {
                std::string name(trim(f.operand));
                if (name.size() >= 2 && name[0] == '"') name = name.substr(1, name.size() - 2);
                ex.ctx.include_dirs.push_back(name);
                emit(ex, text, file, number, true, from_macro);
                continue;
            }
            case DK_DEFINE: {
                // "#define NAME value": an EQU when the value is an expression
                std::string_view rest = trim(f.operand);
                size_t e = 0;
                while (e < rest.size() && (is_letter(rest[e]) || is_digit(rest[e]) || rest[e] == '_')) ++e;
                std::string name(rest.substr(0, e));
                std::string value(trim(rest.substr(e)));
                if (name.empty() || !(e == rest.size() || is_blank(rest[e]))) {
                    emit(ex, text, file, number, true, from_macro);
                    problem_at(ex, file, number, "#define with parameters has no equivalent in our language");
                    continue;
                }
                ex.defined.insert(key_of(ex, name));
                if (value.empty()) {
                    emit(ex, text, file, number, true, from_macro);
                    continue;
                }
                size_t w = 0;
                while (w < value.size() && !is_blank(value[w])) ++w;
                if (is_known_word(ex.ctx, value.substr(0, w))) {
                    // a directive or mnemonic: text put in wherever the name stands, no EQU
                    ex.text_defines[key_of(ex, name)] = value;
                    note_rule(ex.ctx, RULE_TEXT_DEFINE);
                    emit(ex, text, file, number, true, from_macro);
                    continue;
                }
                int64_t v;
                if (evaluate_constant(value, *ex.ctx.dialect, values_in(ex.values, ex.ctx.dialect->case_sensitive), &v))
                    ex.values[key_of(ex, name)] = v;
                emit(ex, text, file, number, true, from_macro);
                emit(ex, name + "\tEQU\t" + value, file, number, false, from_macro);
                continue;
            }
            case DK_ERR:
                emit(ex, text, file, number, true, from_macro);
                problem_at(ex, file, number, "the source raises an error here: " + quoted(text));
                continue;
            case DK_EXITM:
                emit(ex, text, file, number, true, from_macro);
                if (from_macro) ex.exit_macro = true;
                continue;
            case DK_SCOPE:
                ex.scope = ++ex.scopes;
                break;
            case DK_ENDM: case DK_ENDR: case DK_ELSE: case DK_ENDIF:
                emit(ex, text, file, number, true, from_macro);
                problem_at(ex, file, number, quoted(f.mnemonic) + " without its opening directive");
                continue;
            default:
                break;
        }
        // a macro call
        auto mac = ex.macros.find(upper(f.mnemonic));
        if (kind == DK_NONE && mac != ex.macros.end() && !f.mnemonic.empty()) {
            std::vector<std::string> args;
            split_args(f.operand, &args, ex.ctx.dialect->closing_quote);
            emit(ex, text, file, number, true, from_macro);
            if (!f.label.empty()) {
                emit(ex, f.label, file, number, false, from_macro);
                ex.defined.insert(key_of(ex, f.label));
            }
            Macro m = mac->second;  // copied: the body may define macros
            expand_body(ex, m, args, file, number);
            continue;
        }
        // symbols known so far, for the conditions and repeat counts that follow
        if (!f.label.empty()) {
            ex.defined.insert(key_of(ex, f.label));
            if (kind == DK_EQU || kind == DK_SET) {
                ValueOf lookup = values_in(ex.values, ex.ctx.dialect->case_sensitive);
                int64_t v;
                if (evaluate_constant(f.operand, *ex.ctx.dialect, lookup, &v)) ex.values[key_of(ex, f.label)] = v;
                else ex.values.erase(key_of(ex, f.label));
            }
        }
        emit(ex, text, file, number, false, from_macro);
    }
    int last_number = lines.empty() ? 0 : numbers ? numbers->back() : static_cast<int>(lines.size());
    if (collecting) {
        problem_at(ex, file, last_number, collecting == 1 ? "macro without ENDM" : "repeat without its end");
    }
    if (!conds.empty()) problem_at(ex, file, last_number, "conditional without ENDIF");
}

}  // namespace

void expand_source(PortContext& ctx, const std::vector<std::string>& source) {
    Expander ex{ctx, {}, {}, {}, 0, 0, 0, 0, false};
    std::vector<int> numbers;
    std::vector<std::string> lines = split_as_ours(ex, source, &numbers, 0);
    expand_block(ex, lines, &numbers, 0, false);
    if (ctx.lines_split)
        ctx.notes.push_back(std::to_string(ctx.lines_split) + " lines longer than 126 characters read as our assemblers read them: "
                            "127 characters, then the rest as a line of its own");
}
