// SPDX-License-Identifier: MIT
// The dialects port68 reads, and the guess of a source's dialect from the tell-tales of all
// its lines.
#include <algorithm>
#include <cstring>
#include <map>

#include "port68/port68.h"
#include "port68/text.h"

const Dialect* const DIALECTS[] = {
    &DIALECT_MOTOROLA, &DIALECT_CRASM, &DIALECT_DASM, &DIALECT_TASM, &DIALECT_A09, &DIALECT_ASL,
    &DIALECT_ASXXXX, &DIALECT_VASM,
};
const int DIALECT_COUNT = sizeof DIALECTS / sizeof DIALECTS[0];

const Dialect* dialect_find(std::string_view name) {
    for (const Dialect* d : DIALECTS)
        if (iequals(name, d->name)) return d;
    return nullptr;
}

namespace {

// How many dialects list word among their tell-tales, and the first of them in DIALECTS.
int listed_by(const std::string& word, const Dialect** first) {
    int n = 0;
    for (const Dialect* d : DIALECTS) {
        if (!d->tell_tales) continue;
        for (const char* const* t = d->tell_tales; *t; ++t)
            if (word == *t) { if (n++ == 0) *first = d; break; }
    }
    return n;
}

// What the lines show of each dialect: how many tell-tales, and the first one.
struct Evidence {
    int count = 0;
    int own = 0;        // of them, tell-tales no other dialect shares
    int first_named = 0;  // of them, shared ones that name this dialect first
    std::string first;  // "DC.B in line 4"
};

// shared: how many dialects the tell-tale names; rank: this dialect's place among them
void add(std::map<std::string, Evidence>& seen, const std::string& dialect, const std::string& what, size_t line,
         int shared = 1, int rank = 0) {
    Evidence& e = seen[dialect];
    if (e.count++ == 0) e.first = what + " in line " + std::to_string(line + 1);
    if (shared == 1) ++e.own;
    else if (rank == 0) ++e.first_named;
}

}  // namespace

const Dialect* dialect_guess(const std::vector<std::string>& source, std::string* reason) {
    std::map<std::string, Evidence> seen;
    auto tell = [&](const std::string& word, size_t n) {
        const Dialect* first = nullptr;
        int shared = listed_by(word, &first);
        for (const Dialect* d : DIALECTS) {
            if (!d->tell_tales) continue;
            for (const char* const* t = d->tell_tales; *t; ++t)
                if (word == *t) { add(seen, d->name, word, n, shared, d == first ? 0 : 1); break; }
        }
    };
    for (size_t n = 0; n < source.size(); ++n) {
        const std::string& line = source[n];
        if (line.empty() || line[0] == '*' || line[0] == ';') continue;
        if (line[0] == '#') {  // a preprocessor line in column 1
            size_t e = 1;
            while (e < line.size() && is_letter(line[e])) ++e;
            tell(upper(line.substr(0, e)), n);
            continue;
        }
        // the label, then the first word after it and its operand
        size_t p = 0;
        while (p < line.size() && !is_blank(line[p])) ++p;
        const bool labelled = p > 0;
        while (p < line.size() && is_blank(line[p])) ++p;
        size_t e = p;
        while (e < line.size() && !is_blank(line[e]) && line[e] != ';') ++e;
        std::string word = upper(line.substr(p, e - p));
        if (word.empty()) continue;
        size_t o = e;
        while (o < line.size() && is_blank(line[o])) ++o;
        tell(word, n);
        GuessLine g{line, word, std::string_view(line).substr(o), labelled};
        for (const Dialect* d : DIALECTS) {
            if (!d->line_tells) continue;
            std::vector<std::string> found;
            d->line_tells(g, &found);
            for (const std::string& what : found) add(seen, d->name, what, n);
        }
    }
    if (seen.empty()) return nullptr;
    // the most tell-tales decide; on a tie, the dialect seen first
    auto best = seen.end(), second = seen.end();
    auto first_line = [](const Evidence& ev) { return std::stoi(ev.first.substr(ev.first.rfind(' ') + 1)); };
    auto better = [&](std::map<std::string, Evidence>::iterator a, std::map<std::string, Evidence>::iterator b) {
        if (b == seen.end()) return true;
        if (a->second.count != b->second.count) return a->second.count > b->second.count;
        // a tie: tell-tales of its own decide, then the dialect that shared ones name first
        if (a->second.own != b->second.own) return a->second.own > b->second.own;
        if (a->second.first_named != b->second.first_named) return a->second.first_named > b->second.first_named;
        return first_line(a->second) < first_line(b->second);
    };
    for (auto it = seen.begin(); it != seen.end(); ++it) {
        if (better(it, best)) { second = best; best = it; }
        else if (better(it, second)) second = it;
    }
    const Evidence& ev = best->second;
    *reason = ev.first;
    if (ev.count > 1) *reason += " and " + std::to_string(ev.count - 1) + " more tell-tale" + (ev.count > 2 ? "s" : "");
    if (second != seen.end())
        *reason += "; runner-up " + second->first + " with " + std::to_string(second->second.count) + " (" + second->second.first + ")";
    return dialect_find(best->first);
}
