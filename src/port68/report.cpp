// SPDX-License-Identifier: MIT
// The report of a run: the rules applied with their counts, the renames, and every line left
// for a person, with where it is and why.
#include <cstdio>

#include "port68/port68.h"

const char* const RULE_NAMES[RULE_COUNT] = {
    "';' comment lines made '*' comments",
    "';' comments directly after the operand",
    "labels with only a comment",
    "data directives made FCB/FDB",
    "filled space written as FCB bytes",
    "text directives made FCC/FCB",
    "location directives made ORG",
    "assignments made EQU/SET",
    "listing and control directives kept as comments",
    "'$' or '.' as location counter made '*'",
    "expressions put in left-to-right order",
    "numbers rewritten in our radix forms",
    "character constants rewritten",
    "escapes in strings",
    "include files expanded",
    "macros expanded",
    "repeats expanded",
    "conditionals resolved",
    "names renamed",
    "local labels made global",
    "forced extended addressing",
    "forced direct addressing",
    "',X' given the offset 0",
    "long lines cut in their comment",
    "labels moved to column 1",
    "labels joined to the EQU on the next line",
    "blanks in data lists removed",
    "mnemonic aliases",
    "repeated equal EQUs dropped",
    "'<' and '>' byte selection rewritten",
    "names that ours would read as a register word given +0",
    "names defined later kept direct, as a multi-pass assembler makes them",
    "/* */ comments made ';' comments",
    "fill counts computed from the locations the engine found",
    "EQUs naming later labels moved below them",
    "operands ending at a blank before more of an expression, read as ours reads them (the rest is comment)",
    "DS without a fill value written as the zero bytes it makes (--keep-gaps: RMB)",
    "mnemonics in column 1 indented",
    "names put in as text (#define of a directive or mnemonic, a09's NAME TEXT and &NAME)",
    "location counters in data lists made the address of their own item",
    "expressions only values decide computed from the label values the engine found",
    "calls of the source's FUNCTIONs put in as their expressions",
    "RORG blocks written with the addresses of their labels, '*' and branches",
    "alignments written as the bytes or the gap up to their boundary",
};

void note_rule(PortContext& ctx, RuleId rule, int times) {
    ctx.report.rule_count[rule] += times;
}

std::string where(const PortContext& ctx, int file, int line) {
    const std::string& name = static_cast<size_t>(file) < ctx.files.size() ? ctx.files[file] : ctx.files[0];
    return name + ":" + std::to_string(line);
}

void report_problem(PortContext& ctx, const PortLine& line, const std::string& why) {
    // a macro body line fails in every call alike: it is reported once
    std::string key = std::to_string(line.file) + ":" + std::to_string(line.line) + ":" + why;
    if (!ctx.report.problem_keys.insert(key).second) return;
    ctx.report.problems.push_back({line.file, line.line, line.from_macro, why});
}

void print_report(const PortContext& ctx, FILE* stream) {
    if (ctx.dialect->undecided)
        std::fprintf(stream, "port68: no dialect (%s): only rules that keep what our assemblers make of the lines they accept\n",
                     ctx.dialect_reason.c_str());
    else
        std::fprintf(stream, "port68: dialect %s (%s)\n", ctx.dialect->name, ctx.dialect_reason.c_str());
    bool any = false;
    for (int r = 0; r < RULE_COUNT; ++r) {
        if (ctx.report.rule_count[r] == 0) continue;
        if (!any) std::fprintf(stream, "rules applied:\n");
        any = true;
        std::fprintf(stream, "  %6d  %s\n", ctx.report.rule_count[r], RULE_NAMES[r]);
    }
    if (!any) std::fprintf(stream, "rules applied: none\n");
    if (!ctx.report.renames.empty()) {
        std::fprintf(stream, "renames:\n");
        for (const Rename& r : ctx.report.renames)
            std::fprintf(stream, "  %s -> %s (%s)\n", r.from.c_str(), r.to.c_str(), r.why.c_str());
    }
    for (const std::string& n : ctx.report.notes) std::fprintf(stream, "note: %s\n", n.c_str());
    if (ctx.report.problems.empty()) {
        std::fprintf(stream, "every line converted\n");
        return;
    }
    std::fprintf(stream, "not converted (%zu):\n", ctx.report.problems.size());
    for (const Problem& p : ctx.report.problems)
        std::fprintf(stream, "  %s%s: %s\n", where(ctx, p.file, p.line).c_str(),
                     p.expanded ? " (in an expansion)" : "", p.why.c_str());
    for (const Problem& p : ctx.report.problems)
        if (p.why.rfind("two readings: ", 0) == 0) {
            std::fprintf(stream, "hint: the bytes written follow the first reading of each line above; "
                                 "--from motorola confirms it, --from NAME reads the source as that assembler does\n");
            break;
        }
}
