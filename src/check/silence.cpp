// SPDX-License-Identifier: MIT
// Silencing in the source: check:no-NAME for one line, check-file:no-NAME for the whole file.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "check/checker.h"

namespace asm68 {
namespace {

// The names after each "key" in text (key and names in any case): key NAME[,[no-]NAME]...
void names_after(std::string_view text, const char* key, std::vector<std::string>& names) {
    const std::string lower = [&] {
        std::string s(text);
        for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
        return s;
    }();
    const std::string k(key);
    for (size_t at = lower.find(k); at != std::string::npos; at = lower.find(k, at + 1)) {
        // "check:" must not be the end of "xcheck:" or of "check-file:" read as "file:".
        if (at > 0 && (isalnum(static_cast<unsigned char>(lower[at - 1])) || lower[at - 1] == '-')) continue;
        size_t i = at + k.size();
        for (;;) {
            if (lower.compare(i, 3, "no-") == 0) i += 3;
            const size_t start = i;
            while (i < lower.size() && (isalnum(static_cast<unsigned char>(lower[i])) || lower[i] == '-')) ++i;
            if (i > start) names.push_back(lower.substr(start, i - start));
            if (i >= lower.size() || lower[i] != ',') break;
            ++i;
        }
    }
}

bool names_rule(const std::vector<std::string>& names, const char* rule) {
    for (const std::string& n : names) {
        if (n == "all" || n == rule) return true;
    }
    return false;
}

// Whether text holds "check" in any case: every key that silences starts with it, so that a
// line without it names nothing and its comment is not read further.
bool mentions_check(std::string_view text) {
    static const char WORD[] = "check";
    // From each 'c' or 'C', found with memchr, which reads many bytes at once.
    for (const char first : {'c', 'C'}) {
        const char* p = text.data();
        const char* end = text.data() + text.size();
        while (end - p >= 5) {
            const void* found = memchr(p, first, static_cast<size_t>(end - p - 4));
            if (found == nullptr) break;
            p = static_cast<const char*>(found);
            size_t k = 1;
            while (k < 5 && (p[k] | 0x20) == WORD[k]) ++k;
            if (k == 5) return true;
            ++p;
        }
    }
    return false;
}

// Whether "check" in any case is anywhere in text, looked for from its 'k': a letter seldom
// met in a program, so that a source without it is passed over at memchr's speed.
bool holds_check(std::string_view text) {
    static const char WORD[] = "chec";
    for (const char last : {'k', 'K'}) {
        const char* p = text.data() + std::min<size_t>(4, text.size());
        const char* end = text.data() + text.size();
        while (p < end) {
            const void* found = memchr(p, last, static_cast<size_t>(end - p));
            if (found == nullptr) break;
            p = static_cast<const char*>(found);
            size_t k = 0;
            while (k < 4 && (p[static_cast<std::ptrdiff_t>(k) - 4] | 0x20) == WORD[k]) ++k;
            if (k == 4) return true;
            ++p;
        }
    }
    return false;
}

}  // namespace

void drop_silenced(const Analysis& analysis, Findings& findings) {
    // Every line's text is in the analysis's characters: without "check" there, nothing is silenced.
    if (!holds_check(analysis.chars)) return;
    std::vector<std::string> file;                           // silenced in the whole file
    std::unordered_map<uint32_t, std::vector<std::string>> by_line;  // editor line -> names
    std::vector<std::string> pending;  // from a '*' line, for the next line that is no comment
    for (const LineFact& line : analysis.lines) {
        const std::string_view text = analysis.text(line);
        if (line.comment) {
            if (!mentions_check(text)) continue;
            names_after(text, "check-file:", file);
            names_after(text, "check:", pending);
            continue;
        }
        const int at = line.comment_col - line.offset;
        const bool has_comment = at >= 0 && at < static_cast<int>(text.size());
        const std::string_view comment = has_comment ? text.substr(static_cast<size_t>(at)) : std::string_view();
        // Only a line that names rules gets an entry: most lines name none.
        if (pending.empty() && !mentions_check(comment)) continue;
        std::vector<std::string>& names = by_line[line.editor_line];
        if (has_comment) names_after(comment, "check:", names);
        names.insert(names.end(), pending.begin(), pending.end());
        pending.clear();
    }
    if (file.empty() && by_line.empty()) return;
    findings.erase(std::remove_if(findings.begin(), findings.end(), [&](const Finding& f) {
                       if (strcmp(f.rule, "assembler") == 0) return false;  // errors stay
                       if (names_rule(file, f.rule)) return true;
                       const auto it = by_line.find(f.line);
                       return it != by_line.end() && names_rule(it->second, f.rule);
                   }),
                   findings.end());
}

const CpuProfile* first_line_cpu(std::string_view source, const CpuProfile* fallback) {
    const size_t end = source.find('\n');
    std::string first(source.substr(0, end));
    if (first.empty() || first[0] != '*') return fallback;
    for (char& c : first) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    const auto has_word = [&](const std::string& word) {
        for (size_t at = first.find(word); at != std::string::npos; at = first.find(word, at + 1)) {
            const size_t after = at + word.size();
            const bool left = at == 0 || !isalnum(static_cast<unsigned char>(first[at - 1]));
            const bool right = after >= first.size() || !isalnum(static_cast<unsigned char>(first[after]));
            if (left && right) return true;
        }
        return false;
    };
    if (has_word("halde") || has_word("cpu=6800")) return &CPU_MC6800;
    if (has_word("vorik") || has_word("cpu=6801")) return &CPU_MC6801;
    return fallback;
}

}  // namespace asm68
