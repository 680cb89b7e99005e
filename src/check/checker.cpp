// SPDX-License-Identifier: MIT
// The checker's driver: the engine's diagnostics, then each rule of the table.
#include "check/checker.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "analysis/flow.h"
#include "check/rules.h"
#include "core/asm_context.h"
#include "output/messages.h"

namespace asm68 {

// The rules in the order they run: those on the analysis alone, then those on the flow.
const Rule CHECK_RULES[] = {
    /* name                   run on the analysis        run on the flow          */
    {"precedence",            rule_precedence,           nullptr},
    {"blank-in-operand",      rule_blank_in_operand,     nullptr},
    {"fcc-unclosed",          rule_fcc_unclosed,         nullptr},
    {"value-wrap",            rule_value_wrap,           nullptr},
    {"location-wrap",         rule_location_wrap,        nullptr},
    {"org-overlap",           rule_org_overlap,          nullptr},
    {"long-line",             rule_long_line,            nullptr},
    {"long-name",             rule_long_name,            nullptr},
    {"after-end",             rule_after_end,            nullptr},
    {"alias",                 rule_alias,                nullptr},
    {"forward-direct",        rule_forward_direct,       nullptr},
    {"phase",                 rule_phase,                nullptr},
    {"missing-immediate",     rule_missing_immediate,    nullptr},
    {"mnemonic-as-label",     rule_mnemonic_as_label,    nullptr},
    {"operand-ignored",       rule_operand_ignored,      nullptr},
    {"register-or-symbol",    rule_register_or_symbol,   nullptr},
    {"empty-number",          rule_empty_number,         nullptr},
    {"fcc-delimiter",         rule_fcc_delimiter,        nullptr},
    {"fcc-escape",            rule_fcc_escape,           nullptr},
    {"unsigned-division",     rule_unsigned_division,    nullptr},
    {"set-before-defined",    rule_set_before_defined,   nullptr},
    {"end-operand",           rule_end_operand,          nullptr},
    {"opt-ignored",           rule_opt_ignored,          nullptr},
    {"label-before-org",      rule_label_before_org,     nullptr},
    {"bit-mask",              rule_bit_mask,             nullptr},
    {"extra-immediate",       rule_extra_immediate,      nullptr},
    {"missing-terminator",    rule_missing_terminator,   nullptr},
    {"internal-registers",    rule_internal_registers,   nullptr},
    {"register-access",       rule_register_access,      nullptr},
    {"decimal-address",       rule_decimal_address,      nullptr},
    {"vector-slot",           nullptr,                   rule_vector_slot},
    {"store-to-code",         nullptr,                   rule_store_to_code},
    {"falls-into-data",       nullptr,                   rule_falls_into_data},
    {"jump-into-data",        nullptr,                   rule_jump_target},
    {"branch-to-next",        nullptr,                   rule_branch_to_next},
    {"return-kind",           nullptr,                   rule_returns},
    {"jump-to-subroutine",    nullptr,                   rule_returns},
    {"flag-not-set",          nullptr,                   rule_flags},
    {"daa-after",             nullptr,                   rule_flags},
    {"stack-balance",         nullptr,                   rule_stack},
    {"stack-offset",          nullptr,                   rule_stack},
    {"stack-pointer",         nullptr,                   rule_stack_pointer},
    {nullptr,                  nullptr,                   nullptr},   // sentinel: the loops stop here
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

// Whether text is the diagnostic format's text up to its first placeholder or line feed.
bool is_diagnostic(const std::string& text, const char* format) {
    size_t n = 0;
    while (format[n] != '\0' && format[n] != '%' && format[n] != '\n') ++n;
    return text.compare(0, n, format, n) == 0;
}

// The columns [start, end) of the field a diagnostic of the engine is about: the label for the
// label's texts, the mnemonic for an unknown one, the symbol for an undefined one, else the
// operand (or the mnemonic of a line without one).
std::pair<int, int> diagnostic_columns(const Analysis& analysis, const LineFact& line, const std::string& text) {
    const int label = static_cast<int>(line.label.size);
    const int mnemonic = static_cast<int>(line.mnemonic.size);
    const int operand = static_cast<int>(line.operand.size);
    if (!line.comment) {
        if (label > 0 && (is_diagnostic(text, DIAG_INVALID_LABEL) || is_diagnostic(text, DIAG_MULTI_DEFINED) ||
                          is_diagnostic(text, DIAG_PHASE_LOST) || is_diagnostic(text, DIAG_PHASE_ERROR))) {
            return {line.offset, line.offset + label};
        }
        if (is_diagnostic(text, DIAG_UNDEFINED_LABEL)) {
            for (const TermFact& t : analysis.terms(line)) {
                const bool undefined = t.node < 0 || !(analysis.symbols[static_cast<size_t>(t.node)].flags & SYM_DEFINED);
                if (t.symbol && undefined) return {t.start, t.end};
            }
        }
        if (operand > 0 && !is_diagnostic(text, DIAG_OPCODE_ERROR)) return {line.operand_col, line.operand_col + operand};
        if (mnemonic > 0) return {line.mnemonic_col, line.operand_col > line.mnemonic_col ? line.operand_col : line.mnemonic_col + mnemonic};
    }
    return {line.offset, line.offset + static_cast<int>(line.text.size)};
}

void add_diagnostics(const Analysis& analysis, Findings& out) {
    for (const LineFact& line : analysis.lines) {
        bool first = true;  // the first diagnostic of a line carries its fix
        for (const std::string& text : analysis.diagnostics(line)) {
            const auto columns = diagnostic_columns(analysis, line, text);
            add_finding(out, line, columns.first, columns.second, Severity::Error, "assembler", text);
            if (first) error_fix(analysis, line, out.back());
            first = false;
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

// The rules that are wanted: every rule runs once, and a function that several rows share (one
// trace that finds several kinds) runs once for all of them; only the findings of wanted rules
// are kept. The flow is built for the first rule that needs it.
template <typename Wanted>
void run_rules(const Analysis& analysis, Wanted wanted, Findings& out) {
    const CheckInput input(analysis);
    std::unique_ptr<Flow> flow;
    std::vector<decltype(Rule::run_flow)> done;  // the flow functions that ran
    const size_t first = out.size();             // the rules' findings start here
    bool all = true;                             // every rule is wanted
    for (const Rule* rule = CHECK_RULES; rule->name != nullptr; ++rule) {
        if (!wanted(rule->name)) {
            all = false;
            continue;
        }
        if (rule->run != nullptr) {
            rule->run(input, out);
            continue;
        }
        if (std::find(done.begin(), done.end(), rule->run_flow) != done.end()) continue;
        done.push_back(rule->run_flow);
        if (!flow) flow = std::make_unique<Flow>(flow_build(analysis));
        rule->run_flow(input, *flow, out);
    }
    // A function that several rows share finds for all of them: the rows not wanted lose
    // theirs here.
    if (!all) {
        out.erase(std::stable_partition(out.begin() + static_cast<long>(first), out.end(),
                                        [&](const Finding& f) { return wanted(f.rule); }),
                  out.end());
    }
}

// findings in the order of (line, column), those of one place in the order they were found:
// the findings are sorted by a small key each and then moved once.
void sort_findings(Findings& findings) {
    struct Key {
        uint32_t line;
        int column;
        uint32_t at;  // index in findings: keeps the order of equal places
    };
    std::vector<Key> keys(findings.size());
    bool sorted = true;
    for (size_t i = 0; i < findings.size(); ++i) {
        keys[i] = {findings[i].line, findings[i].column, static_cast<uint32_t>(i)};
        if (i > 0 && (keys[i].line < keys[i - 1].line ||
                      (keys[i].line == keys[i - 1].line && keys[i].column < keys[i - 1].column))) {
            sorted = false;
        }
    }
    if (sorted) return;
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (a.line != b.line) return a.line < b.line;
        if (a.column != b.column) return a.column < b.column;
        return a.at < b.at;
    });
    Findings out;
    out.reserve(findings.size());
    for (const Key& k : keys) out.push_back(std::move(findings[k.at]));
    findings.swap(out);
}

}  // namespace

Findings check_analysis(const Analysis& analysis) { return check_analysis(analysis, CheckOptions()); }

bool rule_known(const char* name) {
    for (const Rule* rule = CHECK_RULES; rule->name != nullptr; ++rule) {
        if (strcmp(rule->name, name) == 0) return true;
    }
    return false;
}

Findings check_analysis(const Analysis& analysis, const CheckOptions& options) {
    Findings out;
    add_diagnostics(analysis, out);
    const auto disabled = [&](const char* name) {
        for (const std::string& d : options.disabled) {
            if (d == "all" || d == name) return true;
        }
        return false;
    };
    if (!analysis.failed) {
        run_rules(analysis, [&](const char* name) { return !disabled(name); }, out);
        drop_silenced(analysis, out);
    }
    sort_findings(out);
    return out;
}

Findings run_rule(const char* name, const Analysis& analysis) {
    Findings out;
    run_rules(analysis, [&](const char* rule) { return strcmp(rule, name) == 0; }, out);
    return out;
}

}  // namespace asm68
