// SPDX-License-Identifier: MIT
// What the line steps learn about the source as a whole, and the steps of assignments (ORG,
// EQU, SET), shared between the line recipe and the assignment rules.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "port68/convert.h"
#include "port68/directives.h"
#include "port68/text.h"

// What the steps learn about the source as a whole.
struct LineState {
    std::map<int, std::string> merged_label;   // line index -> label taken from the line before
    std::map<std::string, int> equ_count;  // name key -> how many EQU and SET lines give it a value
    std::map<std::string, bool> equ_same;      // name key -> every EQU gives the same known constant
    std::map<std::string, int> equ_seen;       // name key -> EQUs converted so far
    std::unordered_map<std::string, int> label_line;  // upper-case label -> first line index defining it
    std::map<int, std::vector<std::string>> moved;    // line index -> EQU lines written after it
};

// A name as the dialect compares names.
inline std::string name_key(const PortContext& ctx, const std::string& n) {
    return ctx.dialect->case_sensitive ? n : upper(n);
}

// The scan of the names in an expression of ours.
template <typename Visit>
void for_each_name(const std::string& value, Visit visit) {
    for (size_t k = 0; k < value.size(); ++k) {
        if (value[k] == '\'') { ++k; continue; }
        if (value[k] == '$' || value[k] == '%') {
            while (k + 1 < value.size() && is_hex_digit(value[k + 1])) ++k;
            continue;
        }
        if (is_letter(value[k]) || value[k] == '_' || value[k] == '.') {
            size_t s = k;
            while (k < value.size() && (is_letter(value[k]) || is_digit(value[k]) || value[k] == '_' || value[k] == '.' || value[k] == '$')) ++k;
            visit(upper(value.substr(s, k - s)));
            --k;
        }
    }
}

// The operands of every EQU of each name, to tell a repeated equal value from a redefinition,
// and the constant value of each name given one; the first line of each label.
void collect_equs(PortContext& ctx, LineState& st);

// ORG, EQU and SET in any spelling; a name given different values takes SET each time, the
// same EQU given again is dropped.
void convert_assignment(PortContext& ctx, LineState& st, LineWork& w, const DirectiveRow* row,
                        const std::string& gap1);
