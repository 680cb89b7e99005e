// SPDX-License-Identifier: MIT
// gen_dasm: random 6803 programs for dasm (processor 6803).
// Usage: gen_dasm SEED COUNT OUTDIR   -> OUTDIR/0000.asm ... (standard library only)
// Constructs are taken from the dasm Technical Reference Manual (chapters 4 Numbers,
// Expressions and Operators; 5 Symbols and Labels; 6 Directives; 7 Macros); see README.md.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using namespace std;

// Writes random 6803 source files for dasm, one per index, and draws each choice from a generator
// that main() seeds for that file. program() emits a short header, then adds randomly drawn
// constructs until a target number of lines is reached. The lower methods return pieces of text,
// which ln() joins into a source line and emit() appends to the output list. Constants, labels and
// macros are recorded along with the lines that define them, and later expressions pick their
// operands from those lists. At the end the start values of macro counters are inserted near the
// top and the lines are joined.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed ^ 0x7654321ULL) {
        // scramble the seed so that programs with neighbouring seeds get unrelated streams
        for (int i = 0; i < 4; i++) s = next() ^ (s << 1);
    }
    uint64_t next() {
        // The state itself moves by a fixed odd constant, so it passes through all 2^64 values
        // before repeating, even from 0; the multiply steps below mix only the copy in z.
        uint64_t z = (s += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Both ends are included: range(-100, 100) picks among 201 values. hi must not be below lo,
    // since hi = lo - 1 would make the divisor zero.
    int range(int lo, int hi) { return lo + (int)(next() % (uint64_t)(hi - lo + 1)); }
    bool chance(int pct) { return range(0, 99) < pct; }
    // The vector must not be empty, because its size is the divisor; callers test lists such as
    // consts or labels first. The result refers into v, so it must be copied before a temporary v
    // goes away.
    template <class T> const T &pick(const vector<T> &v) { return v[next() % v.size()]; }
};

static string hexs(unsigned v, bool upper) {
    char b[32];
    snprintf(b, sizeof b, upper ? "%X" : "%x", v);
    return b;
}

struct Gen {
    Rng r;
    vector<string> out;
    // A SET symbol stands both here and in sets: expressions draw from this list, while assign()
    // uses the other one to choose what to reassign.
    vector<string> consts;  // EQU / = / SET symbols (known values)
    vector<string> sets;    // SET symbols (may be reassigned)
    vector<string> labels;  // address labels (global; forward references are fine in dasm)
    vector<string> eqms;    // EQM expressions using ".." (for DV)
    set<string> used;
    int nameCounter = 0, localCounter = 0;
    struct Mac { string name; int kind = 0; int nargs = 0; string counter; int uses = 0; };
    vector<Mac> macros;
    explicit Gen(uint64_t seed) : r(seed) {}

    void emit(const string &s) { out.push_back(s); }
    // Returns a name not handed out before. The counter moves on at every try, so a clash with a
    // used name leads to a new number and not to an endless loop. With stem K and counter 7 the
    // result is K7, K_7, _K7, @K7 or K7x.
    string fresh(const char *stem) {
        static const vector<string> forms = {"%s%d", "%s_%d", "_%s%d", "@%s%d", "%s%dx"};
        for (;;) {
            char b[64];
            snprintf(b, sizeof b, r.pick(forms).c_str(), stem, nameCounter++);
            if (used.insert(b).second) return b;
        }
    }
    // ---- numbers: % binary, 0 octal, decimal, $ hex, 'c character ----
    // dasm mis-parses a %binary literal inside a longer expression in several operator
    // contexts (e.g. "[1]<3|%1", "[1]&&3?%1"), so binary is used for standalone numbers only
    string number(unsigned v, bool binOk = false) {
        // Without binOk the draw stops at 4, which leaves out the binary case. The value 10 can
        // come out as 10, $a, $A or 012, and with binOk also as %1010.
        switch (r.range(0, binOk ? 6 : 4)) {
        case 0: case 1: return to_string(v);
        case 2: case 3: return "$" + hexs(v, r.chance(50));
        case 4: { char b[32]; snprintf(b, sizeof b, "0%o", v); return b; }
        case 5: {
            string bits; unsigned x = v;
            // The body runs before the test so that 0 still gives the digit in %0. Each bit is put
            // in front of the earlier ones, which leaves the highest bit first.
            do { bits = char('0' + (x & 1)) + bits; x >>= 1; } while (x);
            return "%" + bits;
        }
        default: return to_string(v);
        }
    }
    string charconst() {
        static const vector<string> c = {"'a", "'Z", "'0", "'#", "'\"", "'[", "'~", "'A", "';"};
        return r.pick(c);
    }
    string literal() {
        // Small values are favoured: two draws in ten stay within 0 to 15, three within a byte,
        // two within 16 bits, one goes up to 24 bits, and the last two give a character constant.
        int k = r.range(0, 9);
        if (k < 2) return number((unsigned)r.range(0, 15));
        if (k < 5) return number((unsigned)r.range(0, 255));
        if (k < 7) return number((unsigned)r.range(0, 65535));
        if (k < 8) return number((unsigned)(r.next() & 0xFFFFFF));
        return charconst();
    }
    char lb() { return useRound ? '(' : '['; }
    char rb() { return useRound ? ')' : ']'; }
    bool useRound = false;  // brackets: [] always, () only in directives
    string grp(const string &e) { return string(1, lb()) + e + string(1, rb()); }
    // Returns one operand. When the drawn kind is not available, for instance a constant while
    // consts is empty, control falls through to a nested expression or, at depth 0, to a literal.
    // Each nested call lowers depth, which is what ends the mutual recursion with expr(). labelsOk
    // = false keeps out both labels and the current location, leaving literals and constants.
    string term(int depth, bool labelsOk) {
        int k = r.range(0, 13);
        if (k <= 3) return literal();
        if (k <= 5 && !consts.empty()) return r.pick(consts);
        if (k == 6 && labelsOk && !labels.empty()) return r.pick(labels);
        if (k == 7 && labelsOk) return r.chance(50) ? "." : grp("*");  // current location
        if (k == 8 && depth > 0) {
            static const vector<string> un = {"-", "~", "!", "<", ">"};
            string t = term(depth - 1, labelsOk);
            // An operand that itself begins with an operator gets brackets, so that two signs
            // never touch: < before < would otherwise read as a shift.
            if (t[0] == '-' || t[0] == '~' || t[0] == '!' || t[0] == '<' || t[0] == '>') t = grp(t);
            return grp(r.pick(un) + t);
        }
        if (k == 9 && !eqms.empty() && false) return r.pick(eqms);
        if (depth > 0) return grp(expr(depth - 1, labelsOk));
        return literal();
    }
    // Looks past opening brackets at the first real character, so [[-3]] counts as unary just like
    // -3. The * in the set also catches a bracketed current location, [*], and % catches binary
    // literals.
    static bool startsUnary(const string &t) {
        size_t i = 0;
        while (i < t.size() && (t[i] == '[' || t[i] == '(')) i++;
        return i < t.size() && string("-~!<>%*").find(t[i]) != string::npos;
    }
    // Builds the text from left to right: a first term, then up to three operator and operand
    // pairs. At depth 0 there is no operator, so depth - 1 below is never negative. The result has
    // no outer brackets of its own; a caller that adds a mask must group it first.
    string expr(int depth, bool labelsOk = true) {
        string e = term(depth, labelsOk);
        int n = depth > 0 ? r.range(0, 3) : 0;
        static const vector<string> ops = {"*", "/", "%", "+", "-", ">>", "<<", ">", ">=", "<", "<=", "==",
                                           "=", "!=", "&", "^", "|", "&&", "||", "?", "+", "-", "&", "|"};
        for (int i = 0; i < n; i++) {
            string op = r.pick(ops);
            string sp = r.chance(30) ? " " : "";
            string rhs;
            if (op == "/" || op == "%") {
                int d = r.range(2, 17);
                rhs = r.chance(25) ? grp("-" + number((unsigned)d)) : number((unsigned)d);
                // Closing the bracket here makes the next operator act on the whole result and not
                // on the divisor. With e = K1+$4, operator % and d = 7 the text becomes [K1+$4%7].
                e = grp(e + sp + op + sp + rhs);  // divisor stays a non-zero literal
                continue;
            }
            // Shift counts are literals from 0 to 15, since an arbitrary operand could be negative
            // or far wider than the value shifted. For other operators the operand is redrawn
            // while it starts badly; that ends because at least 4 of 14 draws give a literal,
            // which starts with a digit, $ or an apostrophe.
            if (op == "<<" || op == ">>") rhs = number((unsigned)r.range(0, 15));
            else rhs = term(depth - 1, labelsOk);
            // dasm rejects many right operands that start (even inside brackets) with a unary
            // operator or '*', e.g. "1 | 2 | -1", "1 == 2|[-1]", "1 / 2 + -1": see README
            while (startsUnary(rhs)) rhs = term(depth - 1, labelsOk);
            if (op == "*" && r.chance(50)) { e = grp(e) + op + grp(rhs); continue; }
            e += sp + op + sp + rhs;
        }
        return e;
    }
    // Each form fits in a byte. Whatever a free expression yields, the brackets and the &$FF mask
    // bring it down to 0 to 255: a value of $1234 becomes $34.
    string byteE(bool labelsOk = true) {
        if (r.chance(20)) return number((unsigned)r.range(0, 255), true);
        if (r.chance(10)) return "-" + number((unsigned)r.range(1, 128), true);  // -1..-128 accepted as bytes
        if (r.chance(10)) return (r.chance(50) ? "<" : ">") + grp(expr(r.range(0, 2), labelsOk));
        return grp(expr(r.range(1, 3), labelsOk)) + "&$FF";
    }
    string wordE(bool labelsOk = true) {
        if (r.chance(15) && !labels.empty() && labelsOk) return r.pick(labels);
        if (r.chance(15)) return number((unsigned)r.range(0, 65535), true);
        return grp(expr(r.range(1, 3), labelsOk)) + "&$FFFF";
    }
    string strlit() {
        static const vector<string> s = {"\"hello\"", "\"a;b\"", "\"it's\"", "\"x,y\"", "\"[1+2]\"", "\"{1}\"", "\" \""};
        return r.pick(s);
    }
    // Only names in this set may get the . or # prefix in ln(). Instructions are absent, and so
    // are macro names and endm, which therefore stay as written.
    static bool isDirective(const string &op) {
        static const set<string> d = {"dc", "byte", "BYTE", "word", "long", "ds", "hex", "align", "if", "IF", "else",
                                      "endif", "eif", "repeat", "repend", "subroutine", "ifconst", "IFCONST", "ifnconst"};
        return d.count(op) > 0;
    }
    string lab(bool col1label) { return col1label ? fresh("L") : ""; }
    // Joins label, operation and operands into one source line with random spacing. White space is
    // written even when the label is empty, because dasm would take a word in column 1 for a
    // label. Labels that start with a dot or end in $ get no colon.
    string ln(const string &label, const string &op, const string &args) {
        string s = label;
        if (!label.empty() && r.chance(30) && label[0] != '.' && label.back() != '$') s += ":";  // optional colon
        s += r.chance(50) ? "\t" : " ";
        string o = op;
        int p = r.range(0, 19);
        bool plain = op.find('.') == string::npos && isDirective(op);
        if (plain && p == 0) o = "." + o;
        else if (plain && p == 1 && label.empty()) o = "#" + o;  // directive prefixes (not after a label, not with .B/.W/.L)
        s += o;
        // The edit is made on a copy. Each replacement puts five characters in place of five and
        // removes the match, so the search comes to an end.
        string a = args;
        // dasm's comment scan counts the apostrophe of 'c as an open quote: a ';' inside a later
        // string would then start a comment, so such lines get no ';' in strings
        if (a.find('\'') != string::npos)
            for (size_t q; (q = a.find("\"a;b\"")) != string::npos;) a.replace(q, 5, "\"a:b\"");
        if (!a.empty()) s += (r.chance(60) ? "\t" : " ") + a;
        if (r.chance(8)) s += "\t; comment, 'quote' \"dq\"";
        return s;
    }
    // size is the element width in bytes. Widths 1 and 2 use expressions masked to fit, while any
    // other width takes an unmasked one.
    string dlist(int n, int size) {
        string s;
        for (int i = 0; i < n; i++) {
            if (i) s += r.chance(70) ? "," : ", ";
            if (size == 1) {
                // Of twenty draws, two give a string, two a character, one the checksum, one
                // decimal text and fourteen a byte expression. Decimal text takes as many bytes as
                // the number has digits, so its value is built without labels or the current
                // location; otherwise addresses could depend on their own layout.
                int f = r.range(0, 19);
                if (f < 2) s += strlit();
                else if (f < 4) s += charconst();
                else if (f == 4) s += "[...]&$FF";  // checksum of the data generated so far
                else if (f == 5) s += "[" + expr(r.range(0, 2), false) + "]d";  // value as decimal ASCII text
                else s += byteE();
            }
            else if (size == 2) s += wordE();
            else s += expr(r.range(0, 3));
        }
        return s;
    }
    // Emits exactly one line, either data or an instruction; the size estimates for conditional
    // blocks rely on that. With allowLabel false no label is defined, which matters inside a
    // conditional, where a skipped line would leave later references undefined.
    void data(bool allowLabel) {
        string L = allowLabel && r.chance(30) ? fresh("D") : "";
        int k = r.range(0, 13);
        static const vector<string> b = {"dc", "dc.b", "DC.B", "byte", "BYTE"};
        static const vector<string> w = {"dc.w", "word", "DC.W"};
        static const vector<string> l = {"dc.l", "long"};
        useRound = r.chance(50);
        switch (k) {
        case 0: case 1: case 2: emit(ln(L, r.pick(b), dlist(r.range(1, 5), 1))); break;
        case 3: case 4: emit(ln(L, r.pick(w), dlist(r.range(1, 4), 2))); break;
        case 5: emit(ln(L, r.pick(l), dlist(r.range(1, 3), 4))); break;
        case 6: emit(ln(L, "dc.s", dlist(r.range(1, 3), 2))); break;
        case 7: {
            static const vector<string> d = {"ds", "ds.b", "ds.w", "ds.l", "DS.B", "DS.W"};
            string cnt = number((unsigned)r.range(0, 4));
            if (r.chance(50)) emit(ln(L, r.pick(d), cnt));
            else emit(ln(L, r.pick(d), cnt + "," + (r.chance(50) ? byteE(false) : number((unsigned)r.range(0, 255)))));
            break;
        }
        case 8: {
            string h;
            int n = r.range(1, 6);
            for (int i = 0; i < n; i++) { if (i && r.chance(40)) h += " "; char c[4]; snprintf(c, sizeof c, r.chance(50) ? "%02X" : "%02x", r.range(0, 255)); h += c; }
            emit(ln(L, "hex", h));
            break;
        }
        case 9:
            // DV evaluates the EQM body once per argument with .. standing for that argument: with
            // the body ..+1, the arguments 3,4 store 4 and 5. It needs an EQM symbol, so plain
            // data is written while there is none.
            if (!eqms.empty()) {
                static const vector<string> dv = {"dv", "dv.b", "dv.w", "dv.l"};
                string op = r.pick(dv);
                string args;
                int n = r.range(1, 3);
                for (int i = 0; i < n; i++) { if (i) args += ","; args += number((unsigned)r.range(0, 15)); }
                emit(ln(L, op, r.pick(eqms) + " " + args));
            } else emit(ln(L, "dc.b", dlist(2, 1)));
            break;
        case 10: emit(ln(L, "align", number((unsigned)(1 << r.range(1, 3))) + (r.chance(50) ? "," + number((unsigned)r.range(0, 255)) : ""))); break;
        // Round brackets are switched off before the operands are built, as dasm can take them in
        // an instruction for an addressing mode.
        default: useRound = false; insn(L); break;
        }
        useRound = false;
        // The label is recorded after its line is built, so the operands of that line can only
        // name earlier labels.
        if (!L.empty()) labels.push_back(L);
    }
    void insn(const string &L) {
        static const vector<string> inh = {"aba", "abx", "asla", "aslb", "asld", "asra", "asrb", "cba", "clc", "cli",
                                           "clra", "clrb", "clv", "coma", "comb", "daa", "deca", "decb", "des", "dex",
                                           "inca", "incb", "ins", "inx", "lsra", "lsrb", "lsrd", "mul", "nega", "negb",
                                           "nop", "psha", "pshb", "pshx", "pula", "pulb", "pulx", "rola", "rolb", "rora",
                                           "rorb", "sba", "sec", "sei", "sev", "tab", "tap", "tba", "tpa", "tsta",
                                           "tstb", "tsx", "txs"};
        static const vector<string> acc = {"adca", "adcb", "adda", "addb", "anda", "andb", "bita", "bitb", "cmpa",
                                           "cmpb", "eora", "eorb", "ldaa", "ldab", "oraa", "orab", "sbca", "sbcb",
                                           "suba", "subb"};
        static const vector<string> wide = {"addd", "subd", "ldd", "ldx", "lds", "cpx"};
        static const vector<string> st = {"staa", "stab", "std", "stx", "sts"};
        static const vector<string> mem = {"asl", "asr", "clr", "com", "dec", "inc", "lsr", "neg", "rol", "ror", "tst"};
        static const vector<string> br = {"bcc", "bcs", "beq", "bge", "bgt", "bhi", "ble", "bls", "blt", "bmi",
                                          "bne", "bpl", "bra", "brn", "bvc", "bvs", "bsr"};
        auto dirE = [&]() { return grp(expr(r.range(0, 2))) + "&$FF"; };
        // The mask and the OR keep the address within $1000 to $7FFF, so it never fits in the
        // direct page: 5 becomes $1005, and $8005 also becomes $1005.
        auto extE = [&]() { return grp(grp(expr(r.range(0, 2))) + "&$7FFF") + "|$1000"; };
        auto idxE = [&]() { return (r.chance(30) ? number((unsigned)r.range(0, 255)) : dirE()) + ",x"; };
        // In three of ten cases returns a suffix that forces the addressing mode, 1 for direct and
        // 2 for extended. It must agree with the range of the operand that follows, which is why
        // mops() pairs it with dirE or extE.
        auto force = [&](int mode) -> string {
            if (!r.chance(30)) return "";
            if (mode == 1) return r.pick(vector<string>{".d", ".b", ".z"});
            if (mode == 2) return r.pick(vector<string>{".e", ".w", ".a"});
            return "";
        };
        int k = r.range(0, 8);
        auto mops = [&](const string &op, bool imm, bool w) {
            // Stores have no immediate form, so for them the draw starts at 1 and skips case 0.
            int m = r.range(imm ? 0 : 1, 3);
            if (m == 0) emit(ln(L, op, "#" + (w ? wordE() : byteE())));
            else if (m == 1) emit(ln(L, op + force(1), dirE()));
            else if (m == 2) emit(ln(L, op + force(2), extE()));
            else emit(ln(L, op, idxE()));
        };
        switch (k) {
        case 0: emit(ln(L, r.pick(inh), "")); break;
        case 1: case 2: mops(r.pick(acc), true, false); break;
        case 3: mops(r.pick(wide), true, true); break;
        case 4: mops(r.pick(st), false, false); break;
        // The 6803 has no direct form of these memory operations, so only extended and indexed
        // operands are drawn.
        case 5: emit(ln(L, r.pick(mem), r.chance(50) ? extE() : idxE())); break;
        case 6: emit(ln(L, r.chance(50) ? "jsr" : "jmp", r.chance(50) ? extE() : idxE())); break;
        default: {
            // The dot is the address of the branch itself, while the stored displacement counts
            // from the byte after the two-byte instruction. The range of -100 to 100 thus gives
            // displacements of -102 to 98, inside the -128 to 127 that a branch can reach.
            int off = r.range(-100, 100);
            emit(ln(L, r.pick(br), off >= 0 ? ".+" + number((unsigned)off) : ".-" + number((unsigned)-off)));
        }
        }
    }
    // Right-hand sides are built with labelsOk = false, so a symbol's value depends on literals
    // and earlier constants, not on addresses. New symbols are recorded after their line is
    // emitted and so cannot appear in their own definition.
    void assign() {
        int k = r.range(0, 6);
        useRound = r.chance(50);
        if (k <= 1) {
            string s = fresh("K");
            emit(s + (r.chance(50) ? "\tequ\t" : " = ") + (r.chance(20) ? number((unsigned)r.range(0, 70000), true) : expr(r.range(0, 3), false)));
            consts.push_back(s);
        } else if (k == 2) {
            string s = sets.empty() || r.chance(40) ? fresh("S") : r.pick(sets);
            bool isNew = !count(sets, s);
            // A symbol being reassigned adds its old value to the new expression. A new one has no
            // value yet, so that part is left out.
            emit(s + "\tset\t" + expr(r.range(0, 2), false) + (isNew ? "" : "+" + s));
            if (isNew) { sets.push_back(s); consts.push_back(s); }
        } else if (k == 3) {
            string s = fresh("Q");
            static const vector<string> bodies = {".. * ..", "..+1", "[..<<2]|1", "..-3", "~..&$F", "[..*3]%7"};
            emit(s + "\teqm\t" + r.pick(bodies));
            // EQM symbols stay out of consts because their .. has a meaning only within DV.
            eqms.push_back(s);
        } else if (k == 4) {
            // . (or *) may be assigned directly: ". = . + n"
            if (r.chance(50)) emit(".\t= . + " + number((unsigned)r.range(0, 3)));
            else emit("*\t= * + " + number((unsigned)r.range(0, 3)));
        } else {
            string s = fresh("K");
            emit(s + "\tEQU\t" + expr(r.range(1, 3), false));
            consts.push_back(s);
        }
        useRound = false;
    }
    static bool count(const vector<string> &v, const string &s) {
        for (auto &x : v) if (x == s) return true;
        return false;
    }
    string cond() {
        useRound = r.chance(50);
        string c = expr(r.range(0, 3), true);
        useRound = false;
        return c;
    }
    // Fills one branch with one to three items. Plain items are emitted without labels, since the
    // branch may not be assembled.
    void inner(int depth) {
        int n = r.range(1, 3);
        bool nested = false;  // at most one nested conditional per branch
        for (int i = 0; i < n; i++) {
            if (depth > 0 && !nested && r.chance(25)) { nested = true; ifBlock(depth - 1); }
            else data(false);
        }
    }
    // Alternates with inner(), which passes depth - 1 to a nested block, so depth 0 holds only
    // plain lines. With three items in each branch and an ELSE, depth 0 gives at most 9 lines,
    // depth 1 at most 3 + 2 * (2 + 9) = 25, and depth 2 at most 3 + 2 * (2 + 25) = 57. program()
    // chooses the depth by the lines already written.
    void ifBlock(int depth) {
        int k = r.range(0, 5);
        if (k == 0 && !consts.empty()) emit(ln("", r.chance(50) ? "ifconst" : "IFCONST", r.pick(consts)));
        else if (k == 1) emit(ln("", "ifnconst", r.chance(50) && !consts.empty() ? r.pick(consts) : fresh("undef")));
        else emit(ln("", r.chance(50) ? "if" : "IF", cond()));
        inner(depth);
        if (r.chance(50)) { emit(ln("", "else", "")); inner(depth); }
        emit(ln("", r.chance(50) ? "endif" : "eif", ""));
    }
    // The counter gets its value before the loop and grows at the end of each pass: start 2, three
    // passes and step 3 give 2, 5, 8 and leave 11. SUBROUTINE inside the body opens a new scope on
    // each pass, without which .r would be defined twice. The counter is not added to sets or
    // consts, so no other construct changes or reads it.
    void repeatBlock() {
        string s = fresh("R");
        emit(s + "\tset\t" + number((unsigned)r.range(0, 9)));
        emit(ln("", "repeat", number((unsigned)r.range(0, 4))));
        emit(ln("", "subroutine", ""));
        emit(".r\tdc.b\t" + s + ",<.r");
        if (r.chance(50)) emit(ln("", "dc.w", "[" + s + "*" + s + "]&$FFFF,.r"));
        emit(s + "\tset\t" + s + "+" + number((unsigned)r.range(1, 3)));
        emit(ln("", "repend", ""));
    }
    void localBlocks() {
        // .name locals scoped by SUBROUTINE; nnn$ locals scoped by the next global label
        int k = r.range(0, 1);
        if (k == 0) {
            string g = fresh("Fn");
            emit(g + "\tsubroutine");
            labels.push_back(g);
            string l = r.chance(50) ? ".loop" : ".l" + to_string(++localCounter);
            emit(l + "\tldab\t#" + byteE(false));
            emit("\tdecb");
            emit("\tbne\t" + l);
            emit("\tbra\t.exit");
            // The difference is 7: two bytes for ldab, one for decb and two for each branch. The
            // name .exit can recur in later blocks because each has its own SUBROUTINE.
            emit(".exit\tdc.w\t" + l + ",.exit-" + l);
        } else {
            string g = fresh("G");
            emit(g);
            labels.push_back(g);
            int n = r.range(0, 99);
            string a = to_string(n) + "$", b = to_string(n + 1) + "$";
            emit(a + "\tdex");
            emit("\tbne\t" + a);
            emit("\tbeq\t" + b);
            // The distance between the two local labels is 5, one byte for dex and two for each
            // branch.
            emit(b + "\tdc.b\t<" + a + "," + b + "-" + a);
        }
    }
    void defineMacro() {
        Mac m;
        m.name = fresh("mac");
        m.kind = r.range(0, 3);
        emit(ln("", r.chance(50) ? "mac" : "macro", m.name));
        if (m.kind == 0) {  // positional {1}..{n}
            m.nargs = r.range(1, 3);
            for (int i = 1; i <= m.nargs; i++) emit("\tdc.b\t[{" + to_string(i) + "}]&$FF");
            emit("\tdc.w\t{0}");  // whole argument line
        } else if (m.kind == 1) {  // MEXIT + local label (implicit SUBROUTINE)
            m.nargs = 2;
            emit(".m\tdc.b\t<.m");
            // The call passes 0 to 200 as the first argument, so both the early exit and the full
            // body occur.
            emit("\tif\t{1} > 100");
            emit("\tmexit");
            emit("\tendif");
            emit("\tdc.w\t[{1}]*[{2}]&$FFFF");
        } else if (m.kind == 2) {  // string / char argument in DC
            m.nargs = 1;
            emit("\tdc.b\t{1},0");
        } else {  // dynamic label built from an argument and a SET counter
            m.nargs = 1;
            string cnt = fresh("N");
            // The start value cannot be emitted here, inside the macro body, because each call
            // would reset the counter. It is held back and program() places it ahead of all other
            // constructs.
            pendingPre.push_back(cnt + "\tset\t0");
            // The pieces are joined into one label in column 1: argument dyn5 with the counter at
            // 2 defines dyn5_2. The counter then rises by one for the next call.
            emit("{1},\"_\"," + cnt);
            emit("\tdc.b\t" + cnt);
            emit(cnt + "\tset\t" + cnt + "+1");
            m.counter = cnt;
        }
        emit(ln("", "endm", ""));
        macros.push_back(m);
    }
    vector<string> pendingPre;
    // Needs at least one macro. Arguments are drawn to suit the kind of body that defineMacro()
    // wrote.
    void callMacro() {
        // A reference is needed because uses is incremented in the stored entry.
        Mac &m = macros[r.next() % macros.size()];
        string args;
        if (m.kind == 0) {
            for (int i = 0; i < m.nargs; i++) {
                if (i) args += r.chance(50) ? "," : ", ";
                int f = r.range(0, 3);
                if (f == 0) args += charconst();
                else if (f == 1) args += "[" + expr(r.range(0, 2)) + "]*" + number((unsigned)r.range(0, 3));
                else args += expr(r.range(0, 1));
            }
        } else if (m.kind == 1) {
            args = number((unsigned)r.range(0, 200)) + "," + (r.chance(50) ? charconst() : "[" + expr(1) + "]");
        } else if (m.kind == 2) {
            do args = r.chance(70) ? strlit() : charconst(); while (args.find(',') != string::npos);  // a comma splits macro arguments
        } else {
            string base = fresh("dyn");
            args = base;
            // uses has to follow the SET counter that dasm keeps, as it predicts the generated
            // label: the third call of a macro defines a name ending in _2. This holds because
            // calls come only from program(), never from within a conditional that could be
            // skipped.
            labels.push_back(base + "_" + to_string(m.uses++));
        }
        emit(ln("", m.name, args));
    }
    string program() {
        int target = r.range(20, 68);
        emit("; random dasm program");
        emit("\tprocessor 6803");
        // The start address is a multiple of $100 from $100 to $6000.
        unsigned org = (unsigned)r.range(1, 0x60) * 0x100;
        emit("\torg\t" + number(org) + (r.chance(30) ? "," + number((unsigned)r.range(0, 255)) : ""));
        // Marks the place right after the header where the macro counters go in at the end, ahead
        // of any macro call.
        size_t macroSlot = out.size();
        for (int i = 0; i < 2; i++) assign();
        int nmac = 0;
        // The target counts lines already emitted, header included. It is tested only between
        // constructs, so a long block may run past it.
        while ((int)out.size() < target) {
            int k = r.range(0, 21);
            if (k <= 7) data(true);
            else if (k <= 9) assign();
            else if (k <= 11 && out.size() + 16 <= 80) ifBlock(out.size() + 55 <= 80 ? 2 : out.size() + 32 <= 80 ? 1 : 0);
            else if (k == 12 && nmac < 3) { defineMacro(); nmac++; }
            else if (k <= 14 && !macros.empty()) callMacro();
            else if (k == 15) localBlocks();
            else if (k == 16) repeatBlock();
            else if (k == 17 && r.chance(40)) {
                emit("\tseg.u\tvars" + to_string(++localCounter));
                emit("\torg\t" + number((unsigned)r.range(0, 0x7F)));
                int n = r.range(1, 3);
                for (int i = 0; i < n; i++) {
                    string v = fresh("var");
                    static const vector<string> d = {"ds 1", "ds 2", "ds.w 2", "ds.b 3"};
                    emit(v + "\t" + r.pick(d));
                    labels.push_back(v);
                }
                // Returns to a code segment with a new name, which needs its own origin; that
                // origin is $800 above the last one, for example $1800 after $1000.
                emit("\tseg\tcode" + to_string(localCounter));
                org += 0x800;
                emit("\torg\t" + number(org) + (r.chance(50) ? "," + number((unsigned)r.range(0, 255)) : ""));
            } else if (k == 18 && r.chance(40)) {
                string rl = fresh("R");
                // Between RORG and REND the symbols take addresses from $8000 to $F000, while the
                // bytes still go to the current place in the output.
                emit("\trorg\t" + number((unsigned)r.range(0x80, 0xF0) * 0x100));
                emit(rl + "\tdc.w\t" + rl + ",.");
                emit("\trend");
                labels.push_back(rl);
            } else if (k == 20 && r.chance(40)) {
                // directives that yield no bytes: SETSTR, ECHO, LIST
                string st = fresh("STR");
                emit(st + "\tsetstr\t" + (consts.empty() ? string("1+2") : r.pick(consts)));
                emit("\techo\t\"value:\", [" + expr(r.range(0, 2), false) + "]d, " + st);
                if (r.chance(50)) { emit("\tlist off"); data(false); emit("\tlist on"); }
            } else if (k == 19 && r.chance(40)) {
                org += 0x800;
                emit("\torg\t" + number(org));
            } else data(true);
        }
        out.insert(out.begin() + (long)macroSlot, pendingPre.begin(), pendingPre.end());
        string s;
        for (auto &l : out) s += l + "\n";
        return s;
    }
};

int main(int argc, char **argv) {
    if (argc != 4) { fprintf(stderr, "usage: %s SEED COUNT OUTDIR\n", argv[0]); return 2; }
    // Base 0 accepts decimal, hex with 0x and octal with a leading 0, so 010 means 8.
    uint64_t seed = strtoull(argv[1], nullptr, 0);
    int count = atoi(argv[2]);
    string dir = argv[3];
    for (int i = 0; i < count; i++) {
        // Program i depends on SEED and i alone, so a larger COUNT leaves the earlier programs
        // unchanged. The factor keeps neighbouring seeds apart: SEED 2 with i = 5 gives 2000011,
        // and SEED 3 starts at 3000009.
        Gen g(seed * 1000003ULL + (uint64_t)i);
        char name[32];
        snprintf(name, sizeof name, "/%04d.asm", i);
        // The directory has to exist already, as opening a file does not create it; a failure here
        // ends the run with status 1 and keeps the files written so far.
        ofstream f(dir + name);
        if (!f) { fprintf(stderr, "cannot write %s%s\n", dir.c_str(), name); return 1; }
        f << g.program();
    }
    return 0;
}
