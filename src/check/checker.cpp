// SPDX-License-Identifier: MIT
// The checker's driver: the engine's diagnostics, then each rule of the table.
#include "check/checker.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "analysis/flow.h"
#include "check/beside.h"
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

namespace {

constexpr size_t TEXT_MAX = 1023;  // characters of a finding's text; the rest is cut

// A text being written into a buffer of TEXT_MAX characters, as vsnprintf fills one.
struct TextBuffer {
    char text[TEXT_MAX + 1];  // the characters; NUL-terminated at the end
    size_t size = 0;          // characters written, at most TEXT_MAX
    void put(char c) {
        if (size < TEXT_MAX) text[size++] = c;
    }
    void put(const char* from, size_t n) {
        n = std::min(n, TEXT_MAX - size);
        memcpy(text + size, from, n);
        size += n;
    }
};

// Writes the digits of value in base (10 or 16, upper case), at least width of them.
void put_number(TextBuffer& out, unsigned long long value, unsigned base, int width) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = "0123456789ABCDEF"[value % base];
        value /= base;
    } while (value != 0);
    for (int i = n; i < width; ++i) out.put('0');
    while (n > 0) out.put(digits[--n]);
}

// Writes the text of format and args as vsnprintf does, when format holds only the
// conversions the checker's texts use (%s %c %d %u %lld %X with a zero-padded width); false
// for any other, which vsnprintf then writes. A text is made for every finding, and this
// costs a fraction of vsnprintf.
bool format_known(TextBuffer& out, const char* format, va_list args) {
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            const char* next = strchr(p, '%');
            const size_t n = next != nullptr ? static_cast<size_t>(next - p) : strlen(p);
            out.put(p, n);
            p += n - 1;
            continue;
        }
        ++p;
        int width = 0;
        if (*p == '0') {
            ++p;
            while (*p >= '0' && *p <= '9') width = width * 10 + (*p++ - '0');
            if (*p != 'X') return false;
        }
        switch (*p) {
        case 's': {
            const char* text = va_arg(args, const char*);
            if (text == nullptr) text = "(null)";  // as the C library writes it
            out.put(text, strlen(text));
            break;
        }
        case 'c': out.put(static_cast<char>(static_cast<unsigned char>(va_arg(args, int)))); break;
        case 'd': {
            const long long v = va_arg(args, int);
            if (v < 0) out.put('-');
            put_number(out, static_cast<unsigned long long>(v < 0 ? -v : v), 10, 0);
            break;
        }
        case 'u': put_number(out, va_arg(args, unsigned), 10, 0); break;
        case 'X': put_number(out, va_arg(args, unsigned), 16, width); break;
        case 'l': {
            if (p[1] != 'l' || p[2] != 'd') return false;
            p += 2;
            const long long v = va_arg(args, long long);
            if (v < 0) out.put('-');
            put_number(out, v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v), 10, 0);
            break;
        }
        default:
            return false;
        }
    }
    out.text[out.size] = '\0';
    return true;
}

}  // namespace

std::string format_text(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    TextBuffer out;
    if (!format_known(out, format, args)) vsnprintf(out.text, sizeof out.text, format, again);
    va_end(again);
    va_end(args);
    return out.text;  // read as a C string: up to a NUL that %c may have written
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

// Below this many lines the flow rules run on the calling thread: a thread would cost more
// than it saves.
constexpr size_t FLOW_THREAD_LINES = 2000;

// The rules that are wanted: every rule runs once, and a function that several rows share (one
// trace that finds several kinds) runs once for all of them; only the findings of wanted rules
// are kept. The flow is built once, when a wanted rule needs it.
template <typename Wanted>
void run_rules(const Analysis& analysis, Wanted wanted, Findings& out, bool beside) {
    std::vector<const Rule*> line_rules;
    std::vector<decltype(Rule::run_flow)> flow_runs;  // each flow function once
    bool all = true;                                  // every rule is wanted
    for (const Rule* rule = CHECK_RULES; rule->name != nullptr; ++rule) {
        if (!wanted(rule->name)) {
            all = false;
        } else if (rule->run != nullptr) {
            line_rules.push_back(rule);
        } else if (std::find(flow_runs.begin(), flow_runs.end(), rule->run_flow) == flow_runs.end()) {
            flow_runs.push_back(rule->run_flow);
        }
    }
    // The table lists the rules on the analysis before those on the flow, so their findings
    // come first. On a long source the flow is built, and its rules run, beside the others and
    // into a list of their own; the two lists are then joined in that order, as one thread
    // would have found them. The flow's rules also read the lines sorted by kind: they wait for
    // that while the flow is built.
    const size_t first = out.size();  // the rules' findings start here
    std::unique_ptr<const CheckInput> input;
    std::promise<void> input_made;
    std::shared_future<void> input_ready = input_made.get_future().share();
    Findings flow_found;
    Beside flow_side(beside && !flow_runs.empty() && analysis.lines.size() >= FLOW_THREAD_LINES, [&] {
        if (flow_runs.empty()) return;
        const Flow flow = flow_build(analysis);
        input_ready.get();  // throws when the input could not be made
        for (const auto run_flow : flow_runs) run_flow(*input, flow, flow_found);
    });
    try {
        input = std::make_unique<const CheckInput>(analysis);
    } catch (...) {
        input_made.set_exception(std::current_exception());
        throw;
    }
    input_made.set_value();
    for (const Rule* rule : line_rules) rule->run(*input, out);
    flow_side.wait();
    out.insert(out.end(), std::make_move_iterator(flow_found.begin()), std::make_move_iterator(flow_found.end()));
    // A function that several rows share finds for all of them: the rows not wanted lose
    // theirs here.
    if (!all) {
        out.erase(std::stable_partition(out.begin() + static_cast<long>(first), out.end(),
                                        [&](const Finding& f) { return wanted(f.rule); }),
                  out.end());
    }
}

// Sorts findings by line and column, those of one place in the order they were found. What
// is sorted is a small key for each; the findings then move into place cycle by cycle, each
// once, so that no second vector of them is made.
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
    // In place, cycle by cycle: position i takes the finding at keys[i].at.
    std::vector<uint8_t> placed(findings.size(), 0);
    for (size_t i = 0; i < findings.size(); ++i) {
        if (placed[i] || keys[i].at == i) continue;
        Finding held = std::move(findings[i]);
        size_t to = i;
        for (size_t from = keys[to].at; from != i; from = keys[to].at) {
            findings[to] = std::move(findings[from]);
            placed[to] = 1;
            to = from;
        }
        findings[to] = std::move(held);
        placed[to] = 1;
    }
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
        run_rules(analysis, [&](const char* name) { return !disabled(name); }, out, options.flow_beside);
        drop_silenced(analysis, out);
    }
    sort_findings(out);
    return out;
}

Findings run_rule(const char* name, const Analysis& analysis) {
    Findings out;
    run_rules(analysis, [&](const char* rule) { return strcmp(rule, name) == 0; }, out, false);
    return out;
}

}  // namespace asm68
