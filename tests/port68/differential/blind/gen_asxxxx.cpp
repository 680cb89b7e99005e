// SPDX-License-Identifier: MIT
// gen_asxxxx: random data-only programs for sdas6808 (ASxxxx family, 68HC08).
// Usage: gen_asxxxx SEED COUNT OUTDIR   -> OUTDIR/0000.asm ... (standard library only)
// No instructions: every byte comes from data directives and expressions.
// Constructs are taken from the ASxxxx manual (chapter 1 THE ASSEMBLER: 1.2 source format,
// 1.3 symbols and expressions, 1.4 general directives; chapter 2 THE MACRO PROCESSOR); see README.md.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using namespace std;

// A 64-bit state stepped by a fixed odd constant and mixed, as in SplitMix64; the same seed gives
// the same stream, so a program can be regenerated.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed ^ 0xABCDEF1ULL) {
        // scramble the seed so that programs with neighbouring seeds get unrelated streams
        for (int i = 0; i < 4; i++) s = next() ^ (s << 1);
    }
    uint64_t next() {
        uint64_t z = (s += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Both ends are included: range(0, 99) yields 0 to 99. hi must not be below lo, since hi - lo
    // + 1 is the divisor and would reach zero at hi = lo - 1.
    int range(int lo, int hi) { return lo + (int)(next() % (uint64_t)(hi - lo + 1)); }
    bool chance(int pct) { return range(0, 99) < pct; }
    // An empty vector would make the modulus zero, so callers test lists such as consts, seg and
    // labels before picking from them. The result refers into the vector and must be copied if the
    // vector may grow.
    template <class T> const T &pick(const vector<T> &v) { return v[next() % v.size()]; }
};

// State for one program: lines gather in out, and the symbol lists record what has been defined so
// far, so that later expressions refer to existing names. program() drives it and is meant to be
// called once per object.
struct Gen {
    Rng r;
    vector<string> out;
    vector<string> consts;      // absolute symbols (= == =: .equ .gblequ .lclequ .nval ...)
    // A subset of labels, also emptied when the code returns from the DATA area. labels survives
    // an .org because byteE() and wordE() use a label there as a single relocatable term, not in a
    // difference.
    vector<string> seg;         // labels defined since the last .org
    vector<string> labels;      // address labels (relocatable terms: used as L, L+n, <L, >L, L2-L1)
    set<string> used;
    int nameCounter = 0, reuse = 0;
    explicit Gen(uint64_t seed) : r(seed) {}
    void emit(const string &s) { out.push_back(s); }

    // Stem "lab" with counter 7 may give lab7, lab_7, lab.7, _lab7, lab$7 or lab7$x. Each form
    // takes the stem first and the integer second, so a new form must keep that order. The counter
    // rises on every try, so a name already in used is followed by a different one.
    string fresh(const char *stem) {
        static const vector<string> forms = {"%s%d", "%s_%d", "%s.%d", "_%s%d", "%s$%d", "%s%d$x"};
        for (;;) {
            char b[64];
            snprintf(b, sizeof b, r.pick(forms).c_str(), stem, nameCounter++);
            if (used.insert(b).second) return b;
        }
    }
    // ---- numbers: default radix 10 and every temporary radix operator of table 6 ----
    bool prefixedOnly = false;  // inside a .radix block plain numbers change meaning
    // Writes one value in a randomly chosen notation: 10 may come out as 10, 0xA, $$A, 0o12, $&12,
    // $#10 or 0b1010. With prefixedOnly set the draw starts at 2, which skips the two bare decimal
    // cases.
    string number(unsigned v) {
        char b[48];
        switch (r.range(prefixedOnly ? 2 : 0, 12)) {
        case 0: case 1: snprintf(b, sizeof b, "%u", v); break;
        case 2: snprintf(b, sizeof b, r.chance(50) ? "0x%X" : "0X%x", v); break;
        case 3: snprintf(b, sizeof b, r.chance(50) ? "0h%X" : "0H%x", v); break;
        case 4: snprintf(b, sizeof b, "$$%X", v); break;
        case 5: snprintf(b, sizeof b, r.chance(50) ? "0o%o" : "0O%o", v); break;
        case 6: snprintf(b, sizeof b, r.chance(50) ? "0q%o" : "0Q%o", v); break;
        case 7: snprintf(b, sizeof b, "$&%o", v); break;
        case 8: snprintf(b, sizeof b, r.chance(50) ? "0d%u" : "0D%u", v); break;
        case 9: snprintf(b, sizeof b, "$#%u", v); break;
        default: {
            string bits; unsigned x = v;
            // Prepending each low bit puts the highest bit first: 6 grows as 0, 10, 110. The
            // do-while runs once even for zero, so the prefix is followed by at least one digit.
            do { bits = char('0' + (x & 1)) + bits; x >>= 1; } while (x);
            int f = r.range(0, 2);
            return (f == 0 ? "0b" : f == 1 ? "0B" : "$%") + bits;
        }
        }
        return b;
    }
    // A single quote introduces one character or escape and a double quote introduces two
    // characters; neither form has a closing quote.
    string charconst() {
        static const vector<string> c = {"'a", "'Z", "'0", "' ", "'\\n", "'\\t", "'\\r", "'\\b", "'\\f", "'\\001",
                                         "'\\177", "'\\033", "'\"", "\"ab", "\"AZ", "\"01", "\"a'", "'#", "'~"};
        return r.pick(c);
    }
    // Weighted towards small values: 20% up to 15, 30% up to 255, 30% up to 65535, and 20%
    // character constants.
    string literal() {
        int k = r.range(0, 9);
        if (k < 2) return number((unsigned)r.range(0, 15));
        if (k < 5) return number((unsigned)r.range(0, 255));
        if (k < 8) return number((unsigned)r.range(0, 65535));
        return charconst();
    }
    bool inData = false;  // labels of another area must not meet in one expression
    // Gives an absolute value built from labels, or a plain literal when none may be used. With a
    // single label in seg, or in 30% of the other cases, it measures the distance from the current
    // location instead.
    string labelTerm() {
        if (inData) return literal();
        // relocatable labels: only label differences are absolute
        // (a difference across an .org is a relocation error: only labels since the last .org)
        if (seg.size() >= 2 && r.chance(70)) {
            // The two picks are independent, so both may be the same label and the difference
            // zero.
            string a = r.pick(seg), b = r.pick(seg);
            return "(" + a + "-" + b + ")";
        }
        if (!seg.empty()) return "(.-" + r.pick(seg) + ")";
        return literal();
    }
    // Every recursive path lowers depth, and at depth 0 only literals, constants and label terms
    // remain, so the recursion ends. A draw of 4 or 5 with no constants yet falls through to the
    // parenthesised or literal case.
    string term(int depth) {
        int k = r.range(0, 12);
        if (k <= 3) return literal();
        if (k <= 5 && !consts.empty()) return r.pick(consts);
        if (k == 6) return labelTerm();
        if (k == 7 && depth > 0) {
            static const vector<string> un = {"-", "~", "+", "<", ">"};
            return r.pick(un) + term(depth - 1);
        }
        if (depth > 0) return "(" + expr(depth - 1) + ")";
        return literal();
    }
    // Joins up to four terms without added parentheses, so the result depends on the assembler's
    // operator precedence. At depth 0 it is a single term, which also keeps depth - 1 below from
    // going negative.
    string expr(int depth) {
        string e = term(depth);
        int n = depth > 0 ? r.range(0, 3) : 0;
        static const vector<string> ops = {"*", "/", "%", "+", "-", "<<", ">>", "^", "&", "|", "+", "-"};
        for (int i = 0; i < n; i++) {
            string op = r.pick(ops);
            string sp = r.chance(30) ? " " : "";
            string rhs;
            if (op == "/" || op == "%") {
                // The divisor is a literal and not a term(), because the value of a random term is
                // not known here and could be zero.
                rhs = number((unsigned)r.range(2, 17));  // never zero: 'z' error
                // The parentheses bind the minus sign to the divisor, as in (-0x5), instead of
                // placing two operators side by side.
                if (r.chance(20)) rhs = "(-" + rhs + ")";
            } else if (op == "<<" || op == ">>") rhs = number((unsigned)r.range(0, 15));
            else rhs = term(depth - 1);
            e += sp + op + sp + rhs;
        }
        return e;
    }
    // A low or high byte of a relocatable label stands alone as the whole operand and is not mixed
    // into a larger expression. Without labels, or inside DATA, that draw falls through to expr().
    string byteE() {
        int k = r.range(0, 9);
        if (k == 0 && !labels.empty() && !inData) return (r.chance(50) ? "<" : ">") + r.pick(labels);
        if (k == 1) return charconst();
        if (k == 2) return number((unsigned)r.range(0, 255));
        return expr(r.range(0, 3));  // .byte keeps the low 8 bits
    }
    // As in byteE(), a relocatable label appears alone or with a small literal offset of 0 to 9,
    // such as lab4+0x7. The bare dot stores the current location.
    string wordE() {
        int k = r.range(0, 9);
        if (k == 0 && !labels.empty() && !inData) return r.pick(labels);
        if (k == 1 && !labels.empty() && !inData) return r.pick(labels) + (r.chance(50) ? "+" : "-") + number((unsigned)r.range(0, 9));
        if (k == 2) return ".";
        return expr(r.range(0, 3));
    }
    // Retries until the delimiter does not occur in the body: "1+2" rules out '+'. A body holding
    // every character of dl would loop forever; the fragments in strbody() contain only '+' from
    // that set.
    string delimited(const string &body) {
        static const string dl = "/|!\"#%&*+@~";  // ':' and '=' as delimiters were rejected
        for (;;) {
            char d = dl[r.next() % dl.size()];
            if (body.find(d) == string::npos) return string(1, d) + body + string(1, d);
        }
    }
    // The fragments hold spaces, commas, brackets and quotes on purpose. Callers that paste the
    // text into a quoted string or a macro argument must check it for characters that would end it
    // early.
    string strbody() {
        static const vector<string> p = {"abc", "Hello", " ", "x,y", "a.b", "1+2", "'q'", "$", "()", "[]", "<>", "ZZ", "0"};
        string s;
        int n = r.range(1, 3);
        for (int i = 0; i < n; i++) s += r.pick(p);
        return s;
    }
    // The separator is written even when the label is empty, so the operation does not start in
    // the first column. The occasional trailing comment holds quotes and a delimited string, which
    // the assembler has to ignore.
    string ln(const string &label, const string &op, const string &args) {
        string s = label;
        s += r.chance(50) ? "\t" : " ";
        s += op;
        if (!args.empty()) s += (r.chance(60) ? "\t" : " ") + args;
        if (r.chance(8)) s += "\t; comment, 'q' \"d\" ^/x/";
        return s;
    }
    // Gives a label in 30% of calls, otherwise an empty string. New names wait in pending, so the
    // operands built for the same line cannot pick them; the caller must emit the text and then
    // call commit().
    string labelDef() {
        int k = r.range(0, 9);
        if (k <= 2) {
            string l = fresh(r.chance(50) ? "lab" : "T");
            pending.push_back(l);
            if (k == 2) {  // more than one label in the label field; '::' makes it global
                string l2 = fresh("g");
                pending.push_back(l2);
                return l + ": " + l2 + "::";
            }
            return l + (r.chance(80) ? ":" : "::");
        }
        return "";
    }
    vector<string> pending;
    void commit() { for (auto &l : pending) { labels.push_back(l); seg.push_back(l); } pending.clear(); }
    string blist(int n, bool word) {
        string s;
        for (int i = 0; i < n; i++) {
            if (i) s += r.chance(70) ? "," : ", ";
            s += word ? wordE() : byteE();
        }
        return s;
    }
    // Emits one random directive. allowLabel is false inside conditional blocks: the generator
    // does not know which branch will be assembled, and a label from a skipped branch would be
    // undefined when used later.
    void data(bool allowLabel) {
        string L = allowLabel ? labelDef() : "";
        static const vector<string> b = {".byte", ".db", ".fcb"};
        static const vector<string> w = {".word", ".dw", ".fdb"};
        static const vector<string> a = {".ascii", ".str", ".fcc"};
        static const vector<string> as = {".ascis", ".strs"};
        static const vector<string> az = {".asciz", ".strz"};
        static const vector<string> bl = {".blkb", ".ds", ".rmb", ".rs"};
        int k = r.range(0, 11);
        switch (k) {
        case 0: case 1: case 2: emit(ln(L, r.pick(b), blist(r.range(1, 5), false))); break;
        case 3: case 4: emit(ln(L, r.pick(w), blist(r.range(1, 4), true))); break;
        case 5: emit(ln(L, r.pick(a), delimited(strbody()))); break;
        case 6: emit(ln(L, r.pick(as), delimited(strbody()))); break;
        case 7: emit(ln(L, r.pick(az), delimited(strbody()))); break;
        case 8: emit(ln(L, r.pick(bl), number((unsigned)r.range(0, 5)))); break;
        case 9: emit(ln(L, ".blkw", number((unsigned)r.range(0, 3)))); break;
        case 10: {
            // Alignment directives or a direct move of the location counter. The move is itself an
            // assignment to '.', so a label goes on a line of its own before it.
            int f = r.range(0, 3);
            if (f == 0) emit(ln(L, ".even", ""));
            else if (f == 1) emit(ln(L, ".odd", ""));
            else if (f == 2) emit(ln(L, ".bndry", number((unsigned)r.range(1, 8))));
            else { if (!L.empty()) emit(L); emit("\t. = . + " + number((unsigned)r.range(0, 4))); }
            break;
        }
        default: emit(ln(L, r.pick(b), blist(r.range(1, 3), false))); break;
        }
        commit();
    }
    void assign() {
        int k = r.range(0, 8);
        string s = fresh(r.chance(50) ? "k" : "Sym");
        // Built before the new name enters consts, so a definition cannot refer to itself.
        string e = expr(r.range(0, 3));
        switch (k) {
        case 0: case 1: emit(s + " = " + e); break;
        case 2: emit(s + " == " + e); break;
        case 3: emit(s + " =: " + e); break;
        case 4: emit(s + "\t.equ\t" + e); break;
        case 5: emit("\t.equ\t" + s + ", " + e); break;
        case 6: emit(r.chance(50) ? s + "\t.gblequ\t" + e : "\t.gblequ\t" + s + ", " + e); break;
        case 7: emit(r.chance(50) ? s + "\t.lclequ\t" + e : "\t.lclequ\t" + s + ", " + e); break;
        default:
            // Reassigns an existing constant, so its value can differ between uses. The early
            // return leaves the unused fresh name out of consts, because no line defines it.
            if (!consts.empty()) {
                string o = r.pick(consts);
                emit(o + " = " + o + " + " + number((unsigned)r.range(1, 9)));  // direct assignment may be repeated
                return;
            }
            emit(s + "=" + e);
        }
        consts.push_back(s);
    }
    // Example with n = 10 and an offset of 5: 10$ emits two bytes, so 15$-10$ is 2, and 15$ minus
    // the block label is 2 as well. The offset of at least 1 keeps the two names distinct. They
    // are not recorded in labels, since the next ordinary label ends their scope.
    void reusable() {
        // n$ symbols live between two ordinary labels
        string g = fresh("blk");
        emit(g + ":");
        labels.push_back(g);
        seg.push_back(g);
        int n = r.range(0, 200);
        string a = to_string(n) + "$", b = to_string(n + r.range(1, 50)) + "$";
        emit(a + ":\t.byte\t" + b + "-" + a + ", <" + a);
        emit(b + ":\t.word\t" + a + ", " + b + "-" + g);
    }
    string cond() { return expr(r.range(0, 3)); }
    // Fills one branch with one to three items. Nesting stops at depth 0, and each nested block
    // gets a smaller depth.
    void inner(int depth) {
        int n = r.range(1, 3);
        bool nested = false;  // at most one nested conditional per branch
        for (int i = 0; i < n; i++) {
            if (depth > 0 && !nested && r.chance(25)) { nested = true; ifBlock(depth - 1); }
            else data(false);
        }
    }
    // The condition is a random expression whose result is not computed here, so every branch must
    // be valid source. Only unlabelled data goes inside, and nothing later depends on the branch
    // taken.
    void ifBlock(int depth) {
        static const vector<string> xx = {"ne", "eq", "gt", "lt", "ge", "le"};
        int k = r.range(0, 3);
        if (k == 0) emit("\t.if\t" + cond());
        else if (k == 1) emit("\t.if" + r.pick(xx) + "\t" + cond());
        else emit("\t.if\t" + r.pick(xx) + (r.chance(50) ? "," : " ") + cond());
        // The sub-conditional form passes depth 0, so each of its three parts holds plain data
        // only. At most it takes 14 lines: three parts of one directive and three data lines, plus
        // the opening and closing lines.
        if (r.chance(25)) {
            // sub-conditionals
            emit("\t.ift"); inner(0);
            emit("\t.iff"); inner(0);
            emit("\t.iftf"); inner(0);
        } else {
            inner(depth);
            if (r.chance(50)) { emit("\t.else"); inner(depth); }
        }
        emit("\t.endif");
    }
    void immediateIf() {
        static const vector<string> xx = {"ne", "eq", "gt", "lt", "ge", "le"};
        string line;
        int k = r.range(0, 2);
        // The choice also sets the word flag of blist(), so the operands suit the directive.
        string b = r.pick(vector<string>{".byte", ".word"});
        if (k == 0) line = "\t.iif\t" + cond() + ", " + b + " " + blist(2, b == ".word");
        else if (k == 1) line = "\t.iif" + r.pick(xx) + "\t" + cond() + ", " + b + " " + blist(2, b == ".word");
        else line = "\t.iif\t" + r.pick(xx) + "," + cond() + ", " + b + " " + blist(2, b == ".word");
        emit(line);
    }
    // kind selects the argument shape that callMacro() must supply for the body written by
    // defineMacro(). Changing one switch means changing the other.
    struct Mac { string name; int kind; };
    vector<Mac> macros;
    void defineMacro() {
        Mac m{fresh("m"), r.range(0, 6)};
        switch (m.kind) {
        case 0:  // plain dummy arguments, missing ones are null
            emit("\t.macro\t" + m.name + " a,b,c");
            emit("\t.byte\ta");
            // The +0 keeps the line valid when b is missing: the operand becomes +0 instead of
            // nothing. The bare a above has no such filler.
            emit("\t.word\tb+0");
            emit("\t.narg\t" + m.name + "n");
            emit("\t.byte\t" + m.name + "n");
            break;
        case 1:  // ?local symbol + .mexit
            // callMacro() passes a name for lbl in about one call in five and otherwise leaves the
            // assembler to create one. A zero v leaves through .mexit before the word is emitted.
            emit("\t.macro\t" + m.name + ", v, ?lbl");
            emit("lbl:\t.byte\tv");
            emit("\t.if eq,v");
            emit("\t.mexit");
            emit("\t.endif");
            emit("\t.word\tlbl");
            break;
        case 2:  // concatenation with ' and characters of arguments
            emit("\t.macro\t" + m.name + "\tA,B,C,D");
            // Joins two arguments into one label, which callMacro() adds to the label lists under
            // the joined name.
            emit("A'B:\t.asciz\t\"C\"");
            emit("\t.byte\t''D,''D+1");
            break;
        case 3:  // .nval / .ntyp / .nchr
            emit("\t.macro\t" + m.name + " x,s");
            emit("\t.nval\t" + m.name + "v,x");
            emit("\t.ntyp\t" + m.name + "t,x");
            emit("\t.nchr\t" + m.name + "c,^/s/");
            emit("\t.word\t" + m.name + "v");
            emit("\t.byte\t" + m.name + "t," + m.name + "c");
            break;
        // The helper macro is complete before the outer one opens. The outer body wraps p in ^/ /
        // again, so that its commas do not split it into several arguments of the helper.
        case 4:  // nested call passing an argument that holds commas
            emit("\t.macro\t" + m.name + "i q");
            emit("\t.byte\tq");
            emit("\t.endm");
            emit("\t.macro\t" + m.name + " p,r");
            emit("\t" + m.name + "i\t^/p/");
            emit("\t.word\tr");
            break;
        case 5:  // string argument pasted into a directive
            emit("\t.macro\t" + m.name + " s");
            emit("\t.ascii\t\"s\"");
            break;
        // The backslash passes the value of the counter, and the helper joins it to a name: x9
        // with a counter of 0 defines x90. The body then raises the counter. These labels are not
        // recorded, since the generator does not follow the counter's value.
        default:  // numeric argument passed as a symbol with '\'
            emit("\t.macro\t" + m.name + "c a,b");
            emit("a'b:\t.word\t4");
            emit("\t.endm");
            emit("\t.macro\t" + m.name + " a,b");
            emit("\t" + m.name + "c\ta,\\b");
            emit("b = b + 1");
            break;
        }
        // Closes the macro still open; kinds 4 and 6 have already closed their helper.
        emit("\t.endm");
        macros.push_back(m);
    }
    string listArg(bool noSlash = false) {
        // argument holding separators: ^/.../ with any delimiter
        string s;
        // Draws again while the list holds a backslash, which has a meaning of its own in a macro
        // call, or a semicolon, which starts a comment. noSlash also bars '/', so the result is
        // then always wrapped in slashes.
        do s = blist(r.range(2, 3), false);
        while (s.find('\\') != string::npos || s.find(';') != string::npos || (noSlash && s.find('/') != string::npos));
        static const string dl = "/!|#";
        // Takes the first delimiter absent from the list: 3,4/2 contains a slash and becomes
        // ^!3,4/2!. If all four occur, the plain argument 1 replaces it.
        for (char d : dl)
            if (s.find(d) == string::npos) return string("^") + d + s + d;
        return "1";
    }
    // Draws until the expression can stand as one undelimited argument, free of blanks, commas,
    // semicolons and backslashes.
    string simpleArg() {
        string e;
        do e = expr(r.range(0, 2)); while (e.find_first_of(" \t,;\\") != string::npos);  // '\\' means "value of" in a call
        return e;
    }
    int counter6 = -1;
    // Empty until the first call of a kind 6 macro, then shared by all macros of that kind.
    string counter6Name;
    // macros must not be empty; program() checks this before calling.
    void callMacro() {
        Mac &m = macros[r.next() % macros.size()];
        string a;
        switch (m.kind) {
        case 0: {
            int n = r.range(1, 3);  // a is used bare: it must be present
            vector<string> v;
            for (int i = 0; i < n; i++) v.push_back(r.chance(20) ? "" : simpleArg());
            for (int i = 0; i < n; i++) { if (i) a += r.chance(70) ? "," : ", "; a += v[i]; }
            // An empty first argument gets a zero in front of the joined text: ",5" becomes "0,5".
            if (n > 0 && v[0].empty()) a = "0" + a;
            break;
        }
        case 1: a = r.chance(30) ? "0" : simpleArg(); if (r.chance(20)) a += "," + fresh("given"); break;
        case 2: {
            string x = fresh("c"), y = fresh("d");
            // the two names are pasted into one label
            string t = strbody();
            // The text ends up between double quotes in the macro body and between slashes in the
            // call, so a body with a quote, slash or semicolon is swapped for a fixed one.
            if (t.find_first_of("/\"';") != string::npos) t = "V05.00";
            a = x + "," + y + ",^/" + t + "/," + string(1, "xyzQR7"[r.range(0, 5)]);
            labels.push_back(x + y);
            seg.push_back(x + y);
            break;
        }
        case 3: {
            string s = strbody();
            if (s.find_first_of(";'\"") != string::npos) s = "abc";
            a = simpleArg() + ",^!" + s + "!";
            break;
        }
        case 4: a = listArg(true) + "," + simpleArg(); break;  // the nested call re-wraps it in ^/.../
        case 5: {
            string s = strbody();
            if (s.find_first_of("\"';") != string::npos) s = "text";
            a = "^/" + s + "/";
            if (s.find('/') != string::npos) a = "^|" + s + "|";
            break;
        }
        default: {
            // The counter has to be defined on a line before the call, because the macro reads its
            // value when it is expanded. Being in consts, it can also appear in expressions and be
            // raised by assign().
            if (counter6Name.empty()) { counter6Name = fresh("cnt"); emit(counter6Name + " = 0"); consts.push_back(counter6Name); }
            a = fresh("x") + "," + counter6Name;
            break;
        }
        }
        string L = r.chance(20) ? labelDef() : "";
        emit(ln(L, m.name, a));
        commit();
    }
    // Repeat blocks in three forms. A .rept count of 0 produces no bytes, and .mexit ends the
    // repetition after the first pass. In .irp a delimited list counts as one value, so that pass
    // emits several bytes.
    void repeats() {
        int k = r.range(0, 2);
        if (k == 0) {
            emit("\t.rept\t" + number((unsigned)r.range(0, 3)));
            emit("\t.byte\t" + byteE());
            if (r.chance(30)) emit("\t.mexit");
            emit("\t.endm");
        } else if (k == 1) {
            string args;
            int n = r.range(1, 4);
            for (int i = 0; i < n; i++) { if (i) args += ","; args += r.chance(25) ? listArg() : simpleArg(); }
            emit("\t.irp\tsym," + args);
            emit("\t.byte\tsym");
            emit("\t.endm");
        } else {
            static const vector<string> s = {"abc", "XyZ", "0123", "q", "^/a b,c/"};
            emit("\t.irpc\tch," + r.pick(s));
            emit("\t.byte\t''ch");
            emit("\t.endm");
        }
    }
    void radixBlock() {
        static const vector<string> rad = {"h", "H", "x", "o", "O", "q", "b", "d", "D"};
        string rd = r.pick(rad);
        emit("\t.radix\t" + rd);
        string digits;
        char c = (char)tolower((unsigned char)rd[0]);
        int base = c == 'h' || c == 'x' ? 16 : c == 'o' || c == 'q' ? 8 : c == 'b' ? 2 : 10;
        string items;
        for (int i = 0; i < 3; i++) {
            if (i) items += ",";
            // The flag is set for this one call only; left on, it would remove bare decimals from
            // the rest of the program.
            if (r.chance(50)) { prefixedOnly = true; items += number((unsigned)r.range(0, 255)); prefixedOnly = false; }  // prefixed numbers keep their radix
            else {
                // plain number in the new default radix (leading 0 so hex letters are not symbols)
                string d;
                int n = r.range(1, 2);
                for (int j = 0; j < n; j++) d += "0123456789abcdef"[r.range(0, base - 1)];
                // Two zeros and not one: the hex digits b1 behind a single zero would read 0b1,
                // the same spelling number() uses for a binary value. The other bases use no
                // letters and need no prefix.
                items += (base == 16 ? "00" : "") + d;
            }
        }
        emit("\t.byte\t" + items);
        // Must go back to decimal, since number() writes bare decimal digits in the lines that
        // follow.
        emit("\t.radix\td");
    }
    string program() {
        // A minimum length: the loop stops once it is reached, and the last construct may run past
        // it.
        int target = r.range(20, 66);
        emit("; random ASxxxx data program");
        if (r.chance(50)) emit("\t.module\tgen" + to_string(r.range(0, 999)));
        if (r.chance(30)) emit("\t.title\tgenerated data");
        if (r.chance(30)) emit("\t.sbttl\tpart one");
        emit("\t.area\tCODE" + string(r.chance(50) ? "\t(ABS)" : " (ABS,OVR)"));
        unsigned org = (unsigned)r.range(1, 0x60) * 0x100;
        emit("\t.org\t" + number(org));
        // The first call finds consts empty and therefore always adds a name, so expressions have
        // a constant to use from the start.
        for (int i = 0; i < 2; i++) assign();
        int nmac = 0;
        bool second = false;
        while ((int)out.size() < target) {
            // A draw whose guard fails falls through to the final data line, so the loop keeps
            // moving towards its target. Conditionals get less nesting as the program grows: at 40
            // lines, 40 + 55 exceeds 80 but 40 + 32 does not, so depth is 1.
            int k = r.range(0, 21);
            if (k <= 7) data(true);
            else if (k <= 9) assign();
            else if (k <= 11 && out.size() + 16 <= 80) ifBlock(out.size() + 55 <= 80 ? 2 : out.size() + 32 <= 80 ? 1 : 0);
            else if (k == 12) immediateIf();
            else if (k == 13 && nmac < 3) { defineMacro(); nmac++; }
            else if (k <= 15 && !macros.empty()) callMacro();
            else if (k == 16) reusable();
            else if (k == 17) repeats();
            else if (k == 18 && r.chance(50)) radixBlock();
            else if (k == 19 && r.chance(40)) {
                org += 0x800;
                emit("\t.org\t" + number(org));
                seg.clear();
            } else if (k == 20 && r.chance(30)) {
                // Only the first visit to DATA sets attributes and an origin, between 0xC000 and
                // 0xCF00; later visits name the area again and continue there.
                if (!second) { emit("\t.area\tDATA (ABS)"); emit("\t.org\t" + number(0xC000 + (unsigned)r.range(0, 15) * 0x100)); second = true; }
                else emit("\t.area\tDATA");
                size_t keep = labels.size(), keepSeg = seg.size();
                inData = true;
                data(true);
                data(true);
                inData = false;
                // commit() appends at the end, so cutting back to the saved size removes exactly
                // the labels defined in DATA. Code expressions must not see them.
                labels.resize(keep);
                (void)keepSeg;
                seg.clear();  // back in CODE: '.' minus an older label is a relocation error
                emit("\t.area\tCODE");
            } else if (k == 21 && nmac > 0 && r.chance(30)) {
                Mac &m = macros[r.next() % macros.size()];
                // Kinds 4 and 6 consist of two macros, and the .mdelete below names only the outer
                // one, so they are left alone.
                if (m.kind != 4 && m.kind != 6) {
                    emit("\t.mdelete\t" + m.name);  // then define it again
                    emit("\t.macro\t" + m.name + " a,b,c");
                    emit("\t.byte\ta+0,b+0,c+0");
                    emit("\t.endm");
                    // m refers to the stored entry, so later calls supply one to three arguments
                    // to suit the new body, where +0 covers the missing ones.
                    m.kind = 0;
                }
            } else data(true);
        }
        string s;
        for (auto &l : out) s += l + "\n";
        return s;
    }
};

// Returns 2 for a wrong argument count and 1 when a file cannot be opened. The output directory
// must already exist, since opening a file does not create it. SEED may be decimal, octal with a
// leading 0, or hex with 0x.
int main(int argc, char **argv) {
    if (argc != 4) { fprintf(stderr, "usage: %s SEED COUNT OUTDIR\n", argv[0]); return 2; }
    uint64_t seed = strtoull(argv[1], nullptr, 0);
    int count = atoi(argv[2]);
    string dir = argv[3];
    for (int i = 0; i < count; i++) {
        // A new generator for each file makes its content independent of COUNT: file 0007 is the
        // same in a run of 8 or of 100. The multiplier keeps the ranges of neighbouring seeds
        // apart for counts up to 1000003.
        Gen g(seed * 1000003ULL + (uint64_t)i);
        char name[32];
        snprintf(name, sizeof name, "/%04d.asm", i);
        ofstream f(dir + name);
        if (!f) { fprintf(stderr, "cannot write %s%s\n", dir.c_str(), name); return 1; }
        f << g.program();
    }
    return 0;
}
