// SPDX-License-Identifier: MIT
// Expressions rewritten into a chain that our assembler evaluates strictly from left to right,
// and the check of our own expression grammar.
#include <cstdio>

#include "port68/expr_tree.h"
#include "port68/text.h"

namespace {

// A chain of ours: item 0 carries the sign ('+' or '-'), the others their operator.
struct Item { char op; std::string term; };
using Chain = std::vector<Item>;

bool chain_linear(const Chain& c) {
    for (size_t i = 1; i < c.size(); ++i) if (c[i].op != '+' && c[i].op != '-') return false;
    return true;
}

// -c, when it can be written: flips the sign and every + and -, keeps every *.
std::optional<Chain> negate(Chain c) {
    for (size_t i = 0; i < c.size(); ++i) {
        if (c[i].op == '+') c[i].op = '-';
        else if (c[i].op == '-') c[i].op = '+';
        else if (c[i].op != '*') return std::nullopt;
    }
    return c;
}

std::string number_text(int64_t v, bool hex) {
    char buf[16];
    v &= 0xFFFF;
    if (!hex || v < 10) std::snprintf(buf, sizeof buf, "%d", static_cast<int>(v));
    else std::snprintf(buf, sizeof buf, "$%X", static_cast<unsigned>(v));
    return buf;
}

struct Emitter {
    std::vector<Node>& nodes;
    const NameMapper&  names;
    std::string        why;
    bool               moved = false;   // terms reordered or operators rewritten
};

std::optional<Chain> build(Emitter& em, int i);

// A number as a one-item chain; a negative one as a negated term.
Chain number_chain(const Node& n) {
    if (!n.text.empty() && n.value >= 0) return {{'+', n.text}};
    if (n.value < 0 && n.value > -65536) return {{'-', number_text(-n.value, n.hex)}};
    return {{'+', number_text(n.value, n.hex)}};
}

// c op t for a plain term t (with its sign)
std::optional<Chain> append_term(Chain c, char op, const Item& t) {
    if (t.op == '+') { c.push_back({op, t.term}); return c; }
    // c op (-t)
    if (op == '+') { c.push_back({'-', t.term}); return c; }
    if (op == '-') { c.push_back({'+', t.term}); return c; }
    if (op == '*') {
        c.push_back({'*', t.term});
        return negate(c);
    }
    return std::nullopt;
}

std::optional<Chain> combine(Emitter& em, char op, Chain l, Chain r) {
    if (r.size() == 1) {
        if (r[0].op != '+') em.moved = true;
        auto c = append_term(l, op, r[0]);
        if (c) return c;
    }
    em.moved = true;
    bool commutative = op == '+' || op == '*' || op == '&' || op == '|';
    if (commutative && l.size() == 1 && l[0].op == '+') return append_term(r, op, l[0]);
    if (op == '+' || op == '-') {
        if (chain_linear(r)) {
            Chain add = op == '-' ? *negate(r) : r;  // a linear chain always negates
            for (const Item& it : add) l.push_back(it);
            return l;
        }
        if (chain_linear(l)) {
            std::optional<Chain> first = r;
            if (op == '-') first = negate(r);
            if (first) {
                for (const Item& it : l) first->push_back(it);
                return first;
            }
        }
    }
    em.why = "no left-to-right order computes it";
    return std::nullopt;
}

std::optional<Chain> build(Emitter& em, int i) {
    const Node n = em.nodes[i];
    switch (n.kind) {
        case NODE_NUMBER: return number_chain(n);
        case NODE_PC: return Chain{{'+', "*"}};
        case NODE_NAME: {
            std::string mapped = em.names(n.text);
            if (mapped.empty()) { em.why = "name " + quoted(n.text) + " cannot be written here"; return std::nullopt; }
            return Chain{{'+', mapped}};
        }
        case NODE_UNARY: {
            auto c = build(em, n.left);
            if (!c) return std::nullopt;
            em.moved = true;
            if (n.op == '-') {
                auto neg = negate(*c);
                if (!neg) em.why = "no left-to-right order computes the negation";
                return neg;
            }
            if (n.op == '~') {
                // ~x is -x-1
                if (c->size() == 1 && (*c)[0].op == '+') return Chain{{'+', "$FFFF"}, {'-', (*c)[0].term}};
                auto neg = negate(*c);
                if (!neg) { em.why = "no left-to-right order computes the complement"; return std::nullopt; }
                neg->push_back({'-', "1"});
                return neg;
            }
            if (n.op == OP_LOW) { c->push_back({'&', "$FF"}); return c; }
            if (n.op == OP_HIGH) { c->push_back({'/', "256"}); return c; }
            if (n.op == OP_ADDR || n.op == OP_BITNUM) {
                em.why = "ADDR() or BIT() of what port68 cannot tell is a bit reference";
                return std::nullopt;
            }
            em.why = "operator ! has no equivalent";
            return std::nullopt;
        }
        case NODE_BINARY: {
            int op = n.op;
            const Node& right = em.nodes[n.right];
            // shifts and a power-of-two modulus by a constant have equivalents of ours
            if ((op == OP_SHL || op == OP_SHR || op == '%') && right.kind == NODE_NUMBER) {
                int64_t k = right.value;
                em.moved = true;
                if ((op == OP_SHL || op == OP_SHR) && k >= 0 && k < 16) {
                    auto l = build(em, n.left);
                    if (!l) return std::nullopt;
                    l->push_back({op == OP_SHL ? '*' : '/', std::to_string(1 << k)});
                    return l;
                }
                if (op == '%' && k > 0 && k <= 65536 && (k & (k - 1)) == 0) {
                    auto l = build(em, n.left);
                    if (!l) return std::nullopt;
                    l->push_back({'&', number_text(k - 1, true)});
                    return l;
                }
            }
            if (op == OP_SHL || op == OP_SHR) {
                em.why = right.kind == NODE_NUMBER
                    ? "a shift by " + std::to_string(right.value) + " has no equivalent of ours"
                    : "a shift whose count is not a constant known here has no equivalent of ours";
                return std::nullopt;
            }
            if (op != '+' && op != '-' && op != '*' && op != '/' && op != '&' && op != '|') {
                em.why = "operator has no equivalent with names in it";
                return std::nullopt;
            }
            auto l = build(em, n.left);
            if (!l) return std::nullopt;
            auto r = build(em, n.right);
            if (!r) return std::nullopt;
            // a negative constant on the right of / & | is its 16-bit value
            if (r->size() == 1 && (*r)[0].op == '-' && right.kind == NODE_NUMBER && op != '+' && op != '-' && op != '*')
                (*r)[0] = {'+', number_text(right.value, true)};
            return combine(em, static_cast<char>(op), *l, *r);
        }
    }
    return std::nullopt;
}

std::string chain_text(const Chain& c) {
    std::string s;
    for (size_t i = 0; i < c.size(); ++i) {
        if (i == 0) { if (c[0].op == '-') s += '-'; }
        else s += c[i].op;
        s += c[i].term;
    }
    return s;
}

// Our grammar: [+|-] term (op term)*; term -> digits | '$' hex* | '%' bits* | "'" char | '*'
// | name. Calls on_name for each name with its position. Returns whether every character was read.
bool walk_ours(std::string_view s, const std::function<void(size_t, size_t)>& on_name) {
    size_t p = 0;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) ++p;
    for (;;) {
        if (p >= s.size()) return false;
        char c = s[p];
        if (is_digit(c)) { while (p < s.size() && is_digit(s[p])) ++p; }
        else if (c == '$') { ++p; while (p < s.size() && is_hex_digit(s[p])) ++p; }
        else if (c == '%') { ++p; while (p < s.size() && (s[p] == '0' || s[p] == '1')) ++p; }
        else if (c == '\'') { p += 2; if (p > s.size()) return false; }
        else if (c == '*') ++p;
        else if (is_letter(c) || c == '.' || c == '_') {
            size_t start = p;
            while (p < s.size() && (is_letter(s[p]) || is_digit(s[p]) || s[p] == '_' || s[p] == '.' || s[p] == '$')) ++p;
            if (on_name) on_name(start, p);
        } else return false;
        if (p == s.size()) return true;
        c = s[p];
        if (c == '+' || c == '-' || c == '*' || c == '/' || c == '&' || c == '|') ++p;
        else return false;
    }
}


// Whether node i holds a product or left shift of a name, or a number past 16 bits, whose 32
// bits ours would cut to 16.
bool widens(const std::vector<Node>& nodes, int i, const ValueOf* constants) {
    if (i < 0) return false;
    const Node& n = nodes[i];
    // a sum may pass 16 bits too ((L+52524)>>6): only its values tell
    if (n.kind == NODE_BINARY && (n.op == '*' || n.op == OP_SHL || n.op == '+')) return true;
    if (n.kind == NODE_NUMBER && (n.value > 0xFFFF || n.value < -0x8000)) return true;  // a folded product
    int64_t v;  // a name whose constant passes 16 bits, which ours holds cut (K EQU $4A4330)
    if (n.kind == NODE_NAME && constants && *constants && (*constants)(n.text, &v) && (v > 0xFFFF || v < -0x8000))
        return true;
    return (n.kind == NODE_BINARY || n.kind == NODE_UNARY) &&
           (widens(nodes, n.left, constants) || widens(nodes, n.right, constants));
}

// Whether a division, right shift or high byte of node i takes such a wide value: there the
// source's 32 bits and our 16 give different results. With high_is_byte, the high byte is
// bits 8 to 15 whatever the value (ASxxxx), which our 16 bits hold alike.
bool narrows_wide(const std::vector<Node>& nodes, int i, bool high_is_byte, const ValueOf* constants = nullptr) {
    if (i < 0) return false;
    const Node& n = nodes[i];
    bool narrows = (n.kind == NODE_BINARY && (n.op == '/' || n.op == OP_SHR || n.op == '%')) ||
                   (n.kind == NODE_UNARY && n.op == OP_HIGH && !high_is_byte);
    if (narrows && widens(nodes, n.left, constants)) return true;
    return (n.kind == NODE_BINARY || n.kind == NODE_UNARY) &&
           (narrows_wide(nodes, n.left, high_is_byte, constants) || narrows_wide(nodes, n.right, high_is_byte, constants));
}

// Whether node i holds a subtraction or negation, or a name whose constant (in constants, when
// given) is below zero, which may leave a value below zero.
bool may_be_negative(const std::vector<Node>& nodes, int i, const ValueOf* constants) {
    if (i < 0) return false;
    const Node& n = nodes[i];
    if ((n.kind == NODE_BINARY && n.op == '-') || (n.kind == NODE_UNARY && (n.op == '-' || n.op == '~')) ||
        (n.kind == NODE_NUMBER && n.value < 0))
        return true;
    int64_t v;
    if (n.kind == NODE_NAME && constants && *constants && (*constants)(n.text, &v) && v < 0) return true;
    return (n.kind == NODE_BINARY || n.kind == NODE_UNARY) &&
           (may_be_negative(nodes, n.left, constants) || may_be_negative(nodes, n.right, constants));
}

// Whether a division or right shift of node i takes such a value (a division also as its
// divisor): below zero, the source's signed 32 bits and our 16 without sign differ. With
// high_is_byte, as above.
bool narrows_signed(const std::vector<Node>& nodes, int i, bool high_is_byte, const ValueOf* constants = nullptr) {
    if (i < 0) return false;
    const Node& n = nodes[i];
    bool narrows = (n.kind == NODE_BINARY && (n.op == '/' || n.op == OP_SHR || n.op == '%')) ||
                   (n.kind == NODE_UNARY && n.op == OP_HIGH && !high_is_byte);
    if (narrows && may_be_negative(nodes, n.left, constants)) return true;
    if (n.kind == NODE_BINARY && (n.op == '/' || n.op == '%') && may_be_negative(nodes, n.right, constants))
        return true;  // K/-2
    return (n.kind == NODE_BINARY || n.kind == NODE_UNARY) &&
           (narrows_signed(nodes, n.left, high_is_byte, constants) || narrows_signed(nodes, n.right, high_is_byte, constants));
}

// Whether an unsigned 32-bit division, remainder or right shift in node i takes a value that
// the constants known here put below zero or past 16 bits, where ours, in 16 bits, differs.
bool unsigned_past_16(const std::vector<Node>& nodes, int i, const ValueOf& constants) {
    if (i < 0) return false;
    const Node& n = nodes[i];
    if (n.kind == NODE_BINARY && n.unsigned32) {
        std::vector<Node> copy = nodes;
        auto v = fold(copy, n.left, &constants);
        if (v && (*v < 0 || *v > 0xFFFF)) return true;
    }
    return (n.kind == NODE_BINARY || n.kind == NODE_UNARY) &&
           (unsigned_past_16(nodes, n.left, constants) || unsigned_past_16(nodes, n.right, constants));
}

}  // namespace

bool is_our_expression(std::string_view text) {
    return walk_ours(text, nullptr);
}

ExprResult rewrite_expression(std::string_view text, const Dialect& dialect, bool keep_ours,
                              bool numeric_locals, const NameMapper& names, const ValueOf& constants,
                              const ValueOf& located) {
    ExprResult result;
    text = trim_expr(text);
    if (text.size() > EXPRESSION_MAX) {
        result.why = "longer than 256 characters";
        return result;
    }
    if (keep_ours) {
        std::vector<std::pair<size_t, size_t>> spans;
        if (walk_ours(text, [&](size_t a, size_t b) { spans.emplace_back(a, b); })) {
            std::string out;
            size_t done = 0;
            for (auto [a, b] : spans) {
                std::string mapped = names(std::string(text.substr(a, b - a)));
                if (mapped.empty()) { result.why = "name " + quoted(text.substr(a, b - a)) + " cannot be written here"; return result; }
                out.append(text.substr(done, a - done));
                out += mapped;
                done = b;
            }
            out.append(text.substr(done));
            result.ok = true;
            result.text = out;
            return result;
        }
    }
    ParsedExpression ps = parse_expression(text, dialect, numeric_locals, &result);
    if (!ps.error.empty()) { result.why = ps.error; return result; }
    int root = ps.root;
    std::vector<Node> original = ps.nodes;
    bool folded = false;
    const bool high_is_byte = dialect.unsigned_wide;
    fold(ps.nodes, root, nullptr, &folded);
    if (dialect.wide && narrows_wide(ps.nodes, root, high_is_byte, &constants)) {
        // S*100/256: the constants of the names are put in, or the expression is refused
        ps.nodes = original;
        if (constants) fold(ps.nodes, root, &constants, &folded);
        // a name folding leaves in place still has its wide constant
        if (narrows_wide(ps.nodes, root, high_is_byte, &constants) && located) {
            // with labels in it, their values as the engine found them
            std::vector<Node> by_value = original;
            bool any = false;
            fold(by_value, root, &located, &any);
            if (!narrows_wide(by_value, root, high_is_byte, &constants)) {
                ps.nodes = by_value;
                folded = true;
                result.located = true;
            } else if (!fold(by_value, root, nullptr)) {
                result.wants_values = true;
            }
        }
        if (narrows_wide(ps.nodes, root, high_is_byte, &constants)) {
            result.why = "a product, sum or left shift may pass 16 bits before the division or right shift that follows; ours computes in 16 bits";
            return result;
        }
        original = ps.nodes;
        result.folded_names = true;
    }
    if (dialect.wide && constants && narrows_signed(ps.nodes, root, high_is_byte, &constants)) {
        // (K-3000)>>1: computed from the constants of the names as the source's assembler
        // does, and with labels in it from their values (below)
        std::vector<Node> trial = original;
        bool any = false;
        fold(trial, root, &constants, &any);
        if (!narrows_signed(trial, root, high_is_byte, &constants)) {
            ps.nodes = original = trial;
            folded = folded || any;
            result.folded_names = true;
        } else if (located) {
            // (L1-L2)>>5 with labels: below zero the source gives all ones, ours a small
            // number; the labels' values decide, as the engine found them
            std::vector<Node> by_value = original;
            fold(by_value, root, &located, &any);
            if (!narrows_signed(by_value, root, high_is_byte, &constants)) {
                ps.nodes = original = by_value;
                folded = true;
                result.folded_names = result.located = true;
            } else {
                result.wants_values = true;
            }
        }
    }
    if (dialect.unsigned_wide && constants && unsigned_past_16(ps.nodes, root, constants)) {
        // ~K/11 with K known: computed from the constants as the source's assembler does
        ps.nodes = original;
        fold(ps.nodes, root, &constants, &folded);
        original = ps.nodes;
        result.folded_names = true;
    }
    Emitter em{ps.nodes, names, {}};
    auto chain = build(em, root);
    bool moved = em.moved;
    if (!chain && constants) {
        // names with known constant values may fold where the names alone have no order
        ps.nodes = original;
        fold(ps.nodes, root, &constants, &folded);
        Emitter again{ps.nodes, names, {}};
        chain = build(again, root);
        moved = again.moved;
        if (chain) result.folded_names = true;
    }
    if (!chain && located) {
        // A^B, A%B or A>>N between labels: no order of ours computes it, their values do
        ps.nodes = original;
        bool any = false;
        auto whole = fold(ps.nodes, root, &located, &any);
        if (whole && (*whole > 0xFFFF || *whole < -0x8000)) {
            // the source's assembler would not cut it to 16 bits without a word
            result.why = "its value from the labels' values, " + std::to_string(*whole) + ", passes 16 bits: no equivalent in ours";
            return result;
        }
        Emitter by_value{ps.nodes, names, {}};
        chain = build(by_value, root);
        moved = true;
        if (chain) { folded = true; result.folded_names = result.located = true; }
        else if (!whole) result.wants_values = true;
    }
    if (!chain) { result.why = em.why; return result; }
    result.ok = true;
    result.text = chain_text(*chain);
    result.reordered = result.reordered || folded || moved || text.find_first_of(" \t") != std::string_view::npos;
    return result;
}

