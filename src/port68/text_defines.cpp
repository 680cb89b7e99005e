// SPDX-License-Identifier: MIT
// Names put in as text while expanding: tasm's #define of a directive or mnemonic and a09's
// NAME TEXT value (&NAME), and a09's tabs in strings.
#include "port68/text_defines.h"

#include "port68/fields.h"
#include "port68/text.h"

// The line with every word that a #define names as text replaced by that text (outside
// strings and the comment); true when anything was replaced.
bool put_in_defines(const PortContext& ctx, const TextDefines& defines, std::string* line) {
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
            if (it != defines.end() && (i == 0 || !is_name_char(t[i - 1]))) { out += it->second; changed = true; }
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

// a09: "NAME TEXT value" makes no bytes and defines &NAME, text put in wherever it stands
// (also in IFC and IFNC); true for such a line.
bool define_text_name(PortContext& ctx, TextDefines& defines, const std::string& line) {
    Fields f = split_head(ctx, line);
    if (f.label.empty() || !iequals(f.mnemonic, "TEXT")) return false;
    split_operand(ctx, line, OPERAND_BLANK, &f);
    std::string value = f.operand;
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        value = value.substr(1, value.size() - 2);
    std::string name = "&" + f.label;
    defines[ctx.dialect->case_sensitive ? name : upper(name)] = value;
    note_rule(ctx, RULE_TEXT_DEFINE);
    return true;
}
