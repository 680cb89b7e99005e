// SPDX-License-Identifier: MIT
// Macro arguments: splitting a call's operand into arguments, and putting them into a body
// line in the forms of each dialect.
#include "port68/macro_args.h"

#include "port68/port68.h"
#include "port68/text.h"

namespace {

// Whether the '<' at s[at] quotes an argument: a '>' follows that ends it (at a comma or the end).
bool closes_quote(std::string_view s, size_t at) {
    for (size_t g = s.find('>', at); g != std::string_view::npos; g = s.find('>', g + 1)) {
        size_t n = g + 1;
        while (n < s.size() && is_blank(s[n])) ++n;
        if (n == s.size() || s[n] == ',') return true;
    }
    return false;
}

}  // namespace

void split_args(std::string_view s, std::vector<std::string>* out, const Dialect& dialect) {
    const bool closing_quote = dialect.closing_quote, open_pairs = dialect.open_pairs;
    if (dialect.comma_args) {
        // nothing quotes or groups a comma: each one ends an argument, blanks around it dropped
        size_t start = 0;
        for (size_t comma; (comma = s.find(',', start)) != std::string_view::npos; start = comma + 1)
            out->push_back(std::string(trim(s.substr(start, comma - start))));
        if (start < s.size() || !out->empty()) out->push_back(std::string(trim(s.substr(start))));
        return;
    }
    std::string cur;
    int depth = 0;
    char quote = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (quote) { cur += c; if (c == quote) quote = 0; continue; }
        if (open_pairs && (c == '"' || c == '\'')) {
            // 'c and "AB have no closing quote, and their quote opens no string: the
            // arguments of "AB,1 are "AB and 1 (and those of ',1 are ' and 1); the character
            // after the quote is no bracket: '[ is one character
            cur += c;
            if (i + 1 < s.size() && s[i + 1] != ',') cur += s[++i];
            continue;
        }
        if (c == '"') { quote = c; cur += c; continue; }
        if (c == '\'' && closing_quote && i + 2 < s.size() && s[i + 2] == '\'') {
            cur += s.substr(i, 3);
            i += 2;
            continue;
        }
        // <text> quotes a whole argument; elsewhere '<' and '>' are operators
        bool opens = c == '(' || c == '[' || (c == '<' && !open_pairs && trim(cur).empty() && closes_quote(s, i));
        if (opens) ++depth;
        if ((c == ')' || c == ']' || c == '>') && depth > 0) --depth;
        if (c == ',' && depth == 0) { out->push_back(std::string(trim(cur))); cur.clear(); continue; }
        cur += c;
    }
    if (!cur.empty() || !out->empty()) out->push_back(std::string(trim(cur)));
}

// An argument without the brackets some assemblers put around it.
std::string strip_arg(std::string a) {
    if (a.size() >= 2 && a.front() == '<' && a.back() == '>') return a.substr(1, a.size() - 2);
    return a;
}

// A body line with the call's arguments put in: \1..\9, {1}..{9}, &1..&9, \0 and \# (the
// count; \0 the call's qualifier where zero_is_qualifier), \@ and named parameters (as words,
// or after '\' or '&'); with braced_only, {1}..{9} alone.
std::string substitute(const std::string& text, const std::vector<std::string>& params,
                       const std::vector<std::string>& args, int unique, bool braced_only,
                       bool zero_is_qualifier, bool keep_brackets) {
    std::string out;
    auto arg = [&](size_t i) {
        if (i < 1 || i > args.size()) return std::string();
        return keep_brackets ? args[i - 1] : strip_arg(args[i - 1]);
    };
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        char n = i + 1 < text.size() ? text[i + 1] : '\0';
        if (braced_only && c != '{') { out += c; ++i; continue; }
        if (c == '\\' && n == '@') { out += std::to_string(unique); i += 2; continue; }
        if (c == '\\' && n == '#') { out += std::to_string(args.size()); i += 2; continue; }
        if (c == '\\' && n == '0') {
            // a call port68 expands has no qualifier (name.b is no call of name)
            if (!zero_is_qualifier) out += std::to_string(args.size());
            i += 2;
            continue;
        }
        if ((c == '\\') && is_digit(n)) { out += arg(n - '0'); i += 2; continue; }
        if (c == '&' && is_digit(n) && (i == 0 || !(is_name_char(text[i - 1]) || text[i - 1] == ')'))) {
            out += arg(n - '0'); i += 2; continue;
        }
        if (c == '{' && is_digit(n) && i + 2 < text.size() && text[i + 2] == '}') { out += arg(n - '0'); i += 3; continue; }
        if (!params.empty() && (is_letter(c) || c == '_' || ((c == '\\' || c == '&') && is_letter(n)))) {
            size_t s = (c == '\\' || c == '&') ? i + 1 : i;
            size_t e = s;
            while (e < text.size() && (is_letter(text[e]) || is_digit(text[e]) || text[e] == '_')) ++e;
            bool word_start = i == 0 || !is_name_char(text[i - 1]);
            std::string w = upper(text.substr(s, e - s));
            size_t k = 0;
            for (; k < params.size(); ++k) if (params[k] == w) break;
            if (word_start && k < params.size()) { out += arg(k + 1); i = e; continue; }
            out.append(text, i, e - i);
            i = e;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

