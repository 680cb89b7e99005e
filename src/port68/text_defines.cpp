// SPDX-License-Identifier: MIT
// Names put in as text while expanding: tasm's #define of a directive or mnemonic and a09's
// NAME TEXT value (&NAME), and a09's tabs in strings.
#include "port68/text_defines.h"

#include "port68/fields.h"
#include "port68/text.h"

// The line with every word that a #define names as text replaced by that text (outside
// strings and the comment); true when anything was replaced.
bool put_in_defines(const PortContext& ctx, const TextDefines& defines, std::string* line,
                    std::set<std::string>* used) {
    std::string out;
    bool changed = false;
    const std::string& t = *line;
    for (size_t i = 0; i < t.size();) {
        char c = t[i];
        if (c == ';') { out.append(t, i, std::string::npos); break; }
        if ((c == '"' || c == '\'') && !ctx.dialect->text_names) {
            size_t close = t.find(c, i + 1);
            size_t end = close == std::string::npos ? t.size() : close + 1;
            out.append(t, i, end - i);
            i = end;
            continue;
        }
        if (is_letter(c) || c == '_' || (c == '&' && i + 1 < t.size() && is_letter(t[i + 1]))) {
            size_t e = i + 1;
            while (e < t.size() && (is_letter(t[e]) || is_digit(t[e]) || t[e] == '_')) ++e;
            std::string w = t.substr(i, e - i);
            auto it = defines.find(ctx.dialect->case_sensitive ? w : upper(w));
            if (it != defines.end() && (i == 0 || !is_name_char(t[i - 1]))) {
                out += it->second;
                changed = true;
                if (used) used->insert(it->first);
            }
            else out += w;
            i = e;
            continue;
        }
        out += c;
        ++i;
    }
    if (changed) *line = out;
    return changed;
}

// a09: a tab in a string stands for blanks up to the line's next 8-column stop.
void tabs_in_strings(std::string* line) {
    if (line->find('\t') == std::string::npos) return;
    std::string out;
    char quote = 0;
    for (char c : *line) {
        if (quote && c == '\t') {
            do out += ' '; while (out.size() % 8 != 0);
            continue;
        }
        if (!quote && (c == '"' || c == '\'')) quote = c;
        else if (quote && c == quote) quote = 0;
        out += c;
    }
    *line = out;
}

const char* const A09_VERSION = "$012D";

namespace {

// The sets of a09's options: one of each set is in force, the first marked one by default.
// Names joined by '|' are one choice written two or three ways.
struct OptionSet {
    const char* choices[6];
    int         initial;
};

const OptionSet A09_OPTIONS[] = {
    { { "SYM", "NOS" }, 0 },  { { "MUL", "NMU" }, 0 },  { { "LP1", "NO1" }, 1 },
    { { "DAT", "NOD" }, 0 },  { { "NUM", "NON" }, 1 },  { { "INV", "NOI" }, 1 },
    { { "TSC", "NOT" }, 1 },  { { "WAR", "NOW" }, 0 },  { { "CLL", "NCL" }, 0 },
    { { "LFN", "NLF" }, 1 },  { { "LLL", "NLL" }, 0 },  { { "GAS", "NOG" }, 1 },
    { { "REL", "NOR" }, 0 },  { { "TXT", "NTX" }, 1 },  { { "LPA", "NLP" }, 1 },
    { { "DLM", "NDL" }, 1 },  { { "RED", "NRD" }, 1 },  { { "FBG", "NFB" }, 0 },
    { { "UEX", "NUE" }, 1 },
    { { "M68|M09", "H63|H09", "M00|M02|M08", "M01|M03", "H01|H03", "H11" }, 0 },
};

// Calls f with each part of list between the separators ("M00|M02|M08", "NOW,M01").
template <typename F>
void each_part(std::string_view list, char separator, F f) {
    while (!list.empty()) {
        size_t at = list.find(separator);
        f(list.substr(0, at));
        list = at == std::string_view::npos ? std::string_view() : list.substr(at + 1);
    }
}

// Puts choice chosen of the set in force: its names 1, those of the other choices 0.
void choose(TextDefines& defines, const OptionSet& set, int chosen) {
    for (int c = 0; c < 6 && set.choices[c]; ++c)
        each_part(set.choices[c], '|', [&](std::string_view name) { defines["&" + std::string(name)] = c == chosen ? "1" : "0"; });
}

// Puts the option called name in force; false when a09 has no such option.
bool choose_option(TextDefines& defines, std::string_view name) {
    for (const OptionSet& s : A09_OPTIONS)
        for (int c = 0; c < 6 && s.choices[c]; ++c) {
            bool found = false;
            each_part(s.choices[c], '|', [&](std::string_view n) { found = found || n == name; });
            if (found) { choose(defines, s, c); return true; }
        }
    return false;
}

}  // namespace

void a09_predefined(TextDefines& defines) {
    defines["&ASM"] = "A09";
    defines["&VERSION"] = A09_VERSION;
    defines["&FILCHR"] = "$00";
    for (const OptionSet& s : A09_OPTIONS) choose(defines, s, s.initial);
}

bool a09_directive(PortContext& ctx, TextDefines& defines, const std::string& line) {
    Fields f = split_head(ctx, line);
    bool text = !f.label.empty() && iequals(f.mnemonic, "TEXT");
    if (!text && !iequals(f.mnemonic, "OPT")) return false;
    split_operand(ctx, line, OPERAND_BLANK, &f);
    if (!text) {
        each_part(f.operand, ',', [&](std::string_view option) { choose_option(defines, upper(trim(option))); });
        return false;
    }
    std::string value = f.operand;
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        value = value.substr(1, value.size() - 2);
    std::string name = "&" + f.label;
    defines[ctx.dialect->case_sensitive ? name : upper(name)] = value;
    note_rule(ctx, RULE_TEXT_DEFINE);
    return true;
}
