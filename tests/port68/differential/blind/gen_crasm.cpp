// SPDX-License-Identifier: MIT
// gen_crasm: random 6801 programs for the crasm cross assembler.
// Usage: gen_crasm SEED COUNT OUTDIR   -> OUTDIR/0000.asm ... (standard library only)
// Constructs are taken from the crasm manual page (SYNTAX, Labels, Constants,
// Expressions, Pseudo-mnemonics); see README.md for the list and the dropped ones.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace std;

// Builds each test program in memory as a list of source lines and then writes it to its own
// numbered file. A fresh generator per file owns one random stream, which drives a weighted choice
// among statement builders that append finished lines to a shared buffer. Operands come from a
// depth-limited recursive expression generator that refers to symbols recorded by earlier
// statements. A builder therefore records a new name after its own line is built, and the CPU
// model is chosen before the first instruction is generated. The number of buffered lines decides
// when a program is long enough.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed ^ 0x1234567ULL) {
        // scramble the seed so that programs with neighbouring seeds get unrelated streams
        for (int i = 0; i < 4; i++) s = next() ^ (s << 1);
    }
    // This is the SplitMix64 step: the state advances by a fixed odd constant, and the shifts and
    // multiplications mix a copy, so the mixing never feeds back into the state.
    uint64_t next() {
        uint64_t z = (s += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Both ends are inclusive. range(-100, 100) takes the draw modulo 201 and adds -100. hi must
    // not be below lo, since hi == lo - 1 would give a modulus of zero.
    int range(int lo, int hi) { return lo + (int)(next() % (uint64_t)(hi - lo + 1)); }
    bool chance(int pct) { return range(0, 99) < pct; }
    // The vector must not be empty, because its size is the modulus. Callers test the symbol
    // tables for emptiness before picking from them.
    template <class T> const T &pick(const vector<T> &v) { return v[next() % v.size()]; }
};

// A width of 0 means no padding, so 10 gives "A" and 0 still gives "0".
static string hexs(unsigned v, int w = 0, bool upper = true) {
    char b[32];
    snprintf(b, sizeof b, upper ? "%0*X" : "%0*x", w, v);
    return b;
}

struct Gen {
    Rng r;
    // One entry per source line without its newline. The size doubles as the program's length so
    // far, which both the stop condition and the limits on conditional blocks use.
    vector<string> out;
    vector<string> consts;   // EQU/= symbols: usable anywhere (values known in pass 1)
    vector<string> labels;   // earlier address labels (global)
    vector<string> bitsyms;  // symbols holding a bit reference abs{n}
    set<string> used;        // all global names (case-insensitive: stored lower)
    // It advances on each attempt in fresh(), even a rejected one, so a retry tries a new number.
    int nameCounter = 0;
    // Shared by all builders of local labels, so a number is not used twice in a program,
    // whichever builder takes it.
    int localCounter = 0;
    // This vector, macroArgs and macroKind are parallel: index i describes one macro in all three,
    // so defineMacro must push to each of them.
    vector<string> macros;   // defined macro names
    vector<int> macroArgs;   // number of args each macro needs
    vector<int> macroKind;
    // Set once at the start of program(). When true, insn() leaves out the 6801 additions such as
    // mul, ldd and brn.
    bool m6800 = false;

    explicit Gen(uint64_t seed) : r(seed) {}

    void emit(const string &s) { out.push_back(s); }

    // Picks a spelling pattern, fills in the stem and counter, and accepts the name if its
    // lower-case form is new. Lower-casing matters because refcase() may later write the name in
    // any mix of cases.
    string fresh(const char *stem) {
        // labels: letters, digits, '_' and '.', not starting with a digit
        static const vector<string> forms = {"%s%d", "%s_%d", "%s.%d", "_%s%d", "%s%dx_y", "%s%d.z"};
        for (;;) {
            char b[64];
            snprintf(b, sizeof b, r.pick(forms).c_str(), stem, nameCounter++);
            string s = b;
            string lo;
            for (char c : s) lo += (char)tolower((unsigned char)c);
            if (used.count(lo)) continue;
            used.insert(lo);
            return s;
        }
    }
    // labels are case insensitive: reference them with random case changes
    string refcase(const string &s) {
        if (!r.chance(30)) return s;
        string t = s;
        for (char &c : t)
            if (r.chance(50)) c = (char)(isupper((unsigned char)c) ? tolower((unsigned char)c) : toupper((unsigned char)c));
        return t;
    }

    // ---- numbers in every radix of the Constants table ----
    string number(unsigned v) {
        // Four of the eleven outcomes give plain decimal (0 and 8 to 10) and three give binary, so
        // those two forms turn up more often than the others.
        switch (r.range(0, 10)) {
        case 0: return to_string(v);
        case 1: return "$" + hexs(v, 0, r.chance(50));
        // With the H suffix the text must begin with a digit or it would read as a symbol: 255
        // becomes "FF", then "0FFH".
        case 2: { string h = hexs(v, 0, r.chance(50)); if (!isdigit((unsigned char)h[0])) h = "0" + h; return h + (r.chance(50) ? "H" : "h"); }
        case 3: return (r.chance(50) ? "0x" : "0X") + hexs(v, 0, r.chance(50));
        case 4: { char b[32]; snprintf(b, sizeof b, "%o", v); return string(b) + (r.chance(50) ? "Q" : "q"); }
        case 5: case 6: case 7: {
            string bits;
            unsigned x = v;
            // The loop body runs before the test, so zero yields "0" rather than an empty string.
            do { bits = char('0' + (x & 1)) + bits; x >>= 1; } while (x);
            // Small values are sometimes padded to a full byte, so 5 may appear as 101 or
            // 00000101.
            if (v < 256 && r.chance(30)) while (bits.size() < 8) bits = "0" + bits;
            int f = r.range(0, 2);
            if (f == 0) return "%" + bits;
            if (f == 1) return bits + (r.chance(50) ? "B" : "b");
            return (r.chance(50) ? "0b" : "0B") + bits;
        }
        default: return to_string(v);
        }
    }
    string charconst() {
        static const vector<string> one = {"'a'", "'Z'", "'0'", "' '", "'\\n'", "'\\''", "'\"'", "'\\t'", "'\\r'",
                                           "'\\0'", "\"a\"", "\"'\"", "\"\\n\"", "\"\\\"\"", "'~'", "'#'"};
        static const vector<string> two = {"'AB'", "'xy'", "\"AB\"", "\"q1\"", "'a\\n'", "\"\\t\\0\""};
        return r.chance(70) ? r.pick(one) : r.pick(two);
    }
    string literal() {
        // Small values are favoured: 20% fall in 0 to 15, 30% in a byte, 20% in a word, 10% in 24
        // bits, and the remaining 20% are character constants.
        int k = r.range(0, 9);
        if (k < 2) return number((unsigned)r.range(0, 15));
        if (k < 5) return number((unsigned)r.range(0, 255));
        if (k < 7) return number((unsigned)r.range(0, 65535));
        if (k < 8 ) return number((unsigned)r.next() & 0xFFFFFFu);
        return charconst();
    }
    // Yields 2 to 17, negated a quarter of the time, so a generated division never has a zero
    // divisor. The negative form carries its own parentheses because it follows the "/" operator
    // directly.
    string divisor() {
        int d = r.range(2, 17);
        if (r.chance(25)) return "(-" + number((unsigned)d) + ")";
        return number((unsigned)d);
    }
    // term: constant, symbol, paren, unary, bit functions
    string term(int depth, bool allowLabels, bool allowPC) {
        // A case whose symbol table is empty or whose flag is off falls through to the
        // parenthesised expression below, or to a literal at depth 0. Early in a program, when few
        // symbols exist, expressions therefore lean towards those two forms.
        int k = r.range(0, 13);
        if (k <= 3) return literal();
        if (k <= 5 && !consts.empty()) return refcase(r.pick(consts));
        if (k == 6 && allowLabels && !labels.empty()) return refcase(r.pick(labels));
        // Without any labels the first form is forced, since the second needs one to subtract from
        // "*".
        if (k == 7 && allowPC) return labels.empty() || r.chance(30) ? "(*+" + number((unsigned)r.range(0, 9)) + ")" : "(*-" + refcase(r.pick(labels)) + ")";
        if (k == 8 && !bitsyms.empty()) return (r.chance(50) ? "ADDR(" : "BIT(") + refcase(r.pick(bitsyms)) + ")";
        if (k == 9 && depth > 0) {
            // The operand is generated with allowPC off, so "*" in its location-counter sense does
            // not end up under a unary operator.
            string t = term(depth - 1, allowLabels, false);
            if (t[0] == '-' || t[0] == '~') t = "(" + t + ")";  // "--x" is rejected
            return (r.chance(50) ? "-" : "~") + t;
        }
        // Each recursion lowers depth by one and depth 0 ends in a literal, which bounds the
        // nesting.
        if (depth > 0) return "(" + expr(depth - 1, allowLabels, allowPC) + ")";
        return literal();
    }
    // Chains up to three operators onto a first term; at depth 0 it is a single term. allowPC
    // reaches just that first term, so the location counter can appear at most once, as the
    // leftmost operand.
    string expr(int depth, bool allowLabels = true, bool allowPC = false) {
        string e = term(depth, allowLabels, allowPC);
        int n = depth > 0 ? r.range(0, 3) : 0;
        static const vector<string> ops = {"+", "-", "*", "/", "<<", ">>", "&", "|", "^"};
        // The length is tested before appending, so the result can run past 45 characters by the
        // last operand added.
        for (int i = 0; i < n && e.size() < 45; i++) {  // crasm splits source lines longer than 255 characters
            string op = r.pick(ops);
            string sp = r.chance(30) ? " " : "";
            string rhs;
            if (op == "/") rhs = divisor();
            else if (op == "<<" || op == ">>") rhs = number((unsigned)r.range(0, 15));
            else {
                rhs = term(depth - 1, allowLabels, false);
                if (rhs[0] == '-' || rhs[0] == '~') rhs = "(" + rhs + ")";  // unary after binary op: parenthesised
            }
            // The parentheses enclose everything built so far, not just the last operand: "1+6"
            // followed by "/" and "3" becomes "(1+6/3)", and a later "&7" then applies to the
            // whole result.
            if (op == "/" || ((op == "<<" || op == ">>") && inCond)) e = "(" + e + sp + op + sp + rhs + ")";  // keep the divisor from binding to a later & | ^ * << >>
            else e += sp + op + sp + rhs;
        }
        return e;
    }
    // an expression standing alone must not be wholly parenthesised (crasm warns: addressing-mode look-alike)
    static bool wrapped(const string &e) {
        if (e.empty() || e[0] != '(' || e.back() != ')') return false;
        int d = 0;
        for (size_t i = 0; i < e.size(); i++) {
            if (e[i] == '\'' ) { i += (i + 2 < e.size() && e[i + 1] == '\\') ? 3 : 2; continue; }
            if (e[i] == '"') { i++; while (i < e.size() && e[i] != '"') { if (e[i] == '\\') i++; i++; } continue; }
            if (e[i] == '(') d++;
            if (e[i] == ')') { d--; if (d == 0 && i + 1 < e.size()) return false; }
        }
        return true;
    }
    // Used where an expression stands alone as an operand. Adding zero in front keeps the value:
    // "(3)*2" becomes "0+(3)*2".
    string bare(int depth, bool allowLabels = true, bool allowPC = false) {
        string e = expr(depth, allowLabels, allowPC);
        if (!e.empty() && e[0] == '(') e = "0+" + e;  // a leading '(' draws the "External parenthesis" warning
        return e;
    }
    bool inCond = false;  // inside IF, "<<" would be read as the relation "<"
    // Each spelling is the value 255, so the choice varies the radix syntax without changing the
    // result. mask16() does the same for 65535.
    string mask8() {
        static const vector<string> m = {"$FF", "255", "0FFH", "0xff", "%11111111", "377Q", "11111111B"};
        return r.pick(m);
    }
    string mask16() {
        static const vector<string> m = {"$FFFF", "65535", "0FFFFH", "0xFFFF"};
        return r.pick(m);
    }
    // Every path gives something that fits a byte. The mask is applied outside the parentheses, so
    // it limits the whole expression: a result of -1 becomes 255 and 300 becomes 44.
    string byteExpr(bool labelsOk = true, bool withPc = false) {
        if (r.chance(25)) return number((unsigned)r.range(0, 255));
        if (r.chance(10)) { static const vector<string> c1 = {"'k'", "'\\n'", "\"'\"", "'\"'", "\"\\\"\"", "' '"}; return r.pick(c1); }
        return "(" + expr(r.range(1, 3), labelsOk, withPc) + ")&" + mask8();
    }
    string wordExpr(bool labelsOk = true, bool withPc = false) {
        // A bare label is emitted without a mask, which exercises plain address references in word
        // data and wide immediates.
        if (r.chance(15) && !labels.empty()) return refcase(r.pick(labels));
        if (r.chance(15)) return number((unsigned)r.range(0, 65535));
        return "(" + expr(r.range(1, 3), labelsOk, withPc) + ")&" + mask16();
    }
    // expr() reads inCond at every recursion level, so the flag is raised around the whole
    // condition. It must be lowered again, because the statements in the branches use the same
    // expression code.
    string condExpr() {
        inCond = true;
        string c = condExpr1();
        inCond = false;
        return c;
    }
    string condExpr1() {
        // IF condexpr: a plain expression or "expr relop expr" (relational operators are only accepted here)
        if (r.chance(30)) return bare(r.range(0, 2), true, false);
        static const vector<string> rel = {"<", ">", "<=", ">=", "<>", "=", "==", "!="};
        string sp = r.chance(40) ? " " : "";
        return bare(r.range(0, 2), true, false) + sp + r.pick(rel) + sp + bare(r.range(0, 2), true, false);
    }
    // Joins one to four fragments. A double quote inside the text occurs only in escaped form,
    // since a plain one would end the string early.
    string ascString() {
        static const vector<string> parts = {"hello", " ", "A-Z", "x,y", "semi;colon", "\\n", "\\r", "\\t", "\\0",
                                             "\\\"", "\\'", "\\\\", "'", "1+2", "*", "$20", "#"};
        string s;
        int n = r.range(1, 4);
        for (int i = 0; i < n; i++) s += r.pick(parts);
        return "\"" + s + "\"";
    }

    // ------- statements -------
    string maybeLabel(bool allowLocal) {
        if (r.chance(35)) {
            string l = fresh(r.chance(50) ? "lab" : "Tbl");
            pendingLabels.push_back(l);
            return l;
        }
        if (allowLocal && r.chance(15)) {
            string l = "." + (r.chance(50) ? to_string(++localCounter) : "loc" + to_string(++localCounter));
            return l;
        }
        return "";
    }
    // Holds labels whose line is still being built. Without this delay a statement's operands
    // could refer to the label defined on that same line.
    vector<string> pendingLabels;
    void commitLabels() {
        for (auto &l : pendingLabels) labels.push_back(l);
        pendingLabels.clear();
    }
    string line(const string &label, const string &op, const string &args) {
        string s = label;
        // An unlabelled line must start with white space, otherwise the mnemonic would stand in
        // the label column.
        s += r.chance(50) ? "\t" : (label.empty() ? "        " : " ");
        s += op;
        if (!args.empty()) s += (r.chance(70) ? "\t" : " ") + args;
        if (r.chance(10)) s += "\t; comment, with ' and \" chars";
        return s;
    }
    string list(int n, bool word) {
        string s;
        // Long lists stop early: once the text reaches 110 characters no further item is added, so
        // fewer than n may appear.
        for (int i = 0; i < n && s.size() < 110; i++) {
            if (i) s += r.chance(70) ? "," : ", ";
            s += word ? wordExpr(true, true) : byteExpr(true, true);
        }
        return s;
    }

    void dataStmt(bool inMacro) {
        string lab = inMacro ? "" : maybeLabel(true);
        // Cases 8 and 9 go to the default, so a fifth of these statements are machine
        // instructions.
        int k = r.range(0, 9);
        switch (k) {
        case 0: case 1: emit(line(lab, r.chance(50) ? "db" : "DB", list(r.range(1, 5), false))); break;
        case 2: emit(line(lab, r.chance(50) ? "dw" : "DW", list(r.range(1, 4), true))); break;
        case 3: { string s; int n = r.range(1, 3); for (int i = 0; i < n; i++) { if (i) s += ","; s += bare(r.range(0, 3), true, true); } emit(line(lab, "dl", s)); break; }
        case 4: emit(line(lab, "ddb", list(r.range(1, 3), true))); break;
        case 5: emit(line(lab, "asc", ascString())); break;
        case 6: {
            // The count is kept to 0 to 7 and uses no address labels or location counter, because
            // the reserved size itself decides the addresses of what follows. Zero is a possible
            // count.
            string cnt = r.chance(50) ? number((unsigned)r.range(0, 6)) : "(" + expr(r.range(0, 2), false, false) + ")&7";
            if (r.chance(50)) emit(line(lab, "ds", cnt));
            else emit(line(lab, "ds", cnt + "," + byteExpr(false)));
            break;
        }
        case 7: emit(line(lab, "align", r.chance(50) ? "even" : "ODD")); break;
        default: insn(lab); break;
        }
        // Must come after the emit, so the new label becomes available from the next statement on.
        commitLabels();
    }

    // --- MC6801 instructions with operands built from expressions ---
    void insn(const string &lab) {
        static const vector<string> inh00 = {"aba", "asla", "aslb", "asra", "asrb", "cba", "clc", "cli", "clra", "clrb",
                                             "clv", "coma", "comb", "daa", "deca", "decb", "des", "dex", "inca", "incb",
                                             "ins", "inx", "lsra", "lsrb", "nega", "negb", "nop", "psha", "pshb", "pula",
                                             "pulb", "rola", "rolb", "rora", "rorb", "sba", "sec", "sei", "sev",
                                             "tab", "tap", "tba", "tpa", "tsta", "tstb", "tsx", "txs"};
        static const vector<string> inh01 = {"abx", "asld", "lsrd", "mul", "pshx", "pulx"};
        static const vector<string> acc = {"adca", "adcb", "adda", "addb", "anda", "andb", "bita", "bitb", "cmpa",
                                           "cmpb", "eora", "eorb", "ldaa", "ldab", "oraa", "orab", "sbca", "sbcb",
                                           "suba", "subb"};
        static const vector<string> st = {"staa", "stab"};
        static const vector<string> w00 = {"cpx", "ldx", "lds"};
        static const vector<string> w01 = {"addd", "subd", "ldd"};
        static const vector<string> wst = {"stx", "sts"};
        static const vector<string> wst01 = {"std"};
        static const vector<string> mem = {"asl", "asr", "clr", "com", "dec", "inc", "lsr", "neg", "rol", "ror", "tst"};
        int k = r.range(0, 9);
        // Masks the address to 0 to 255, the range of direct addressing.
        auto dir = [&]() { return "(" + expr(r.range(0, 2)) + ")&" + mask8(); };
        auto ext = [&]() {
            if (!labels.empty() && r.chance(40)) return refcase(r.pick(labels));
            // The mask and the OR confine the address to $1000 to $7FFF, clear of the direct page.
            // For example, 5 becomes $1005 and $8FFF becomes $1FFF.
            return "((" + expr(r.range(0, 2)) + ")&$7FFF)|$1000";
        };
        // Indexed offsets are unsigned bytes on this CPU family, hence the 0 to 255 limit. The
        // first form leaves the offset out altogether.
        auto idx = [&]() {
            int f = r.range(0, 3);
            if (f == 0) return string(",x");
            if (f == 1) return number((unsigned)r.range(0, 255)) + ",x";
            return "(" + expr(r.range(0, 2)) + ")&" + mask8() + ",X";
        };
        // Stores pass imm as false, since there is no immediate form for them. wide affects the
        // immediate operand alone, choosing a 16-bit value for instructions on X, S or D.
        auto memop = [&](bool imm, bool wide) {
            int m = r.range(imm ? 0 : 1, 3);
            if (m == 0) return "#" + (wide ? wordExpr() : byteExpr());
            if (m == 1) return dir();
            if (m == 2) return ext();
            return idx();
        };
        // Together with the one-in-ten draw above, this makes about 21% of instructions inherent.
        if (r.chance(12)) k = 0;  // more inherent instructions
        switch (k) {
        case 0: emit(line(lab, r.pick(m6800 || r.chance(60) ? inh00 : inh01), "")); break;
        case 1: case 2: emit(line(lab, r.pick(acc), memop(true, false))); break;
        case 3: emit(line(lab, r.pick(st), memop(false, false))); break;
        case 4: emit(line(lab, r.pick(m6800 || r.chance(50) ? w00 : w01), memop(true, true))); break;
        case 5: emit(line(lab, r.pick(m6800 || r.chance(50) ? wst : wst01), memop(false, true))); break;
        // Read-modify-write instructions have no direct mode, so dir() is not offered here.
        case 6: emit(line(lab, r.pick(mem), r.chance(50) ? ext() : idx())); break;
        case 7: emit(line(lab, r.chance(50) ? "jsr" : "jmp", r.chance(50) ? ext() : idx())); break;
        default: {
            static const vector<string> br = {"bcc", "bcs", "beq", "bge", "bgt", "bhi", "ble", "bls", "blt", "bmi",
                                              "bne", "bpl", "bra", "bvc", "bvs", "bsr"};
            string op = (!m6800 && r.chance(10)) ? "brn" : r.pick(br);
            // The offset counts from the start of the two-byte branch, while the CPU counts from
            // its end. The encoded displacement is therefore -102 to 98, inside the signed byte
            // range of -128 to 127.
            int off = r.range(-100, 100);
            emit(line(lab, op, off >= 0 ? "*+" + number((unsigned)off) : "*-" + number((unsigned)-off)));
        }
        }
    }

    // local-label loop: .N defined then referenced backwards and forwards
    void localBlock() {
        string l1 = "." + to_string(++localCounter);
        string l2 = ".L" + to_string(++localCounter);
        emit(line(l1, "ldab", "#" + byteExpr(true)));
        emit(line("", "decb", ""));
        emit(line("", "bne", l1));
        emit(line("", "beq", l2));
        // The second byte is the distance between the two labels. The code between them takes 2 +
        // 1 + 2 + 2 + 2 bytes, counting these two, so its value is 9.
        emit(line("", "db", l1 + "&$FF," + l2 + "-" + l1));
        emit(line(l2, "dw", l1 + "," + l2));
    }

    // Values are built without labels or the location counter, so they depend only on numbers and
    // earlier symbols. If a redefinition is drawn while no constant exists, a new one is created
    // instead.
    void assign() {
        int k = r.range(0, 4);
        if (k == 0 && !consts.empty()) {
            // redefinition is allowed for EQU / = symbols
            string s = r.pick(consts);
            emit(s + (r.chance(50) ? " = " : "\tequ\t") + bare(r.range(0, 2), false, false));
            return;
        }
        string s = fresh(r.chance(50) ? "k" : "Val");
        if (k == 1) {
            string base = (!consts.empty() && r.chance(50)) ? refcase(r.pick(consts)) : number((unsigned)r.range(0, 0xFFFF));
            emit(s + "\tEQU\t" + base + "{" + number((unsigned)r.range(0, 7)) + "}");
            // Kept apart from consts, so that expressions reach a bit reference only through
            // ADDR() or BIT().
            bitsyms.push_back(s);
            return;
        }
        emit(s + (r.chance(50) ? " = " : "\tEQU ") + bare(r.range(0, 3), false, false));
        consts.push_back(s);
    }

    // depth is the number of further levels allowed, and only the first branch may nest. The
    // longest block is 9 lines at depth 0, 17 at depth 1 and 25 at depth 2.
    void ifBlock(int depth) {
        emit(line("", r.chance(50) ? "if" : "IF", condExpr()));
        int n = r.range(1, 3);
        bool nested = false;  // at most one nested conditional per branch
        for (int i = 0; i < n; i++) {
            if (depth > 0 && !nested && r.chance(25)) { nested = true; ifBlock(depth - 1); }
            else dataStmtNoLabel();
        }
        if (r.chance(60)) {
            emit(line("", "else", ""));
            n = r.range(1, 3);
            for (int i = 0; i < n; i++) dataStmtNoLabel();
        }
        emit(line("", r.chance(50) ? "endc" : "ENDC", ""));
    }
    void dataStmtNoLabel() {
        // inside conditionals: no labels, so label tables stay identical in both branches
        int k = r.range(0, 4);
        if (k == 0) emit(line("", "db", list(r.range(1, 4), false)));
        else if (k == 1) emit(line("", "dw", list(r.range(1, 3), true)));
        else if (k == 2) emit(line("", "asc", ascString()));
        else if (k == 3) insn("");
        else emit(line("", "ds", number((unsigned)r.range(1, 4)) + "," + byteExpr(false)));
    }

    // macros: \1..\N operands, \# operand count, EXITM, local .labels, recursion
    void defineMacro() {
        string name = fresh("mac");
        int kind = r.range(0, 3);
        int nargs = 0;
        emit(name + "\tmacro");
        if (kind == 0) {  // numeric operands
            nargs = r.range(1, 3);
            emit("\tdb\t\\#");
            for (int i = 1; i <= nargs; i++) emit("\tdw\t(\\" + to_string(i) + ")&$FFFF");
            emit("\tdb\t(\\1+" + to_string(nargs) + ")&$FF");
        } else if (kind == 1) {  // string operand + numeric
            nargs = 2;
            emit("\tasc\t\\1");
            emit("\tif\t\\#>=2");
            emit("\tddb\t(\\2)&$FFFF");
            // Leaves the macro once both operands have been handled, so the final "db 0" is
            // reached only with fewer than two operands.
            emit("\texitm");
            emit("\tendc");
            emit("\tdb\t0");
        } else if (kind == 2) {  // recursive macro with local label
            nargs = 1;
            emit(".L\tdb\t(\\1)&$FF");
            emit("\tif\t\\1>0");
            // The argument is substituted as text, so a call with 3 passes "3-1", then "3-1-1",
            // then "3-1-1-1", where the test fails. That is four expansions, each with its own .L.
            emit("\t" + name + "\t\\1-1");
            emit("\tendc");
            emit("\tdw\t.L");
        } else {  // mnemonic + operand pasted as text
            nargs = 2;
            emit(".x\t\\1\t\\2");
            emit("\tdb\t.x&$FF,\\#");
        }
        emit("\tendm");
        macros.push_back(name);
        macroArgs.push_back(nargs);
        macroKind.push_back(kind);
    }
    // macro operands: the expansion re-reads backslash sequences (\0 = operand count), so no C escapes here
    static bool hasBackslash(const string &x) { return x.find('\\') != string::npos; }
    // Needs at least one defined macro, which program() checks. Operands are shaped by the macro's
    // kind, and unsuitable ones are simply drawn again until they are short and free of
    // backslashes.
    void callMacro() {
        size_t i = r.next() % macros.size();
        string name = refcase(macros[i]);
        int kind = macroKind[i];
        string args;
        if (kind == 0) {
            for (int a = 0; a < macroArgs[i]; a++) {
                if (a) args += ",";
                string av;
                do av = r.chance(30) ? charconst() : bare(r.range(0, 2), true, false); while (hasBackslash(av) || av.size() > 40);  // operands past 59 characters are cut off silently
                args += av;
            }
        } else if (kind == 1) {
            string a, b;
            do a = ascString(); while (hasBackslash(a) || a.size() > 40);
            do b = bare(r.range(0, 2), true, false); while (hasBackslash(b) || b.size() > 40);
            args = a + "," + b;
        } else if (kind == 2) {
            // This number is the recursion depth of the macro, so it must stay small.
            args = number((unsigned)r.range(0, 3));
        } else {
            static const vector<string> ops = {"ldaa", "ldab", "adda", "cmpb", "eora"};
            string b;
            do b = byteExpr(true); while (b.size() > 40 || hasBackslash(b));  // long substituted operands were rejected (see README)
            args = r.pick(ops) + ",#" + b;
        }
        string lab = r.chance(30) ? fresh("at") : "";
        emit(line(lab, name, args));
        if (!lab.empty()) labels.push_back(lab);
    }

    void dummyBlock() {
        // DUMMY: defines labels without generating code; CODE returns to code
        emit(line("", "dummy", ""));
        // Places the variables at low addresses, so later references to these labels can point
        // into the direct page.
        emit("\t* = " + number((unsigned)r.range(0, 0x7F)));
        int n = r.range(1, 3);
        for (int i = 0; i < n; i++) {
            string v = fresh("var");
            int k = r.range(0, 2);
            if (k == 0) emit(v + "\tds\t" + number((unsigned)r.range(1, 4)));
            else if (k == 1) emit(v + "\tdw\t0");
            else emit(v + "\tdb\t0");
            labels.push_back(v);
        }
        emit(line(".d" + to_string(++localCounter), "ds", "1"));
        emit(line("", "code", ""));
        // pc is the generator's own record of the last origin, not the assembler's location
        // counter. It moves on by $800 before the new origin is written.
        pc += 0x800;
        emit("\t* = " + number((unsigned)pc));
    }

    unsigned pc = 0;
    bool namDone = false, pageDone = false;
    // Writes the header and then adds random statements until the target length is reached. Call
    // it once per object, since the buffer and symbol tables are not reset.
    string program() {
        m6800 = r.chance(20);
        int target = r.range(20, 68);
        emit("; random crasm program");
        emit(string("\tcpu\t") + (m6800 ? "6800" : (r.chance(50) ? "6801" : "6803")));
        if (r.chance(30)) emit("\toutput scode");
        // The first origin is a multiple of $100 from $0100 to $6000.
        pc = (unsigned)r.range(1, 0x60) * 0x100;
        emit(string(r.chance(50) ? "\t* = " : "\t*\tequ\t") + number(pc));
        emit("\tcode");
        for (int i = 0; i < 2; i++) assign();
        int nmac = 0;
        while ((int)out.size() < target) {
            int k = r.range(0, 19);
            if (k <= 7) dataStmt(false);
            else if (k <= 9) assign();
            else if (k <= 11 && out.size() + 16 <= 80) ifBlock(out.size() + 55 <= 80 ? 2 : out.size() + 32 <= 80 ? 1 : 0);
            else if (k == 12 && nmac < 3) { defineMacro(); nmac++; }
            else if (k <= 14 && !macros.empty()) callMacro();
            else if (k == 15) localBlock();
            else if (k == 16 && r.chance(40)) dummyBlock();
            else if (k == 17 && r.chance(50)) {
                emit("\tcode");  // new local-label scope
            } else if (k == 18 && r.chance(50)) {
                pc += 0x800;
                emit("\t* = " + number(pc));
            } else if (k == 19 && r.chance(30)) {
                // listing-only pseudo-mnemonics (no bytes)
                static const vector<string> lst = {"\tmlist on", "\tclist off", "\tnam generated test", "\tpage",
                                                   "\tpage 0,132", "\tskip 2", "\tilist on"};
                string l = r.pick(lst);
                if (l.find("nam") != string::npos) { if (namDone) l = "\tpage"; namDone = true; }  // a second NAM warns
                if (l.find("0,132") != string::npos) { if (pageDone) l = "\tpage"; pageDone = true; }  // so does a second PAGE c,r
                emit(l);
                // Listing is switched back on right after the single hidden statement, so the rest
                // of the program stays visible.
                if (r.chance(30)) { emit("\tlist off"); dataStmtNoLabel(); emit("\tlist on"); }
            } else dataStmt(false);
        }
        string s;
        for (auto &l : out) s += l + "\n";
        return s;
    }
};

int main(int argc, char **argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: %s SEED COUNT OUTDIR\n", argv[0]);
        return 2;
    }
    // Base 0 accepts decimal, 0x hexadecimal and leading-zero octal seeds.
    uint64_t seed = strtoull(argv[1], nullptr, 0);
    int count = atoi(argv[2]);
    string dir = argv[3];
    for (int i = 0; i < count; i++) {
        // Seeds are spaced 1000003 apart, so runs with neighbouring seeds share no generator seed
        // until COUNT exceeds that. Each file depends on SEED and its index alone, so raising
        // COUNT leaves the earlier files unchanged.
        Gen g(seed * 1000003ULL + (uint64_t)i);
        char name[32];
        snprintf(name, sizeof name, "/%04d.asm", i);
        ofstream f(dir + name);
        // The output directory must already exist, because opening a file does not create it.
        // Files written before a failure stay in place.
        if (!f) { fprintf(stderr, "cannot write %s%s\n", dir.c_str(), name); return 1; }
        f << g.program();
    }
    return 0;
}
