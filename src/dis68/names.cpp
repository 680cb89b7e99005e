// SPDX-License-Identifier: MIT
// Choosing the labels and EQUs of a disassembly.
#include "dis68/names.h"

#include <cctype>
#include <cstdio>
#include <set>

namespace dis68 {
namespace {

// The MC6801's internal registers at $00-$14 by the data book; $15-$1F are reserved.
const char* const REGISTERS[] = {
    "P1DDR", "P2DDR", "PORT1", "PORT2", "P3DDR", "P4DDR", "PORT3", "PORT4",
    "TCSR",  "CNTH",  "CNTL",  "OCRH",  "OCRL",  "ICRH",  "ICRL",  "P3CSR",
    "RMCR",  "TRCSR", "RDR",   "TDR",   "RAMCR",
};

bool is_letter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

std::string numbered(char prefix, uint16_t address) {
    char text[8];
    snprintf(text, sizeof text, "%c%04X", prefix, address);
    return text;
}

// An address is named when the flow or an operand reaches it.
bool needs_name(const Program& p, uint16_t address, const std::vector<Ref>& refs) {
    const bool inside = p.image->present[address];
    for (const Ref& ref : refs) {
        if (ref.kind != REF_DATA) return true;
        // an operand into an instruction is written as its label plus an offset
        if (!inside || !p.covered[address] || p.start[address]) return true;
    }
    return false;
}

}  // namespace

const char* names_register(uint16_t address) {
    return address < sizeof REGISTERS / sizeof REGISTERS[0] ? REGISTERS[address] : nullptr;
}

bool names_valid(const std::string& text) {
    if (text.empty() || text.size() > 16) return false;
    if (!is_letter(text[0]) && text[0] != '_') return false;
    for (char ch : text) {
        if (!is_letter(ch) && !is_digit(ch) && ch != '_' && ch != '.' && ch != '$') return false;
    }
    if (text.size() == 1) {
        const char u = static_cast<char>(text[0] & ~0x20);
        if (u == 'A' || u == 'B' || u == 'D' || u == 'X') return false;
    }
    return true;
}

Names names_assign(const Program& p) {
    Names names;
    const Image& im = *p.image;
    std::set<std::string> used;  // upper case: the assemblers look symbols up in either case
    auto take = [&](const std::string& name) {
        std::string key = name;
        for (char& ch : key) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
        return used.insert(key).second;
    };
    auto give = [&](uint16_t address) {
        std::map<uint16_t, std::string>& into = im.present[address] ? names.label : names.equ;
        if (into.count(address) != 0) return;
        const auto given = p.names.find(address);
        std::string name;
        if (given != p.names.end()) {
            name = given->second.text;
        } else if (!im.present[address] && p.table->cpu != DIS_CPU_6800 && names_register(address) != nullptr) {
            name = names_register(address);
        }
        // a name given twice (two vectors to one place are one name; a user's name that is
        // another address's number) falls back to the number, and that to a numbered variant
        if (name.empty() || !take(name)) {
            name = numbered(im.present[address] ? 'L' : 'M', address);
            for (int n = 2; !take(name); ++n) name = numbered(im.present[address] ? 'L' : 'M', address) + "_" + std::to_string(n);
        }
        into[address] = name;
    };
    for (const auto& [address, name] : p.names) {
        if (name.from_info || im.present[address]) give(address);
    }
    for (const Entry& e : p.entries) {
        if (im.present[e.address] && e.origin != ENTRY_RANGE) give(e.address);  // a range is no target
    }
    for (const auto& [address, refs] : p.refs) {
        if (needs_name(p, address, refs)) give(address);
    }
    return names;
}

}  // namespace dis68
