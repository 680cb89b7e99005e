// SPDX-License-Identifier: MIT
// The checker's driver: the engine's diagnostics, then each rule of the table.
#include "check/checker.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "check/rules.h"

namespace asm68 {

const Rule CHECK_RULES[] = {
    {"precedence", rule_precedence},
    {"blank-in-operand", rule_blank_in_operand},
    {"fcc-unclosed", rule_fcc_unclosed},
    {"value-wrap", rule_value_wrap},
    {"location-wrap", rule_location_wrap},
    {"org-overlap", rule_org_overlap},
    {"long-line", rule_long_line},
    {"long-name", rule_long_name},
    {"after-end", rule_after_end},
    {"alias", rule_alias},
    {"forward-direct", rule_forward_direct},
    {"phase", rule_phase},
    {nullptr, nullptr},
};

std::string format_text(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

void add_finding(Findings& out, const LineFact& line, int start, int end, Severity severity,
                 const char* rule, std::string text) {
    Finding f;
    f.line = line.editor_line;
    f.column = start + 1;
    f.end_column = std::max(end, start + 1) + 1;
    f.severity = severity;
    f.rule = rule;
    f.text = std::move(text);
    out.push_back(std::move(f));
}

namespace {

void add_diagnostics(const Analysis& analysis, Findings& out) {
    for (const LineFact& line : analysis.lines) {
        for (const std::string& text : analysis.diagnostics(line)) {
            add_finding(out, line, line.offset, line.offset + static_cast<int>(line.text.size),
                        Severity::Error, "assembler", text);
        }
    }
    if (analysis.failed) {
        Finding f;
        f.line = analysis.failure_line == 0 ? 1 : analysis.failure_line;
        f.severity = Severity::Error;
        f.rule = "assembler";
        f.text = analysis.failure + " (the analysis stopped here)";
        out.push_back(std::move(f));
    }
}

}  // namespace

Findings check_analysis(const Analysis& analysis) {
    Findings out;
    add_diagnostics(analysis, out);
    if (!analysis.failed) {
        for (const Rule* rule = CHECK_RULES; rule->name != nullptr; ++rule) rule->run(analysis, out);
    }
    std::stable_sort(out.begin(), out.end(), [](const Finding& a, const Finding& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return out;
}

Findings run_rule(const char* name, const Analysis& analysis) {
    Findings out;
    for (const Rule* rule = CHECK_RULES; rule->name != nullptr; ++rule) {
        if (strcmp(rule->name, name) == 0) rule->run(analysis, out);
    }
    return out;
}

}  // namespace asm68
