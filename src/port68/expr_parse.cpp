// SPDX-License-Identifier: MIT
// Expressions of other dialects: the parser by each dialect's precedence, radix forms and
// quotes, and the folding of constant parts.
#include <cstdint>
#include <cstdio>

#include "port68/expr_tree.h"
#include "port68/text.h"

namespace {

struct Parser {
    std::string_view s;
    size_t           p = 0;
    const Dialect&   d;
    bool             numeric_locals;
    std::vector<Node> nodes;
    std::string      error;     // first error, empty while parsing succeeds
    ExprResult*      flags;     // forms met, for the report

    int add(Node n) { nodes.push_back(std::move(n)); return static_cast<int>(nodes.size()) - 1; }
    void skip() { while (p < s.size() && is_blank(s[p])) ++p; }
    char at(size_t i) const { return i < s.size() ? s[i] : '\0'; }
    void fail(const std::string& why) { if (error.empty()) error = why; }
};

int parse_binary(Parser& ps, int min_binding);

// Reads a number that starts with a digit; handles the prefix and suffix radix forms.
int parse_digits(Parser& ps) {
    size_t start = ps.p;
    while (ps.p < ps.s.size() && (is_letter(ps.s[ps.p]) || is_digit(ps.s[ps.p]))) ++ps.p;
    std::string tok(ps.s.substr(start, ps.p - start));
    // dasm-style local label "12$"
    if (ps.at(ps.p) == '$' && (ps.d.local_scope == SCOPE_SUBROUTINE || ps.d.local_scope == SCOPE_LABEL)) {
        bool digits = true;
        for (char c : tok) digits = digits && is_digit(c);
        if (digits) {
            ++ps.p;
            Node n = node_of(NODE_NAME);
            n.text = tok + "$";
            return ps.add(n);
        }
    }
    std::string up = upper(tok);
    if (ps.numeric_locals && up.size() >= 2 && (up.back() == 'B' || up.back() == 'F')) {
        bool digits = true;
        for (size_t i = 0; i + 1 < up.size(); ++i) digits = digits && is_digit(up[i]);
        if (digits) {
            Node n = node_of(NODE_NAME);
            n.text = up;
            return ps.add(n);
        }
    }
    int base = 10;
    std::string body = up;
    if (ps.d.prefix_radix && up.size() > 2 && up[0] == '0' && std::string_view("HOQBD").find(up[1]) != std::string_view::npos) {
        // ASxxxx's prefix forms: 0h12, 0o17, 0q17, 0b101, 0d10
        base = up[1] == 'H' ? 16 : up[1] == 'B' ? 2 : up[1] == 'D' ? 10 : 8;
        body = up.substr(2);
    } else if (up.size() > 2 && up[0] == '0' && up[1] == 'X') { base = 16; body = up.substr(2); }
    else if (up.size() > 2 && up[0] == '0' && up[1] == 'B' && up.find_first_not_of("01", 2) == std::string::npos) {
        base = 2; body = up.substr(2);
    } else if (up.back() == 'H') { base = 16; body = up.substr(0, up.size() - 1); }
    else if (up.back() == 'B' && up.find_first_not_of("01") == up.size() - 1) { base = 2; body = up.substr(0, up.size() - 1); }
    else if (up.back() == 'O' || up.back() == 'Q') { base = 8; body = up.substr(0, up.size() - 1); }
    else if (up.back() == 'D' && up.size() > 1) { base = 10; body = up.substr(0, up.size() - 1); }
    else if (ps.d.zero_octal && up.size() > 1 && up[0] == '0') { base = 8; }
    if (body.empty()) { ps.fail("bad number " + tok); return ps.add(node_of(NODE_NUMBER)); }
    int64_t v = 0;
    for (char c : body) {
        int digit = is_digit(c) ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : 99;
        if (digit >= base) { ps.fail("bad number " + tok); break; }
        v = (v * base + digit) & 0xFFFFFFFF;
    }
    Node n = node_of(NODE_NUMBER);
    n.value = v;
    n.hex = base != 10;
    if (base == 10 && body == up) n.text = tok;   // plain decimal reads alike in ours
    else ps.flags->number_form = true;
    return ps.add(n);
}

// At '$' in the ASxxxx family: $$ (hexadecimal), $% (binary), $& (octal) or $# (decimal)
// before the digits of a number; otherwise '$' begins a name, as in '$abc' or '$12'.
int parse_dollar(Parser& ps) {
    char r = ps.at(ps.p + 1);
    int base = r == '$' ? 16 : r == '%' ? 2 : r == '&' ? 8 : r == '#' ? 10 : 0;
    size_t q = ps.p + (base ? 2 : 1);
    if (base == 0) {
        while (q < ps.s.size() && (is_name_char(ps.s[q]) || ps.s[q] == '$')) ++q;
        Node n = node_of(NODE_NAME);
        n.text = std::string(ps.s.substr(ps.p, q - ps.p));
        ps.p = q;
        return ps.add(n);
    }
    int64_t v = 0;
    size_t digits = q;
    while (q < ps.s.size() && is_hex_digit(ps.s[q])) {
        char h = upper_char(ps.s[q]);
        int digit = is_digit(h) ? h - '0' : h - 'A' + 10;
        if (digit >= base) break;
        v = (v * base + digit) & 0xFFFFFFFF;
        ++q;
    }
    if (q == digits || is_name_char(ps.at(q))) {
        ps.fail("bad number " + std::string(ps.s.substr(ps.p, q + 1 - ps.p)));
        ps.p = q;
        return ps.add(node_of(NODE_NUMBER));
    }
    Node n = node_of(NODE_NUMBER);
    n.value = v;
    n.hex = base != 10;
    ps.flags->number_form = true;
    ps.p = q;
    return ps.add(n);
}

// The ASxxxx family's "AB: the two characters after the quote, the first the high byte.
int parse_open_pair(Parser& ps) {
    std::string bytes;
    size_t r = ps.p + 1;
    for (int k = 0; k < 2; ++k) {
        if (r >= ps.s.size()) { ps.fail("character constant without its characters"); ps.p = r; return ps.add(node_of(NODE_NUMBER)); }
        if (ps.s[r] == '\\' && read_escape(ps.s, &r, &bytes, ESC_C)) continue;
        bytes.push_back(ps.s[r++]);
    }
    ps.p = r;
    ps.flags->char_form = true;
    Node n = node_of(NODE_NUMBER);
    n.value = static_cast<unsigned char>(bytes[0]) * 256 + static_cast<unsigned char>(bytes[1]);
    n.hex = true;
    return ps.add(n);
}

// term -> '(' expr ')' | unary term | number | character | '*' | name
int parse_term(Parser& ps) {
    ps.skip();
    if (ps.d.hash_ignored) {
        while (ps.at(ps.p) == '#') { ++ps.p; ps.flags->reordered = true; }  // dasm skips it
        ps.skip();
    }
    char c = ps.at(ps.p);
    if (c == '(' || c == '[') {
        char close = c == '(' ? ')' : ']';
        ++ps.p;
        int inner = parse_binary(ps, 1);
        ps.skip();
        if (ps.at(ps.p) != close) { ps.fail("unbalanced parentheses"); return inner; }
        ++ps.p;
        ps.flags->reordered = true;
        return inner;
    }
    if (c == '~' && ps.at(ps.p + 1) == '~' && ps.d.operators->tilde_not) {
        // asl's logical not
        ps.p += 2;
        Node n = node_of(NODE_UNARY);
        n.op = '!';
        n.left = parse_term(ps);
        return ps.add(n);
    }
    if (c == '-' || c == '+' || c == '~' || c == '!' || c == '<' || c == '>') {
        ++ps.p;
        int operand = parse_term(ps);
        if (c == '+') return operand;
        Node n = node_of(NODE_UNARY);
        n.op = c == '<' ? int(OP_LOW) : c == '>' ? int(OP_HIGH) : int(c);
        n.left = operand;
        return ps.add(n);
    }
    if (c == '$' && ps.d.prefix_radix) return parse_dollar(ps);
    if (c == '$') {
        size_t q = ps.p + 1;
        int64_t v = 0;
        while (q < ps.s.size() && is_hex_digit(ps.s[q])) {
            char h = upper_char(ps.s[q]);
            v = ((v << 4) | (is_digit(h) ? h - '0' : h - 'A' + 10)) & 0xFFFFFFFF;
            ++q;
        }
        if (q == ps.p + 1 && ps.d.dollar_pc) {
            ++ps.p;
            ps.flags->dollar = true;
            return ps.add(node_of(NODE_PC));
        }
        Node n = node_of(NODE_NUMBER);
        n.value = v;
        n.hex = true;
        n.text = std::string(ps.s.substr(ps.p, q - ps.p));
        ps.p = q;
        return ps.add(n);
    }
    if (c == '%' || (c == '@' && !ps.d.at_names)) {
        int base = c == '%' ? 2 : 8;
        size_t q = ps.p + 1;
        int64_t v = 0;
        while (q < ps.s.size() && is_digit(ps.s[q]) && ps.s[q] - '0' < base) {
            v = (v * base + (ps.s[q] - '0')) & 0xFFFFFFFF;
            ++q;
        }
        if (c == '@' && q == ps.p + 1) { ps.fail("'@' without octal digits"); ++ps.p; return ps.add(node_of(NODE_NUMBER)); }
        Node n = node_of(NODE_NUMBER);
        n.value = v;
        n.hex = true;
        if (c == '%') n.text = std::string(ps.s.substr(ps.p, q - ps.p));
        else ps.flags->number_form = true;
        ps.p = q;
        return ps.add(n);
    }
    if (c == '"' && ps.d.open_pairs) return parse_open_pair(ps);
    if (c == '\'' || c == '"') {
        std::string bytes;
        size_t q = ps.p;
        bool closed = false;
        if (c == '\'' && !ps.d.closing_quote) {
            // 'c: one character, a closing apostrophe only where ours could not have read it
            if (q + 1 >= ps.s.size()) { ps.fail("character constant without its character"); ps.p = q + 1; return ps.add(node_of(NODE_NUMBER)); }
            size_t r = q + 1;
            if (ps.d.open_pairs && ps.s[r] == '\\' && read_octal_escape(ps.s, &r, &bytes)) {
            } else if (ps.d.escapes && ps.s[r] == '\\' && read_escape(ps.s, &r, &bytes, ps.d.escapes)) {
            } else { bytes.push_back(ps.s[r]); ++r; }
            if (ps.at(r) == '\'') { ++r; ps.flags->char_form = true; }  // 'A' as well as 'A
            ps.p = r;
            closed = true;
        } else {
            closed = read_quoted(ps.s, &q, ps.d.escapes, &bytes);
            ps.p = q;
            ps.flags->char_form = true;
        }
        if (!closed || bytes.empty() || bytes.size() > 2) {
            ps.fail("bad character constant");
            return ps.add(node_of(NODE_NUMBER));
        }
        Node n = node_of(NODE_NUMBER);
        n.value = static_cast<unsigned char>(bytes[0]);
        if (bytes.size() == 2) n.value = n.value * 256 + static_cast<unsigned char>(bytes[1]);
        n.hex = true;
        unsigned char ch = static_cast<unsigned char>(bytes[0]);
        if (bytes.size() == 1 && ch >= 0x20 && ch < 0x7F) n.text = std::string("'") + bytes;  // ours reads 'c
        return ps.add(n);
    }
    if (c == '*') {
        ++ps.p;
        return ps.add(node_of(NODE_PC));
    }
    if (c == '.' && ps.d.dot_pc && !is_name_char(ps.at(ps.p + 1))) {
        ++ps.p;
        ps.flags->dollar = true;
        return ps.add(node_of(NODE_PC));
    }
    if (is_digit(c)) return parse_digits(ps);
    if (is_letter(c) || c == '_' || c == '.' || c == '@' || c == '?') {
        size_t q = ps.p;
        while (q < ps.s.size() && is_name_char(ps.s[q])) ++q;
        std::string word = upper(ps.s.substr(ps.p, q - ps.p));
        // Functions of one argument: crasm's parts of a bit reference, asl's hi(x) and lo(x).
        const int function = ps.at(q) != '(' ? -1
                             : ps.d.bit_refs && word == "ADDR" ? int(OP_ADDR)
                             : ps.d.bit_refs && word == "BIT"  ? int(OP_BITNUM)
                             : ps.d.functions && word == "HI"  ? int(OP_HIGH)
                             : ps.d.functions && word == "LO"  ? int(OP_LOW)
                                                               : -1;
        if (function >= 0) {
            ps.p = q + 1;
            int inner = parse_binary(ps, 1);
            ps.skip();
            if (ps.at(ps.p) != ')') { ps.fail("unbalanced parentheses"); return inner; }
            ++ps.p;
            Node n = node_of(NODE_UNARY);
            n.op = function;
            n.left = inner;
            ps.flags->reordered = true;
            return ps.add(n);
        }
        Node n = node_of(NODE_NAME);
        n.text = std::string(ps.s.substr(ps.p, q - ps.p));
        ps.p = q;
        return ps.add(n);
    }
    ps.fail(c == '\0' ? std::string("missing term") : std::string("unexpected character '") + c + "'");
    if (c != '\0') ++ps.p;
    return ps.add(node_of(NODE_NUMBER));
}

// term '{' expr '}': crasm's bit n of the address term
int parse_bit_ref(Parser& ps) {
    int left = parse_term(ps);
    if (!ps.d.bit_refs || ps.at(ps.p) != '{') return left;
    ++ps.p;
    int bit = parse_binary(ps, 1);
    ps.skip();
    if (ps.at(ps.p) != '}') { ps.fail("unbalanced braces"); return left; }
    ++ps.p;
    Node n = node_of(NODE_BINARY);
    n.op = OP_BITREF;
    n.left = left;
    n.right = bit;
    return ps.add(n);
}

// expr -> term (op term)*, binding by the dialect's precedence
int parse_binary(Parser& ps, int min_binding) {
    int left = parse_bit_ref(ps);
    for (;;) {
        ps.skip();
        size_t length;
        int op = ps.d.operators->peek(ps.s, ps.p, &length);
        int strength = op ? ps.d.operators->binding(op) : 0;
        if (strength == 0 || strength < min_binding) return left;
        ps.p += length;
        int right = parse_binary(ps, strength + 1);  // its first term may be a bit reference too
        Node n = node_of(NODE_BINARY);
        n.op = op;
        n.left = left;
        n.right = right;
        n.unsigned32 = ps.d.unsigned_wide && (op == '/' || op == '%' || op == OP_SHR);
        left = ps.add(n);
    }
}

// a op b in 64 bits that wrap, as the source's assembler's wide values do (no overflow of C++'s)
int64_t wrapped(uint64_t v) { return static_cast<int64_t>(v); }

// Applies an operator to constants, as the source dialect's assembler would (wide, signed).
std::optional<int64_t> apply(int op, int64_t a, int64_t b) {
    const uint64_t ua = static_cast<uint64_t>(a), ub = static_cast<uint64_t>(b);
    switch (op) {
        case '+': return wrapped(ua + ub);
        case '-': return wrapped(ua - ub);
        case '*': return wrapped(ua * ub);
        case '/': if (b == 0 || (b == -1 && a == INT64_MIN)) return std::nullopt; return a / b;
        case '%': if (b == 0 || (b == -1 && a == INT64_MIN)) return std::nullopt; return a % b;
        case '&': return a & b;
        case '|': return a | b;
        case '^': return a ^ b;
        // a shift by 32 or more is left to the host processor by the assemblers that compute in
        // 32 bits: no value port68 can count on
        case OP_SHL: if (b < 0 || b > 31) return std::nullopt; return wrapped(ua << b);
        case OP_SHR: if (b < 0 || b > 31) return std::nullopt; return a >> b;
        case '<': return a < b; case '>': return a > b;
        case OP_LE: return a <= b; case OP_GE: return a >= b;
        case OP_EQ: return a == b; case OP_NE: return a != b;
        case OP_LAND: return (a && b) ? 1 : 0;
        case OP_LOR: return (a || b) ? 1 : 0;
        case OP_LXOR: return ((a != 0) != (b != 0)) ? 1 : 0;
        case OP_BITREF:
            if (is_bitref(a) || b < 0 || b > 255) return std::nullopt;
            return BITREF_MARK | (b << 48) | (a & 0xFFFFFFFF);
        case OP_POW: {
            if (b < 0 || b > 63) return std::nullopt;
            uint64_t r = 1;
            for (int64_t k = 0; k < b; ++k) r = (r * static_cast<uint64_t>(a)) & 0xFFFFFFFF;
            return static_cast<int64_t>(r);
        }
        default: return std::nullopt;
    }
}

std::optional<int64_t> apply_unary(int op, int64_t a) {
    switch (op) {
        case '-': return wrapped(0 - static_cast<uint64_t>(a));
        case '~': return ~a;
        case '!': return a == 0 ? 1 : 0;
        case OP_LOW: return a & 0xFF;
        case OP_HIGH: return (a >> 8) & 0xFF;
        case OP_ADDR:  // crasm rejects a plain value; the address keeps its 32 bits with a sign
            if (!is_bitref(a)) return std::nullopt;
            return static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(a & 0xFFFFFFFF)));
        case OP_BITNUM: if (!is_bitref(a)) return std::nullopt; return (a >> 48) & 0xFF;  // a plain value has none
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<int64_t> fold(std::vector<Node>& nodes, int i, const ValueOf* value_of, bool* folded) {
    Node& n = nodes[i];
    switch (n.kind) {
        case NODE_NUMBER: return n.value;
        case NODE_PC: {
            // the location counter, for a value_of that knows it (as the name "*")
            int64_t v;
            if (value_of && (*value_of)("*", &v)) return v;
            return std::nullopt;
        }
        case NODE_NAME: {
            int64_t v;
            if (value_of && (*value_of)(n.text, &v)) return v;
            return std::nullopt;
        }
        case NODE_UNARY: {
            auto a = fold(nodes, n.left, value_of, folded);
            if (!a) return std::nullopt;
            auto v = apply_unary(nodes[i].op, *a);
            if (v && folded) *folded = true;
            if (v) { bool hex = nodes[nodes[i].left].hex; nodes[i] = node_of(NODE_NUMBER); nodes[i].value = *v; nodes[i].hex = hex; }
            return v;
        }
        case NODE_BINARY: {
            auto a = fold(nodes, n.left, value_of, folded);
            auto b = fold(nodes, nodes[i].right, value_of, folded);
            if (!a || !b) return std::nullopt;
            auto v = nodes[i].unsigned32 ? apply(nodes[i].op, *a & 0xFFFFFFFF, *b & 0xFFFFFFFF) : apply(nodes[i].op, *a, *b);
            // the 32 bits of an unsigned result, read with a sign as the conditions read them
            if (v && nodes[i].unsigned32) v = static_cast<int64_t>(static_cast<int32_t>(static_cast<uint32_t>(*v)));
            if (v && folded) *folded = true;
            if (v) {
                bool hex = nodes[nodes[i].left].hex || nodes[nodes[i].right].hex;
                nodes[i] = node_of(NODE_NUMBER);
                nodes[i].value = *v;
                nodes[i].hex = hex;
            }
            return v;
        }
    }
    return std::nullopt;
}



ValueOf values_in(const ValueTable& table, bool case_sensitive) {
    return [&table, case_sensitive](const std::string& n, int64_t* v) {
        auto it = table.find(case_sensitive ? n : upper(n));
        if (it == table.end()) return false;
        *v = it->second;
        return true;
    };
}

ParsedExpression parse_expression(std::string_view text, const Dialect& dialect, bool numeric_locals,
                                  ExprResult* flags) {
    Parser ps{text, 0, dialect, numeric_locals, {}, {}, flags};
    int root = parse_binary(ps, 1);
    ps.skip();
    if (ps.error.empty() && ps.p != text.size()) ps.fail(std::string("unexpected '") + text[ps.p] + "'");
    return {std::move(ps.nodes), root, ps.error};
}

bool evaluate_constant(std::string_view text, const Dialect& dialect, const ValueOf& value_of,
                       int64_t* value) {
    ExprResult flags;
    text = trim_expr(text);
    if (text.size() > EXPRESSION_MAX) return false;
    ParsedExpression e = parse_expression(text, dialect, false, &flags);
    if (!e.error.empty()) return false;
    auto v = fold(e.nodes, e.root, &value_of);
    if (!v) return false;
    *value = *v;
    return true;
}
