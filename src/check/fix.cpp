// SPDX-License-Identifier: MIT
// --fix: the findings' fixes written into the source, each one kept only when it holds.
#include <set>
#include <string>

#include "check/checker.h"

namespace asm68 {
namespace {

// Offset in text of the start of editor line (from 1), or npos past the end.
size_t line_start(const std::string& text, uint32_t line) {
    size_t at = 0;
    for (uint32_t n = 1; n < line; ++n) {
        at = text.find('\n', at);
        if (at == std::string::npos) return at;
        ++at;
    }
    return at;
}

int errors_of(const Findings& findings) {
    int n = 0;
    for (const Finding& f : findings) n += f.severity == Severity::Error ? 1 : 0;
    return n;
}

// Whether the fixed text assembles as f says: f's rule is quiet on its line, no error came
// in, and the line has the bytes f names.
bool fix_holds(const std::string& fixed, const CpuProfile& cpu, const CheckOptions& options,
               const Finding& f, int errors_before) {
    const Analysis analysis = analyze_source(fixed, cpu);
    const Findings after = check_analysis(analysis, options);
    if (errors_of(after) > errors_before) return false;
    for (const Finding& g : after) {
        if (g.line == f.line && std::string(g.rule) == f.rule) return false;
    }
    if (f.fix_bytes.empty()) return true;
    for (const LineFact& line : analysis.lines) {
        if (line.editor_line != f.line || line.part != 0) continue;
        const auto bytes = analysis.bytes(line);
        return std::vector<uint8_t>(bytes.begin(), bytes.end()) == f.fix_bytes;
    }
    return false;
}

}  // namespace

std::string fix_source(const std::string& source, const CpuProfile& cpu, const CheckOptions& options,
                       int* applied) {
    std::string text = source;
    std::set<std::string> refused;  // fixes tried that did not hold, by line, rule and edit
    int kept = 0;
    for (int round = 0; round < 10000; ++round) {
        const Findings findings = check_analysis(analyze_source(text, cpu), options);
        const Finding* next = nullptr;
        std::string key;
        for (const Finding& f : findings) {
            if (f.fix_column <= 0) continue;
            key = std::to_string(f.line) + ":" + f.rule + ":" + std::to_string(f.fix_column) + ":" + f.fix;
            if (refused.count(key) == 0) {
                next = &f;
                break;
            }
        }
        if (next == nullptr) break;
        const size_t start = line_start(text, next->line);
        const size_t end = start == std::string::npos ? start : text.find('\n', start);
        const size_t length = (end == std::string::npos ? text.size() : end) - start;
        const size_t from = static_cast<size_t>(next->fix_column - 1);
        const size_t to = static_cast<size_t>(next->fix_end_column - 1);
        if (start == std::string::npos || to < from || to > length) {
            refused.insert(key);
            continue;
        }
        std::string fixed = text;
        fixed.replace(start + from, to - from, next->fix);
        if (fix_holds(fixed, cpu, options, *next, errors_of(findings))) {
            text = std::move(fixed);
            ++kept;
        } else {
            refused.insert(key);
        }
    }
    if (applied != nullptr) *applied = kept;
    return text;
}

}  // namespace asm68
