// SPDX-License-Identifier: MIT
// Names: which labels must be renamed for our assembler (too long, differing only in case,
// local labels, characters it does not read), and the mapping of every use to the new name.
#include <algorithm>
#include <unordered_set>

#include "port68/directives.h"
#include "port68/fields.h"
#include "port68/port68.h"
#include "port68/text.h"

namespace {

constexpr size_t SIGNIFICANT = 16;   // characters of a name that an expression of ours reads
constexpr size_t LABEL_KEPT = 32;    // characters of a label that ours keeps

std::string key_of(const PortContext& ctx, const std::string& name) {
    return ctx.dialect->case_sensitive ? name : upper(name);
}

bool is_numeric(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s) if (!is_digit(c)) return false;
    return true;
}

// A "12$" label of dasm and asxxxx; in vasm and asl any name that ends in '$' ("loop$").
bool is_dollar_local(const PortContext& ctx, std::string_view s) {
    if (s.size() < 2 || s.back() != '$') return false;
    if (ctx.dialect->local_scope == SCOPE_LABEL) return s[0] != '$' && s.find('$') == s.size() - 1;
    return ctx.dialect->local_scope == SCOPE_SUBROUTINE && is_numeric(s.substr(0, s.size() - 1));
}

// A '.name' label: local in the dialects with local scopes, and in a macro call in every one.
bool is_dot_local(const PortContext& ctx, std::string_view s, const PortLine& line) {
    return s.size() >= 2 && s[0] == '.' &&
           (ctx.dialect->local_scope != SCOPE_NONE || ctx.dialect->undecided || line.from_macro);
}

// The scope number a local label of line index lives in: "12$" labels (and, where locals end
// at the next other label, '.name' outside macro calls) end at a label that is no local one.
int local_scope_of(const PortContext& ctx, std::string_view name, size_t index) {
    const PortLine& l = ctx.lines[index];
    bool by_label = is_dollar_local(ctx, name) ||
                    (ctx.dialect->local_scope == SCOPE_LABEL && !l.from_macro);
    return by_label ? -1 - ctx.names.dollar_scope[index] : l.scope;
}

// Calls visit with every word of the text that could be a name, in upper case.
template <typename Visit>
void for_each_word(const PortContext& ctx, Visit visit) {
    for (const PortLine& l : ctx.lines) {
        const std::string& t = l.text;
        for (size_t i = 0; i < t.size();) {
            if (is_letter(t[i]) || t[i] == '_' || t[i] == '.') {
                size_t s = i;
                while (i < t.size() && (is_name_char(t[i]))) ++i;
                visit(t, s, i - s);
            } else {
                ++i;
            }
        }
    }
}

// Counts the uses of the words longer than a reference reads: such a name is renamed when used.
void count_long_words(PortContext& ctx) {
    for_each_word(ctx, [&](const std::string& t, size_t s, size_t n) {
        if (n > SIGNIFICANT) ++ctx.names.token_count[upper(t.substr(s, n))];
    });
}

// Every word of the text, so that new names never meet an existing one; gathered when the
// first new name is needed, as most sources need none.
const std::unordered_set<std::string>& all_words(PortContext& ctx) {
    if (!ctx.names.words_gathered) {
        for_each_word(ctx, [&](const std::string& t, size_t s, size_t n) { ctx.names.words.insert(upper(t.substr(s, n))); });
        ctx.names.words_gathered = true;
    }
    return ctx.names.words;
}

void add_rename(PortContext& ctx, const std::string& from, const std::string& to, const std::string& why) {
    ctx.report.renames.push_back({from, to, why});
    note_rule(ctx, RULE_RENAME);
}

}  // namespace

std::string fresh_name(PortContext& ctx, const std::string& wanted) {
    std::string base;
    for (char c : wanted) {
        if (is_letter(c) || is_digit(c) || c == '_') base += c;
        else if (c != '.' || !base.empty()) base += '_';
    }
    if (base.empty() || !(is_letter(base[0]) || base[0] == '_')) base = "L" + base;
    if (base.size() > SIGNIFICANT) base.resize(SIGNIFICANT);
    std::string name = base;
    const std::unordered_set<std::string>& words = all_words(ctx);
    for (int n = 2; ctx.names.taken_upper.count(upper(name)) || words.count(upper(name)); ++n) {
        std::string suffix = "_" + std::to_string(n);
        name = base.substr(0, std::min(base.size(), SIGNIFICANT - suffix.size())) + suffix;
    }
    ctx.names.taken_upper.insert(upper(name));
    return name;
}

void plan_names(PortContext& ctx) {
    count_long_words(ctx);
    // definitions in order
    struct Def { std::string name; size_t index; };
    std::vector<Def> defs;
    int dollar = 0;
    ctx.names.dollar_scope.assign(ctx.lines.size(), 0);
    for (size_t i = 0; i < ctx.lines.size(); ++i) {
        const PortLine& l = ctx.lines[i];
        if (l.comment_only || l.text.empty() || l.text[0] == '*' || l.text[0] == ';') { ctx.names.dollar_scope[i] = dollar; continue; }
        Fields f = split_head(ctx, l.text);
        if (!f.label.empty() && f.label[0] != '#' && !(f.label == "." && ctx.dialect->dot_pc)) {
            const DirectiveRow* row = directive_of(*ctx.dialect, f.mnemonic);
            bool assignment = row != nullptr && (row->kind == DK_EQU || row->kind == DK_SET);
            if (!is_dollar_local(ctx, f.label) && !is_dot_local(ctx, f.label, l) && !is_numeric(f.label) &&
                !(assignment && ctx.dialect->assign_keeps_locals)) {
                ++dollar;
                ctx.names.label_scope.emplace(key_of(ctx, f.label), dollar);
            }
            defs.push_back({f.label, i});
        }
        ctx.names.dollar_scope[i] = dollar;
    }
    // the first spelling of each name defined, in the order of definition
    std::vector<std::pair<std::string, std::string>> spellings;   // (upper case, spelling)
    std::unordered_map<std::string, size_t> first_spelling;       // upper case -> index
    for (const Def& d : defs) {
        const PortLine& l = ctx.lines[d.index];
        if (is_numeric(d.name)) {
            std::string n = fresh_name(ctx, "L" + d.name + "_" + std::to_string(ctx.names.numeric_defs[d.name].size() + 1));
            ctx.names.numeric_defs[d.name].push_back(static_cast<int>(d.index));
            ctx.names.numeric_names[static_cast<int>(d.index)] = n;
            note_rule(ctx, RULE_LOCAL_LABEL);
            continue;
        }
        if (is_dot_local(ctx, d.name, l) || is_dollar_local(ctx, d.name)) {
            int scope = local_scope_of(ctx, d.name, d.index);
            auto k = std::make_pair(scope, key_of(ctx, d.name));
            if (!ctx.names.local_names.count(k)) {
                std::string stem = d.name[0] == '.' ? d.name.substr(1) : "L" + d.name.substr(0, d.name.size() - 1);
                ctx.names.local_names[k] = fresh_name(ctx, stem);
                note_rule(ctx, RULE_LOCAL_LABEL);
            }
            continue;
        }
        std::string up = upper(d.name);
        auto it = first_spelling.find(up);
        if (it == first_spelling.end()) {
            first_spelling[up] = spellings.size();
            spellings.emplace_back(up, d.name);
            continue;
        }
        const std::string& first = spellings[it->second].second;
        bool case_matters = ctx.dialect->case_sensitive || ctx.dialect->undecided;
        if (first != d.name && case_matters && !ctx.names.rename_global.count(d.name)) {
            std::string to = fresh_name(ctx, d.name);
            ctx.names.rename_global[d.name] = to;
            add_rename(ctx, d.name, to, "differs from " + first + " only in letter case");
        }
    }
    // names our expressions cannot read whole, or our labels cannot hold
    for (const auto& [up, spelling] : spellings) {
        (void)up;
        std::string name = spelling;
        bool invalid = !is_our_name(name);
        bool too_long = name.size() > SIGNIFICANT &&
                        (name.size() > LABEL_KEPT || ctx.names.token_count[upper(name)] > 1);
        if (too_long && ctx.dialect->undecided && first_spelling.count(upper(name.substr(0, SIGNIFICANT))))
            too_long = false;  // ours reads it as that shorter name: keep the meaning it has
        if (!invalid && !too_long) continue;
        std::string to = fresh_name(ctx, name);
        ctx.names.rename_global[key_of(ctx, name)] = to;
        add_rename(ctx, name, to, invalid ? "not a name our assembler reads" : "longer than 16 characters");
    }
}

std::string resolve_name(PortContext& ctx, const std::string& name) {
    int cur = ctx.conv.current;
    std::string up = upper(name);
    // numeric local labels: "1" defines, "1B" and "1F" refer back and forth
    if (is_numeric(name)) {
        auto it = ctx.names.numeric_names.find(cur);
        return it != ctx.names.numeric_names.end() ? it->second : std::string();
    }
    if (up.size() >= 2 && (up.back() == 'B' || up.back() == 'F') && is_numeric(up.substr(0, up.size() - 1))) {
        auto d = ctx.names.numeric_defs.find(up.substr(0, up.size() - 1));
        if (d == ctx.names.numeric_defs.end()) return std::string();
        const std::vector<int>& v = d->second;
        if (up.back() == 'B') {
            auto it = std::upper_bound(v.begin(), v.end(), cur);
            if (it == v.begin()) return std::string();
            return ctx.names.numeric_names[*(it - 1)];
        }
        auto it = std::upper_bound(v.begin(), v.end(), cur);
        if (it == v.end()) return std::string();
        return ctx.names.numeric_names[*it];
    }
    if (is_dot_local(ctx, name, ctx.lines[cur]) || is_dollar_local(ctx, name)) {
        int scope = local_scope_of(ctx, name, cur);
        auto it = ctx.names.local_names.find({scope, key_of(ctx, name)});
        if (it != ctx.names.local_names.end()) return it->second;
        if (is_our_name(name.substr(1)) || name[0] != '.') return std::string();
    }
    size_t dot = name.find('.');
    if (ctx.dialect->local_scope == SCOPE_LABEL && dot != std::string::npos && dot > 0) {
        // asl's composed name "proc.loop": the local .loop after the label proc
        auto g = ctx.names.label_scope.find(key_of(ctx, name.substr(0, dot)));
        if (g != ctx.names.label_scope.end()) {
            auto l = ctx.names.local_names.find({-1 - g->second, key_of(ctx, name.substr(dot))});
            if (l != ctx.names.local_names.end()) return l->second;
        }
    }
    auto it = ctx.names.rename_global.find(key_of(ctx, name));
    if (it != ctx.names.rename_global.end()) return it->second;
    if (name[0] == '.' && is_our_name(name.substr(1))) return name;  // ours reads a leading '.' in expressions
    if (!is_our_name(name)) return std::string();
    return name;
}
