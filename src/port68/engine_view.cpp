// SPDX-License-Identifier: MIT
// The engine run of port68: the in-memory run of the test harness, read back from its
// listing. Switching to another way of running the engine touches this file alone.
#include "port68/engine_view.h"

#include <cstdlib>

#include "harness.h"

namespace {

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// The value of the count hex digits at row[at], or -1.
long hex_field(const std::string& row, size_t at, size_t count) {
    if (at + count > row.size()) return -1;
    long v = 0;
    for (size_t i = 0; i < count; ++i) {
        if (!is_hex(row[at + i])) return -1;
        v = v * 16 + (row[at + i] <= '9' ? row[at + i] - '0' : row[at + i] - 'A' + 10);
    }
    return v;
}

// A listing row that starts a source line: five digits, then a blank or the end.
bool starts_line(const std::string& row) {
    if (row.size() < 5) return false;
    for (size_t i = 0; i < 5; ++i)
        if (row[i] < '0' || row[i] > '9') return false;
    return row.size() == 5 || row[5] == ' ';
}

// "NAME   |  value XXXX ..." rows of the symbol list.
void read_symbol(const std::string& row, EngineView* view) {
    size_t bar = row.find("|  value ");
    if (bar == std::string::npos) return;
    size_t end = row.find(' ');
    if (end == std::string::npos || end > bar) end = bar;
    long v = hex_field(row, bar + 9, 4);
    if (end == 0 || v < 0) return;
    std::string name = row.substr(0, end);
    for (char& c : name) if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    view->symbols[name] = v;
}

}  // namespace

EngineView engine_assemble(const CpuProfile& cpu, const std::string& source) {
    EngineView view;
    if (source.empty()) { view.status = 0; return view; }
    RunResult run = run_engine(cpu, source, "s");
    view.status = run.status;
    size_t expected = 0;
    for (char c : source) expected += c == '\n';
    view.lines.reserve(expected);
    bool symbols = false;
    for (size_t at = 0; at < run.listing.size();) {
        size_t end = run.listing.find('\n', at);
        if (end == std::string::npos) end = run.listing.size();
        std::string row = run.listing.substr(at, end - at);
        at = end + 1;
        if (symbols) { read_symbol(row, &view); continue; }
        if (view.lines.size() < expected && starts_line(row)) {
            EngineLine line;
            if (row.size() > 10 && row[10] == ' ') line.address = hex_field(row, 6, 4);
            view.lines.push_back(line);
            continue;
        }
        if (row == "Symbols:") { symbols = true; continue; }
        if (row.empty() || row.compare(0, 6, "      ") == 0 || row.compare(0, 15, "Total error(s) ") == 0) continue;
        if (!view.lines.empty()) view.lines.back().diagnostics.push_back(row);
    }
    return view;
}
