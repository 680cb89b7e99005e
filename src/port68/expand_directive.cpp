// SPDX-License-Identifier: MIT
// The directives that drive the expansion (macro and repeat bodies opened, includes, #define,
// errors, scopes) and the putting in of one body.
#include "port68/convert.h"
#include "port68/expand.h"
#include "port68/macro_args.h"
#include "port68/text.h"

// One macro call or repeat body, with the arguments put in.
void expand_body(Expander& ex, const Macro& m, const std::vector<std::string>& args, int call_file, int call_line) {
    if (ex.depth >= MAX_DEPTH) { problem_at(ex, call_file, call_line, "macros or repeats nested too deep"); return; }
    std::vector<std::string> body;
    int unique = ++ex.unique;
    for (size_t k = 0; k < m.body.size(); ++k) {
        body.push_back(substitute(m.body[k], m.params, args, unique, ex.ctx.dialect->braced_args,
                                  ex.ctx.dialect->zero_is_qualifier,
                                  ex.ctx.dialect->open_pairs || ex.ctx.dialect->comma_args));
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
    ex.exited = ex.exit_macro;
    ex.exit_macro = false;
    --ex.depth;
}

bool expand_directive(Expander& ex, Collecting& c, DirKind kind, const Fields& f, const std::string& text,
                      int file, int number, bool from_macro) {
    switch (kind) {
        case DK_MACRO: {
            c.kind = 1;
            c.nesting = 0;
            c.pending = Macro{};
            c.pending.file = file;
            std::vector<std::string> words;
            split_args(f.operand, &words, *ex.ctx.dialect);
            if (!f.label.empty()) c.macro_name = upper(f.label);
            else if (!words.empty()) {
                // "MAC NAME" or "MACRO NAME, PAR": the name first
                std::string first = words[0];
                size_t blank = first.find_first_of(" \t");
                c.macro_name = upper(first.substr(0, blank));
                if (blank != std::string::npos) words[0] = std::string(trim(first.substr(blank)));
                else words.erase(words.begin());
            }
            for (std::string& w : words) {
                std::string_view v = trim(w);
                if (!v.empty() && (v[0] == '&' || v[0] == '\\')) v.remove_prefix(1);
                if (!v.empty()) c.pending.params.push_back(upper(v));
            }
            emit(ex, text, file, number, true, from_macro);
            return true;
        }
        case DK_REPT: {
            ValueOf lookup = values_in(ex.values, ex.ctx.dialect->case_sensitive);
            int64_t v = 0;
            if (!evaluate_constant(f.operand, *ex.ctx.dialect, lookup, &v) || v < 0 || v > 65536) {
                problem_at(ex, file, number, "repeat count " + quoted(f.operand) + " is not a constant known here; the body was assembled once");
                v = 1;
            }
            c.kind = 2;
            c.nesting = 0;
            c.pending = Macro{};
            c.pending.file = file;
            c.repeat_count = static_cast<long>(v);
            c.repeat_line = number;
            emit_machinery(ex, text, f, file, number, from_macro);
            return true;
        }
        case DK_INCLUDE:
            include_file(ex, text, f, file, number, from_macro);
            return true;
        case DK_INCDIR: {
            std::string name(trim(f.operand));
            if (name.size() >= 2 && name[0] == '"') name = name.substr(1, name.size() - 2);
            ex.ctx.include_dirs.push_back(name);
            emit(ex, text, file, number, true, from_macro);
            return true;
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
                return true;
            }
            ex.defined.insert(key_of(ex, name));
            if (value.empty()) {
                emit(ex, text, file, number, true, from_macro);
                return true;
            }
            size_t w = 0;
            while (w < value.size() && !is_blank(value[w])) ++w;
            if (is_known_word(ex.ctx, value.substr(0, w))) {
                // a directive or mnemonic: text put in wherever the name stands, no EQU
                ex.text_defines[key_of(ex, name)] = value;
                note_rule(ex.ctx, RULE_TEXT_DEFINE);
                emit(ex, text, file, number, true, from_macro);
                return true;
            }
            int64_t v;
            if (evaluate_constant(value, *ex.ctx.dialect, values_in(ex.values, ex.ctx.dialect->case_sensitive), &v))
                ex.values[key_of(ex, name)] = dialect_name_value(*ex.ctx.dialect, v);
            emit(ex, text, file, number, true, from_macro);
            emit(ex, name + "\tEQU\t" + value, file, number, false, from_macro);
            return true;
        }
        case DK_FUNCTION:
            // asl: "name FUNCTION a,b,expr"; its calls are put in as the expression
            emit(ex, text, file, number, true, from_macro);
            if (!function_define(ex.functions, f.label, f.operand))
                problem_at(ex, file, number, "FUNCTION without a name or an expression");
            return true;
        case DK_ERR:
            emit(ex, text, file, number, true, from_macro);
            problem_at(ex, file, number, "the source raises an error here: " + quoted(text));
            return true;
        case DK_EXITM:
            emit(ex, text, file, number, true, from_macro);
            if (from_macro) ex.exit_macro = true;
            return true;
        case DK_SCOPE:
            ex.scope = ++ex.scopes;
            return false;
        case DK_ENDM: case DK_ENDR: case DK_ELSE: case DK_SUBCOND: case DK_ENDIF:
            emit(ex, text, file, number, true, from_macro);
            problem_at(ex, file, number, quoted(f.mnemonic) + " without its opening directive");
            return true;
        default:
            return false;
    }
    return false;
}
