// SPDX-License-Identifier: MIT
// The checker: rules over an analysis that find what assembles, but probably not as meant.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/analysis.h"

namespace asm68 {

enum class Severity { Error, Warning, Note };

// One thing found. Columns count from 1 in the editor line; end_column is one past the last.
struct Finding {
    uint32_t    line = 0;        // editor line, from 1
    int         column = 1;
    int         end_column = 1;
    Severity    severity = Severity::Warning;
    const char* rule = "";       // the rule's name, or "assembler" for the engine's diagnostics
    std::string text;
};

using Findings = std::vector<Finding>;

// A rule of the checker: a name and the function that adds its findings.
struct Rule {
    const char* name;  // short identifier, as the tests and the manual name it
    void (*run)(const Analysis& analysis, Findings& out);
};

// Every rule, in the order they run; ends with {nullptr, nullptr}.
extern const Rule CHECK_RULES[];

// The engine's diagnostics (errors) and every rule's findings, sorted by line and column.
Findings check_analysis(const Analysis& analysis);

// The findings of one rule alone, for the tests; an unknown name finds nothing.
Findings run_rule(const char* name, const Analysis& analysis);

// printf into a std::string.
std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Adds a finding for line at the editor columns [start, end) counted from 0.
void add_finding(Findings& out, const LineFact& line, int start, int end, Severity severity,
                 const char* rule, std::string text);

}  // namespace asm68
