// SPDX-License-Identifier: MIT
// The checker: rules over an analysis that find what assembles, but probably not as meant.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis.h"
#include "cpu/cpu_profile.h"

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
    // The probable fix as an edit of the line, when the rule knows one: the editor columns
    // [fix_column, fix_end_column) (from 1) take fix; fix_column 0 means there is none.
    int         fix_column = 0;
    int         fix_end_column = 0;
    std::string fix;
    std::vector<uint8_t> fix_bytes;  // the line's bytes once fixed, when the rule knows them
};

using Findings = std::vector<Finding>;

struct Flow;
struct CheckInput;

// A rule of the checker: a name and the function that adds its findings, from the analysis
// and the lines sorted by kind (run), or with the program's flow as well (run_flow); the
// checker makes both once for all the rules.
struct Rule {
    const char* name;  // short identifier, as the tests and the manual name it
    void (*run)(const CheckInput& input, Findings& out);
    void (*run_flow)(const CheckInput& input, const Flow& flow, Findings& out);
};

// Every rule, in the order they run; ends with {nullptr, nullptr}.
extern const Rule CHECK_RULES[];

// What a run of the checker leaves out: rules switched off by name (-W no-NAME). On a long
// source the rules on the flow run on a thread of their own beside the others, with the same
// findings in the same order; flow_beside false keeps them on the caller's.
struct CheckOptions {
    std::vector<std::string> disabled;  // rule names; "all" switches every rule off
    bool flow_beside = true;
};

// The engine's diagnostics (errors) and every rule's findings, sorted by line and column,
// without those that the options or the source's own comments silence (see silence.cpp).
Findings check_analysis(const Analysis& analysis);
Findings check_analysis(const Analysis& analysis, const CheckOptions& options);

// source with the fixes of the findings written in, each one alone and kept only when the
// source then assembles as the fix says: the finding is gone from its line, the line's bytes
// are those the fix names (when it names them) and no diagnostic of the engine was added.
// applied takes the number kept.
std::string fix_source(const std::string& source, const CpuProfile& cpu, const CheckOptions& options,
                       int* applied);

// Whether name is the name of a rule of CHECK_RULES.
bool rule_known(const char* name);

// Drops the findings that a comment of the source silences: check:no-NAME in a line's
// comment field (that line), on a '*' line (the next line that is not a comment line), and
// check-file:no-NAME on a '*' line (the whole file). NAME may be a list: no-NAME,NAME.
void drop_silenced(const Analysis& analysis, Findings& findings);

// The processor a source names on its first line, as the language server reads it: a '*'
// line with the word halde or cpu=6800 (MC6800), vorik or cpu=6801 (MC6801); else fallback.
const CpuProfile* first_line_cpu(std::string_view source, const CpuProfile* fallback);

// The findings of one rule alone, for the tests; an unknown name finds nothing.
Findings run_rule(const char* name, const Analysis& analysis);

// printf into a std::string.
std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Adds a finding for line at the editor columns [start, end) counted from 0.
void add_finding(Findings& out, const LineFact& line, int start, int end, Severity severity,
                 const char* rule, std::string text);

}  // namespace asm68
