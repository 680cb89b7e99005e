// SPDX-License-Identifier: MIT
// Expansion of includes, macros, repeats and conditionals, so that every later rule sees the
// text as the source's own assembler would have assembled it. The lines that drive the
// expansion stay in the output as comments.
#include "port68/expand.h"
#include "port68/macro_args.h"
#include "port68/text.h"

// Whether the condition of an IF, IFDEF, IFNDEF, IFC or IFNC line (kind, fields f) holds; a
// condition that is no constant known here is reported, and its first branch taken.
static bool condition_value(Expander& ex, DirKind kind, const Fields& f, int file, int number) {
    bool value = false;
    if (kind == DK_IF && ex.bit_ref_line) {
        // crasm, as it behaves: in a source that gives a name a bit reference (F EQU PORT{3}),
        // its IF does not follow the condition's value alone
        problem_at(ex, file, number, "with the bit reference defined in line " + std::to_string(ex.bit_ref_line) +
                                     " crasm may take this IF otherwise than its condition's value; the branch "
                                     "of the value was kept");
    }
    if (kind == DK_IF) {
        int64_t v = 0;
        ValueOf lookup = values_in(ex.values, ex.ctx.dialect->case_sensitive);
        if (evaluate_constant(f.operand, *ex.ctx.dialect, lookup, &v)) {
            const DirectiveRow* row = directive_of(*ex.ctx.dialect, f.label.size() > 1 && f.label[0] == '#' ? f.label : f.mnemonic);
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
        split_args(f.operand, &parts, *ex.ctx.dialect);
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

namespace {

// The first comma of s outside brackets and character constants ('c, "AB of the ASxxxx family).
size_t top_comma(std::string_view s) {
    int depth = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\'') { ++i; continue; }
        if (c == '"') { i += 2; continue; }
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (c == ',' && depth == 0) return i;
    }
    return std::string_view::npos;
}

// The comparison word of the ASxxxx family (eq ne gt ge lt le) as a test of DirectiveRow; 0
// when w is none.
char test_of(std::string_view w) {
    static const struct { const char* word; char test; } WORDS[] = {
        {"EQ", '='}, {"NE", 'n'}, {"GT", '>'}, {"GE", 'g'}, {"LT", '<'}, {"LE", 'l'},
    };
    for (const auto& t : WORDS) if (iequals(w, t.word)) return t.test;
    return 0;
}

// The ASxxxx family's .iif[cnd] [cnd,]expr, statement: the statement assembled when the
// condition holds.
void immediate_if(Expander& ex, const DirectiveRow* row, const Fields& f, int file, int number, bool from_macro) {
    std::string_view op = f.operand;
    size_t comma = top_comma(op);
    if (comma == std::string_view::npos) { problem_at(ex, file, number, ".iif without its statement"); return; }
    std::string_view expr = trim(op.substr(0, comma)), statement = trim(op.substr(comma + 1));
    char test = row ? row->test : 0;
    if (!test) {
        size_t blank = expr.find_first_of(" \t");
        if (char t = test_of(expr)) {  // .iif cnd,expr, statement
            test = t;
            size_t second = top_comma(statement);
            if (second == std::string_view::npos) { problem_at(ex, file, number, ".iif without its statement"); return; }
            expr = trim(statement.substr(0, second));
            statement = trim(statement.substr(second + 1));
        } else if (blank != std::string_view::npos && test_of(expr.substr(0, blank))) {  // .iif cnd expr, statement
            test = test_of(expr.substr(0, blank));
            expr = trim(expr.substr(blank));
        }
    }
    int64_t v = 0;
    if (!evaluate_constant(expr, *ex.ctx.dialect, values_in(ex.values, ex.ctx.dialect->case_sensitive), &v)) {
        problem_at(ex, file, number, "condition " + quoted(expr) + " is not a constant known here; the statement was left out");
        return;
    }
    bool holds = test == '=' ? v == 0 : test == '>' ? v > 0 : test == 'g' ? v >= 0 : test == '<' ? v < 0
               : test == 'l' ? v <= 0 : v != 0;
    if (!holds) return;
    std::vector<int> here{number};
    expand_block(ex, {"\t" + std::string(statement)}, &here, file, from_macro);
}

}  // namespace

void expand_block(Expander& ex, const std::vector<std::string>& lines, const std::vector<int>* numbers,
                  int file, bool from_macro) {
    std::vector<Cond> conds;
    Collecting c;  // a macro or repeat body being collected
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
        if (!c.kind && !prepare_line(ex, lines[i], &line, file, number, from_macro)) continue;
        const std::string& text = line;
        Fields f;
        DirKind kind = line_kind(ex, text, &f);
        if (c.kind) {
            if (kind == DK_MACRO || kind == DK_REPT) ++c.nesting;
            bool closes = (c.kind == 1 && kind == DK_ENDM) ||
                          (c.kind == 2 && (kind == DK_ENDR || kind == DK_ENDM));
            if (closes && c.nesting-- == 0) {
                emit(ex, text, file, number, true, from_macro);
                if (c.kind == 1) {
                    ex.macros[c.macro_name] = c.pending;
                    ex.ctx.macro_names.insert(c.macro_name);
                    note_rule(ex.ctx, RULE_MACRO);
                } else {
                    note_rule(ex.ctx, RULE_REPEAT);
                    // an EXITM in the body ends the whole repeat, not only that round of it
                    for (long r = 0; r < c.repeat_count && !ex.stopped; ++r) {
                        expand_body(ex, c.pending, {}, file, c.repeat_line);
                        if (ex.exited) break;
                    }
                }
                c.kind = 0;
                continue;
            }
            c.pending.body.push_back(text);
            c.pending.lines.push_back(number);
            emit(ex, text, file, number, true, from_macro);
            continue;
        }
        bool active = conds.empty() || (conds.back().parent_active && conds.back().taking);
        // conditionals are followed in the false branches too, to find their ends
        if (kind == DK_IF || kind == DK_IFDEF || kind == DK_IFNDEF || kind == DK_IFC || kind == DK_IFNC) {
            bool value = active && condition_value(ex, kind, f, file, number);
            conds.push_back({active, value, value, value});
            if (active) {
                emit_machinery(ex, text, f, file, number, from_macro);
                note_rule(ex.ctx, RULE_CONDITIONAL);
            } else {
                emit(ex, text, file, number, true, from_macro);
            }
            continue;
        }
        if (kind == DK_ELSE && !conds.empty()) {
            Cond& cond = conds.back();
            cond.taking = !cond.done;
            cond.done = true;
            if (cond.parent_active) emit_machinery(ex, text, f, file, number, from_macro);
            else emit(ex, text, file, number, true, from_macro);
            continue;
        }
        if (kind == DK_SUBCOND && !conds.empty()) {
            // ASxxxx's .ift, .iff and .iftf: the lines after them while the condition holds,
            // while it does not, and in either case
            Cond& cond = conds.back();
            const DirectiveRow* row = directive_of(*ex.ctx.dialect, f.mnemonic);
            char which = row ? row->test : 'a';
            cond.taking = which == 't' ? cond.value : which == 'f' ? !cond.value : true;
            if (cond.parent_active) emit_machinery(ex, text, f, file, number, from_macro);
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
        if (kind == DK_IIF) {
            emit_machinery(ex, text, f, file, number, from_macro);
            note_rule(ex.ctx, RULE_CONDITIONAL);
            immediate_if(ex, directive_of(*ex.ctx.dialect, f.mnemonic), f, file, number, from_macro);
            continue;
        }
        if (expand_directive(ex, c, kind, f, text, file, number, from_macro)) continue;
        // a macro call
        auto mac = ex.macros.find(upper(f.mnemonic));
        if (kind == DK_NONE && mac != ex.macros.end() && !f.mnemonic.empty()) {
            std::vector<std::string> args;
            split_args(f.operand, &args, *ex.ctx.dialect);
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
                if (ex.ctx.dialect->bit_refs && f.operand.find('{') != std::string::npos) ex.bit_ref_line = number;
                ValueOf lookup = values_in(ex.values, ex.ctx.dialect->case_sensitive);
                int64_t v;
                if (evaluate_constant(f.operand, *ex.ctx.dialect, lookup, &v)) ex.values[key_of(ex, f.label)] = dialect_name_value(*ex.ctx.dialect, v);
                else ex.values.erase(key_of(ex, f.label));
            }
        }
        emit(ex, text, file, number, false, from_macro);
    }
    int last_number = lines.empty() ? 0 : numbers ? numbers->back() : static_cast<int>(lines.size());
    if (c.kind) {
        problem_at(ex, file, last_number, c.kind == 1 ? "macro without ENDM" : "repeat without its end");
    }
    if (!conds.empty()) problem_at(ex, file, last_number, "conditional without ENDIF");
}
