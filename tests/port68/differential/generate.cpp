// SPDX-License-Identifier: MIT
// The program generator of the differential run: one random 6801 program per seed, in the
// dialect of crasm or of dasm, with the forms each of them reads.
#include "generate.h"

#include <random>
#include <vector>

namespace {

struct Gen {
    bool dasm;                       // dasm's dialect, else crasm's
    std::mt19937_64 rng;
    std::string out;
    std::vector<std::string> consts;  // names with a small constant value, defined above
    std::vector<std::string> zero_page;  // names below $100 defined further down
    std::vector<std::string> vars;   // variables below $100 in a section without bytes, defined above
    std::vector<std::string> labels;  // code labels (defined anywhere)
    int next_label = 0;              // labels handed out
    int local = 0;                   // local labels handed out
    int forward = 0;                 // labels used before their definition, defined at the end
    bool counted = false;            // the counted name N exists

    int below(int n) { return static_cast<int>(rng() % static_cast<uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    void line(const std::string& s) { out += s + "\n"; }
};

// A number in one of the radix forms of the dialect.
std::string number(Gen& g, int value) {
    char buf[40];
    switch (g.below(g.dasm ? 5 : 8)) {
        case 0: std::snprintf(buf, sizeof buf, "$%X", value); break;
        case 1: {
            std::string bits;
            for (int v = value; v > 0; v >>= 1) bits.insert(bits.begin(), char('0' + (v & 1)));
            if (bits.empty()) bits = "0";
            return "%" + bits;
        }
        case 2:
            if (g.dasm) { std::snprintf(buf, sizeof buf, "0%o", value); break; }
            std::snprintf(buf, sizeof buf, "0x%x", value); break;
        case 3:
            if (value >= 32 && value < 127 && value != '\'' && value != '\\' && value != ';')
                return g.dasm ? std::string("'") + char(value) : std::string("'") + char(value) + "'";
            std::snprintf(buf, sizeof buf, "%d", value); break;
        case 5: std::snprintf(buf, sizeof buf, "0%Xh", value); break;
        case 6: {
            std::string bits;
            for (int v = value; v > 0; v >>= 1) bits.insert(bits.begin(), char('0' + (v & 1)));
            if (bits.empty()) bits = "0";
            return bits + "b";
        }
        case 7: std::snprintf(buf, sizeof buf, "%oq", value); break;
        default: std::snprintf(buf, sizeof buf, "%d", value); break;
    }
    return buf;
}

// An expression of small values: numbers, constants, operators with and without brackets.
std::string expression(Gen& g, int depth, int limit) {
    if (depth == 0 || g.chance(40)) {
        if (!g.consts.empty() && g.chance(35)) return g.consts[g.below(static_cast<int>(g.consts.size()))];
        return number(g, g.below(limit));
    }
    static const char* const OPS[] = {"+", "-", "*", "/", "&", "|", "^", "<<", ">>", "+", "*"};
    std::string op = OPS[g.below(11)];
    std::string a = expression(g, depth - 1, limit);
    std::string b = op == "/" ? number(g, 1 + g.below(7)) : op == "<<" || op == ">>" ? number(g, g.below(4))
                                                          : expression(g, depth - 1, limit);
    const char* open = g.dasm ? "[" : "(";
    const char* close = g.dasm ? "]" : ")";
    // in C's order + and - bind tighter than a shift: its count stays a number in brackets
    if (g.chance(30) || (g.dasm && (op == "<<" || op == ">>"))) return open + a + op + b + close;
    if (g.chance(15)) return a + " " + op + " " + b;
    return a + op + b;
}

// An operand expression: never wholly in brackets (crasm takes that for an indirect form), and
// for a byte often cut to its low byte, so that most of them fit.
std::string operand(Gen& g, int limit, bool byte) {
    std::string e = expression(g, 3, limit);
    if (e[0] == '(' || e[0] == '[') e = "0+" + e;
    if (g.chance(85)) e = std::string(g.dasm ? "[" : "(") + e + (g.dasm ? "]" : ")") + "&" + number(g, byte ? 255 : 65535);
    return e;
}

const char* const INHERENT[] = {"nop", "inca", "decb", "clra", "tab", "aba", "asld", "lsrd", "mul", "abx",
                                "psha", "pulb", "coma", "negb", "tsta", "rola", "asla", "asrb", "inx", "dex"};
const char* const BYTE_OPS[] = {"ldaa", "ldab", "adda", "addb", "anda", "orab", "eora", "cmpa", "suba", "bitb",
                                "adca", "sbcb"};
const char* const WORD_OPS[] = {"ldx", "ldd", "addd", "subd", "cpx", "lds"};
const char* const MEMORY_OPS[] = {"ldaa", "staa", "ldab", "stab", "ldd", "std", "ldx", "stx", "adda", "cmpb"};

std::string new_label(Gen& g) {
    std::string name = "L" + std::to_string(g.next_label++);
    g.labels.push_back(name);
    return name;
}

// One line of code or data, sometimes with a label.
void statement(Gen& g) {
    std::string label;
    int kind = g.below(100);
    if (g.chance(15)) label = new_label(g);
    else if (g.chance(8)) label = ".l" + std::to_string(g.local++);
    const std::string pad = label.empty() ? "\t" : label + "\t";
    if (kind < 10) { g.line(pad + INHERENT[g.below(20)]); return; }
    if (kind < 28) { g.line(pad + BYTE_OPS[g.below(12)] + " #" + operand(g, 16, true)); return; }
    if (kind < 36) { g.line(pad + WORD_OPS[g.below(6)] + " #" + operand(g, 4096, false)); return; }
    if (kind < 44) {
        std::string target = g.consts.empty() || g.chance(50) ? number(g, g.below(256)) : g.consts[g.below(static_cast<int>(g.consts.size()))];
        g.line(pad + MEMORY_OPS[g.below(10)] + " " + target);
        return;
    }
    if (kind < 47 && !g.vars.empty()) {
        g.line(pad + MEMORY_OPS[g.below(10)] + " " + g.vars[g.below(static_cast<int>(g.vars.size()))]);
        return;
    }
    if (kind < 50 && !g.zero_page.empty()) {
        g.line(pad + MEMORY_OPS[g.below(10)] + " " + g.zero_page[g.below(static_cast<int>(g.zero_page.size()))]);
        return;
    }
    if (kind < 56) { g.line(pad + MEMORY_OPS[g.below(10)] + " " + operand(g, 64, true) + ",x"); return; }
    if (kind < 62 && !g.labels.empty()) {
        const char* op = g.chance(50) ? "jsr" : g.chance(50) ? "jmp" : "ldx";
        std::string target = g.labels[g.below(static_cast<int>(g.labels.size()))];
        if (g.chance(40)) {
            // a forward reference: a label defined at the end
            target = "F" + std::to_string(g.forward++);
        } else if (g.dasm && std::string(op) == "ldx" && g.chance(30)) {
            // dasm's byte selection of an address
            g.line(pad + (g.chance(50) ? "ldaa #<" : "ldab #>") + target);
            return;
        }
        g.line(pad + op + " " + (std::string(op) == "ldx" ? "#" : "") + target);
        return;
    }
    if (kind < 68) {
        std::string items = operand(g, 64, true);
        for (int n = g.below(6); n > 0; --n) items += (g.chance(20) ? ", " : ",") + operand(g, 64, true);
        if (g.chance(20)) items += ",\"AB;C\"";
        if (!g.dasm && g.chance(15)) { g.line(pad + "asc \"A\\tB\\n\""); return; }
        g.line(pad + (g.dasm ? "dc.b " : "db ") + items);
        return;
    }
    if (kind < 72) {
        std::string items = operand(g, 4096, false);
        if (!g.labels.empty() && g.chance(50)) items += "," + g.labels[g.below(static_cast<int>(g.labels.size()))];
        g.line(pad + (g.dasm ? "dc.w " : "dw ") + items);
        return;
    }
    if (kind < 76) { g.line(pad + "ds " + number(g, 1 + g.below(5))); return; }
    if (kind < 79) { g.line(pad + "ds " + number(g, 1 + g.below(5)) + "," + number(g, g.below(256))); return; }
    if (kind < 83) {
        // a counted name
        if (!g.counted) { g.line(g.dasm ? "N\tset 1" : "N\t= 1"); g.counted = true; }
        g.line(g.dasm ? "N\tset N+1" : "N\t= N+1");
        g.line(pad + "ldab #N");
        return;
    }
    if (kind < 85 && g.dasm) {
        // dasm's SUBROUTINE: the same local name again in a scope of its own
        g.line("\tsubroutine");
        g.line(".loop\tdecb");
        g.line("\tbne .loop");
        return;
    }
    if (kind < 88) {
        // a short loop back to a local label
        std::string l = g.dasm ? ".b" + std::to_string(g.local++) : ".b" + std::to_string(g.local++);
        g.line(l + "\tdecb");
        g.line(std::string("\t") + (g.chance(50) ? "bne " : "bpl ") + l);
        return;
    }
    if (kind < 92) {
        // crasm's IF reads a plainer expression than its operands do
        std::string cond = g.dasm ? expression(g, 2, 8) : number(g, g.below(3)) + (g.chance(50) ? "+" + g.consts[0] : "");
        for (size_t k; (k = cond.find(' ')) != std::string::npos;) cond.erase(k, 1);
        g.line("\tif " + cond);
        g.line("\tnop");
        if (g.chance(50)) { g.line("\telse"); g.line("\tinca"); }
        g.line(g.dasm ? "\tendif" : "\tendc");
        return;
    }
    if (kind < 96) {
        g.line(pad + "M1 " + operand(g, 16, true) + "," + operand(g, 16, true));
        return;
    }
    if (kind < 97) {
        // a long data line, split by the conversion: the location stays that of its start
        // (under 100 characters: crasm misreads items of longer lines)
        std::string items = std::to_string(g.below(200));
        for (int n = 18 + g.below(5); n > 0; --n) items += "," + std::to_string(g.below(200));
        g.line(pad + (g.dasm ? "dc.b " : "db ") + items + (g.dasm ? ",[.]&255" : ",*&255"));
        return;
    }
    if (kind < 98) {
        // macro arguments with commas in character constants
        g.line(pad + (g.dasm ? "M1 ',2" : "M1 ',',')'"));
        return;
    }
    if (g.dasm) {
        g.line("\trepeat " + number(g, 1 + g.below(3)));
        g.line("\tinx");
        g.line("\trepend");
        return;
    }
    g.line(pad + "ldx #*+" + number(g, g.below(16)));
}

}  // namespace

std::string generate_program(const std::string& peer, uint64_t seed) {
    Gen g{peer == "dasm", std::mt19937_64(seed), {}, {}, {}, {}, {}, 0, 0, 0, false};
    g.line(g.dasm ? "\tprocessor 6803" : "\tcpu 6801");
    int origin = 0x1000 + g.below(0x80) * 0x100;
    char buf[48];
    std::snprintf(buf, sizeof buf, g.dasm ? "\torg $%X" : "\t* = $%X", origin);
    g.line(buf);
    for (int i = 0, n = 1 + g.below(4); i < n; ++i) {
        std::string name = "K" + std::to_string(i);
        g.line(name + (g.dasm ? "\tequ " : "\t= ") + number(g, g.below(16)));
        g.consts.push_back(name);
    }
    for (int i = 0, n = g.below(3); i < n; ++i) g.zero_page.push_back("Z" + std::to_string(i));
    if (g.chance(40)) {
        // variables in a section without bytes, defined before their use
        g.line(g.dasm ? "\tseg.u vars\n\torg $80" : "\tdummy\n\t* = $80");
        for (int i = 0, n = 1 + g.below(3); i < n; ++i) {
            std::string name = "V" + std::to_string(i);
            g.line(name + "\tds " + std::to_string(1 + g.below(2)));
            g.vars.push_back(name);
        }
        std::snprintf(buf, sizeof buf, g.dasm ? "\tseg code\n\torg $%X" : "\tcode\n\t* = $%X", origin);
        g.line(buf);
    }
    if (g.dasm) g.line("\tmac M1\n\tldaa #{1}\n\tadda #{2}\n\tendm");
    else g.line("M1\tmacro\n\tldaa #\\1\n\tadda #\\2\n\tendm");
    for (int i = 0, n = 10 + g.below(40); i < n; ++i) statement(g);
    if (g.dasm && g.chance(20)) {
        // dasm sets the location with '.' as well
        std::snprintf(buf, sizeof buf, g.chance(50) ? ". = $%X" : ".\tEQU $%X", origin + 0x400);
        g.line(buf);
        g.line("\tnop");
    }
    if (g.chance(30)) {
        std::snprintf(buf, sizeof buf, "\tds $%X-%s,$FF", origin + 0xF0, g.dasm ? "." : "*");
        g.line(buf);
        g.line(g.dasm ? "\tdc.w L0" : "\tdw L0");
        if (g.labels.empty()) g.labels.push_back("L0");
    }
    for (const std::string& l : g.labels)
        if (g.out.find("\n" + l + "\t") == std::string::npos) g.line(l + "\tnop");
    for (int i = 0; i < g.forward; ++i) g.line("F" + std::to_string(i) + (g.chance(50) ? "\tnop" : "\trts"));
    for (size_t i = 0; i < g.zero_page.size(); ++i) {
        std::snprintf(buf, sizeof buf, "\t$%X", 0x40 + g.below(0xB0));
        g.line(g.zero_page[i] + (g.dasm ? "\tequ" : "\t=") + buf);
    }
    return g.out;
}
