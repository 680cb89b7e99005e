// SPDX-License-Identifier: MIT
// Random data-only programs in the ASxxxx family's syntax, for the differential run of port68
// against an assembler of that family (its instructions differ from ours, its data do not).
#include <algorithm>
#include <random>
#include <vector>

#include "generate.h"

namespace {

struct Gen {
    std::mt19937_64 rng;
    std::string out;
    std::vector<std::string> consts;  // names with a constant value, defined above
    std::vector<std::string> labels;  // labels defined above or at the end (forward)
    std::vector<std::string> locals;  // n$ labels of the current block, defined in it
    int next_label = 0;               // ordinary labels handed out
    int forward = 0;                  // labels used before their definition, defined at the end
    int macros = 0;                   // macros defined

    int below(int n) { return static_cast<int>(rng() % static_cast<uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    void line(const std::string& s) { out += s + "\n"; }
    std::string pick(const std::vector<std::string>& v) { return v[static_cast<size_t>(below(static_cast<int>(v.size())))]; }
};

std::string in_radix(int value, int base) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (unsigned v = static_cast<unsigned>(value); v > 0; v /= static_cast<unsigned>(base)) s.insert(s.begin(), digits[v % static_cast<unsigned>(base)]);
    return s.empty() ? "0" : s;
}

// A number of 0..value_max in one of the family's forms: decimal (a leading 0 stays decimal),
// the 0x/0h/0b/0o/0q/0d prefixes in either case, the $$ $% $& $# operators, 'c and "AB.
std::string number(Gen& g, int value) {
    switch (g.below(16)) {
        case 0: return "0x" + in_radix(value, 16);
        case 1: return "0X" + in_radix(value, 16);
        case 2: return (g.chance(50) ? "0h" : "0H") + in_radix(value, 16);
        case 3: return "$$" + in_radix(value, 16);
        case 4: return (g.chance(50) ? "0b" : "0B") + in_radix(value, 2);
        case 5: return "$%" + in_radix(value, 2);
        case 6: return (g.chance(50) ? "0o" : "0q") + in_radix(value, 8);
        case 7: return "$&" + in_radix(value, 8);
        case 8: return (g.chance(50) ? "0d" : "$#") + std::to_string(value);
        case 9: return "0" + std::to_string(value);
        case 10: {
            char c = static_cast<char>(33 + g.below(94));
            if (c == '\\') c = 'x';
            return std::string("'") + c;
        }
        case 11: {
            if (g.chance(30)) return g.chance(50) ? "'\\n" : "'\\t";
            std::string s = "\"";
            for (int k = 0; k < 2; ++k) s += static_cast<char>(g.chance(50) ? 'A' + g.below(26) : '0' + g.below(10));
            return s;
        }
        default: return std::to_string(value);
    }
}

const char* const BINARY[] = {"+", "-", "*", "&", "|", "^", "+", "-"};

// An absolute expression: numbers, constants above, unary operators, every binary operator
// with its precedence, parentheses, blanks or none around the operators.
std::string expr(Gen& g, int depth) {
    std::string e;
    int kind = depth <= 0 ? g.below(3) : g.below(9);
    switch (kind) {
        case 0: case 1: e = number(g, g.below(g.chance(70) ? 256 : 65536)); break;
        case 2: e = g.consts.empty() ? number(g, g.below(100)) : g.pick(g.consts); break;
        case 3: e = std::string(g.chance(50) ? "-" : "~") + expr(g, depth - 1); break;
        case 4: e = std::string(g.chance(50) ? "<" : ">") + expr(g, depth - 1); break;
        case 5: e = "(" + expr(g, depth - 1) + ")"; break;
        case 6:
            // mostly in parentheses: a count that the operators after it change may pass 31
            e = expr(g, depth - 1) + (g.chance(50) ? " << " : ">>") + std::to_string(g.below(8));
            if (g.chance(70)) e = "(" + e + ")";
            break;
        case 7: e = expr(g, depth - 1) + (g.chance(50) ? " / " : "%") + std::to_string(1 + g.below(20)); break;
        default: {
            const char* op = BINARY[g.below(8)];
            std::string gap = g.chance(50) ? " " : "";
            e = expr(g, depth - 1) + gap + op + gap + expr(g, depth - 1);
        }
    }
    return e;
}

// An address: a label (maybe defined further down), an n$ label of the block, or '.',
// plus or minus an absolute expression.
std::string address(Gen& g) {
    std::string a;
    int k = g.below(10);
    if (k < 3 && !g.locals.empty()) a = g.pick(g.locals);
    else if (k < 5) a = ".";
    else if (k < 7 || g.labels.empty()) { a = "F" + std::to_string(g.forward++); g.labels.push_back(a); }
    else a = g.pick(g.labels);
    // only a sum or difference keeps an address an address
    if (g.chance(40)) a += std::string(g.chance(50) ? " + " : "-") + "(" + expr(g, 1) + ")";
    return a;
}

std::string item(Gen& g, bool words) {
    if (g.chance(words ? 40 : 15)) {
        std::string a = address(g);
        return words || g.chance(30) ? a : std::string(g.chance(50) ? "<" : ">") + "(" + a + ")";
    }
    return expr(g, 1 + g.below(3));
}

std::string text(Gen& g) {
    std::string body;
    for (int n = 1 + g.below(10); n > 0; --n) {
        int k = g.below(20);
        body += k == 0 ? ';' : k == 1 ? ',' : k == 2 ? ' ' : static_cast<char>('a' + g.below(26));
    }
    if (g.chance(20)) body += "\\n";
    const char delimiters[] = "\"/|#!";
    char d = delimiters[g.below(5)];
    return d + body + d;
}

void data_line(Gen& g) {
    static const char* const BYTES[] = {".db", ".byte", ".fcb"};
    static const char* const WORDS[] = {".dw", ".word", ".fdb"};
    static const char* const TEXT[] = {".ascii", ".str", ".fcc", ".asciz", ".strz"};
    static const char* const SPACE[] = {".blkb", ".ds", ".rmb", ".rs"};
    int k = g.below(10);
    std::string s = "\t";
    if (k < 4 || k > 7) {
        bool words = k >= 8;
        s += std::string(words ? WORDS[g.below(3)] : BYTES[g.below(3)]) + "\t";
        for (int n = 1 + g.below(5), i = 0; i < n; ++i) s += (i ? (g.chance(50) ? ", " : ",") : "") + item(g, words);
    } else if (k < 6) {
        s += std::string(TEXT[g.below(5)]) + "\t" + text(g);
    } else if (k == 6) {
        s += std::string(SPACE[g.below(4)]) + "\t" + std::to_string(g.below(5));
    } else {
        s += ". = . + " + std::to_string(g.below(4));
    }
    if (g.chance(20)) s += "\t; note, with ; and 'quote";
    g.line(s);
}

// An ordinary label opens a new block of n$ labels; some n$ labels in it, used before and
// after their definition.
void block(Gen& g) {
    std::string name = "L" + std::to_string(g.next_label++);
    g.locals.clear();
    for (int n = g.below(3), i = 0; i < n; ++i) g.locals.push_back(std::to_string(1 + g.below(99)) + "$");
    std::vector<std::string> unique;
    for (const std::string& l : g.locals) {
        bool seen = false;
        for (const std::string& u : unique) seen = seen || u == l;
        if (!seen) unique.push_back(l);
    }
    g.locals = unique;
    g.line(name + ":" + (g.chance(50) ? "\t.db\t" + expr(g, 1) : ""));
    g.labels.push_back(name);
    size_t placed = 0;
    for (int n = 1 + g.below(5), i = 0; i < n; ++i) {
        if (placed < g.locals.size() && g.chance(40)) g.line(g.locals[placed++] + ":");
        if (g.chance(15)) {
            // an assignment inside the block: the n$ labels go on
            std::string c = "C" + std::to_string(g.consts.size());
            std::string v = expr(g, 1);
            g.line(g.chance(50) ? "\t" + c + " = " + v : c + (g.chance(50) ? " == " : " =: ") + v);
            g.consts.push_back(c);
        }
        data_line(g);
    }
    while (placed < g.locals.size()) g.line(g.locals[placed++] + ":\t.db\t0");
}

void conditional(Gen& g) {
    static const char* const IFS[] = {".if", ".ifne", ".ifeq", ".ifgt", ".iflt"};
    g.line(std::string("\t") + IFS[g.below(5)] + "\t" + expr(g, 1 + g.below(2)));
    g.line("\t.db\t" + expr(g, 1));
    if (g.chance(50)) {
        g.line("\t.else");
        g.line("\t.db\t" + expr(g, 1) + ", " + expr(g, 1));
    }
    g.line("\t.endif");
}

void macro(Gen& g) {
    std::string name = "m" + std::to_string(g.macros++);
    g.line("\t.macro\t" + name + " a, b");
    g.line("\t.db\ta, b + 1, a ^ b");
    g.line("\t.endm");
    // blanks separate macro arguments as commas do: none inside an argument
    auto tight = [](std::string e) { e.erase(std::remove(e.begin(), e.end(), ' '), e.end()); return e; };
    for (int n = 1 + g.below(2); n > 0; --n) g.line("\t" + name + "\t" + tight(expr(g, 1)) + ", " + tight(expr(g, 1)));
}

}  // namespace

std::string generate_asxxxx(uint64_t seed) {
    Gen g{std::mt19937_64(seed), {}, {}, {}, {}, 0, 0, 0};
    g.line("\t.area\tCODE (ABS)");
    g.line("\t.org\t" + number(g, 0x1000 + g.below(0x70) * 0x100));
    for (int n = 1 + g.below(4), i = 0; i < n; ++i) {
        std::string c = "K" + std::to_string(i);
        std::string v = expr(g, 1);
        int form = g.below(4);
        g.line(form == 0 ? c + " = " + v : form == 1 ? "\t" + c + "\t=\t" + v : form == 2 ? c + "\t.equ\t" + v : c + " == " + v);
        g.consts.push_back(c);
    }
    for (int n = 2 + g.below(6), i = 0; i < n; ++i) {
        int k = g.below(10);
        if (k < 6) block(g);
        else if (k < 8) conditional(g);
        else if (k < 9) macro(g);
        else data_line(g);
    }
    for (int i = 0; i < g.forward; ++i) g.line("F" + std::to_string(i) + ":\t.db\t" + std::to_string(i));
    return g.out;
}
