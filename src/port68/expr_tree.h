// SPDX-License-Identifier: MIT
// The expression tree shared by the parser and the rewriter of port68's expressions.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "port68/expr.h"

inline constexpr size_t EXPRESSION_MAX = 256;  // characters; ours holds 63, so a longer one is refused

enum NodeKind { NODE_NUMBER, NODE_NAME, NODE_PC, NODE_UNARY, NODE_BINARY };

// Binary operators beyond the one-character ones.
enum : int { OP_SHL = 256, OP_SHR, OP_EQ, OP_NE, OP_LE, OP_GE, OP_LAND, OP_LOR, OP_LOW, OP_HIGH, OP_POW, OP_LXOR, OP_MIRROR,
             OP_BITREF, OP_ADDR, OP_BITNUM };  // crasm's a{n}, ADDR(x), BIT(x)

// crasm's bit reference a{n}, as one value: a marker in the top byte, the bit number below
// it, the address in the low 32 bits. ADDR and BIT take it apart; nothing else reads it.
inline constexpr int64_t BITREF_MARK = int64_t(0x40) << 56;
inline bool is_bitref(int64_t v) { return (v >> 56) == 0x40; }

struct Node {
    NodeKind    kind = NODE_NUMBER;
    int         op = 0;         // operator of a unary or binary node
    int64_t     value = 0;      // number
    std::string text;           // name, or a number's spelling when ours reads it alike
    bool        hex = false;    // number written in a radix other than ten
    bool        unsigned32 = false;  // '/', '%' or '>>' on unsigned 32-bit values (ASxxxx)
    int         left = -1, right = -1;
};

inline Node node_of(NodeKind kind) {
    Node n;
    n.kind = kind;
    return n;
}

// A parsed expression: its nodes, the root, and the first error ("" when it parsed whole).
struct ParsedExpression {
    std::vector<Node> nodes;
    int               root = -1;
    std::string       error;
};

// Reads an escape of style (ESC_C or ESC_ASL) after the backslash at s[*pos], appends its
// byte and moves *pos past it; false when no escape of that style stands there.
bool read_escape(std::string_view s, size_t* pos, std::string* bytes, int style);

// An octal escape of the ASxxxx family ('\101): one to three octal digits after the backslash
// at s[*pos]; appends its byte and moves *pos past them.
bool read_octal_escape(std::string_view s, size_t* pos, std::string* bytes);

// Parses text by the rules of dialect; forms met (radix, characters, '$') are noted in flags.
ParsedExpression parse_expression(std::string_view text, const Dialect& dialect, bool numeric_locals,
                                  ExprResult* flags);

// Folds every subtree without names (or with names value_of knows) into one number node, as
// the source dialect's assembler computes (wide and signed, or unsigned in 32 bits where the
// node says so); sets *folded when it folded
// anything. Returns the value of node i when it is constant.
std::optional<int64_t> fold(std::vector<Node>& nodes, int i, const ValueOf* value_of, bool* folded = nullptr);
