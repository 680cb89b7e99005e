// SPDX-License-Identifier: MIT
// asl's functions of the source's own: their definitions, and the putting in of their calls.
#include "port68/functions.h"

#include "port68/text.h"

namespace {

constexpr int FUNCTION_DEPTH = 16;  // calls put in inside calls; a function calling itself stops here

// The items of s split at commas outside brackets and quotes.
std::vector<std::string> split_top(std::string_view s) {
    std::vector<std::string> items(1);
    int depth = 0;
    char quote = 0;
    for (char c : s) {
        if (quote) { if (c == quote) quote = 0; items.back() += c; continue; }
        if (c == '"' || c == '\'') quote = c;
        if (c == '(' || c == '[') ++depth;
        if (c == ')' || c == ']') --depth;
        if (c == ',' && depth == 0) { items.emplace_back(); continue; }
        items.back() += c;
    }
    for (std::string& it : items) it = std::string(trim(it));
    return items;
}

// body with each parameter (a whole word) replaced by its argument in brackets.
std::string with_arguments(const SourceFunction& fn, const std::vector<std::string>& args) {
    std::string out;
    const std::string& b = fn.body;
    for (size_t i = 0; i < b.size();) {
        if ((is_letter(b[i]) || b[i] == '_') && (i == 0 || !is_name_char(b[i - 1]))) {
            size_t e = i;
            while (e < b.size() && is_name_char(b[e])) ++e;
            std::string w = upper(b.substr(i, e - i));
            size_t k = 0;
            while (k < fn.params.size() && fn.params[k] != w) ++k;
            if (k < fn.params.size() && k < args.size()) out += "(" + args[k] + ")";
            else out.append(b, i, e - i);
            i = e;
            continue;
        }
        out += b[i++];
    }
    return out;
}

// One pass over line: the calls it holds put in; true when any was.
bool put_in_once(const SourceFunctions& functions, std::string* line) {
    const std::string& t = *line;
    std::string out;
    bool changed = false;
    char quote = 0;
    for (size_t i = 0; i < t.size();) {
        char c = t[i];
        if (quote) { out += c; if (c == quote) quote = 0; ++i; continue; }
        if (c == ';') { out.append(t, i, std::string::npos); break; }
        if (c == '"') { quote = c; out += c; ++i; continue; }
        if (c == '\'' && i + 2 < t.size() && t[i + 2] == '\'') { out.append(t, i, 3); i += 3; continue; }
        if ((is_letter(c) || c == '_') && (i == 0 || !is_name_char(t[i - 1]))) {
            size_t e = i;
            while (e < t.size() && is_name_char(t[e])) ++e;
            auto fn = functions.find(upper(t.substr(i, e - i)));
            if (fn != functions.end() && e < t.size() && t[e] == '(') {
                // the arguments up to the bracket that closes the call
                int depth = 0;
                size_t close = e;
                for (; close < t.size(); ++close) {
                    if (t[close] == '(') ++depth;
                    if (t[close] == ')' && --depth == 0) break;
                }
                if (close < t.size()) {
                    std::vector<std::string> args = split_top(std::string_view(t).substr(e + 1, close - e - 1));
                    out += "(" + with_arguments(fn->second, args) + ")";
                    changed = true;
                    i = close + 1;
                    continue;
                }
            }
            out.append(t, i, e - i);
            i = e;
            continue;
        }
        out += c;
        ++i;
    }
    if (changed) *line = out;
    return changed;
}

}  // namespace

bool function_define(SourceFunctions& functions, const std::string& name, const std::string& operand) {
    std::vector<std::string> items = split_top(operand);
    if (name.empty() || items.empty() || items.back().empty()) return false;
    SourceFunction fn;
    fn.body = items.back();
    for (size_t k = 0; k + 1 < items.size(); ++k) fn.params.push_back(upper(items[k]));
    functions[upper(name)] = fn;
    return true;
}

bool function_put_in(const SourceFunctions& functions, std::string* line) {
    if (functions.empty()) return false;
    bool any = false;
    for (int depth = 0; depth < FUNCTION_DEPTH && put_in_once(functions, line); ++depth) any = true;
    return any;
}
