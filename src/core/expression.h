// SPDX-License-Identifier: MIT
// Expression evaluator and operand classifier: read operand_text from operand_ptr.
#pragma once

#include <cstdint>

struct AsmContext;

enum OperandMode : int {
    MODE_BAD       = -1,  // a comma followed by something other than X
    MODE_IMMEDIATE = 0,   // '#' expr
    MODE_DIRECT    = 1,   // a value below 256 without forward reference
    MODE_INDEXED   = 2,   // [expr] ',' X
    MODE_EXTENDED  = 3,   // any other expression
};

// expr -> ['+'|'-'] term { op term }, op one of + - * / & |, strictly left to right.
// Resets and then updates forward_line and defined_mask; never fails (errors are reported).
uint16_t evaluate_expression(AsmContext& ctx);

// term -> decimal | '$' hex | '%' binary | ''' char | '*' | symbol
uint16_t evaluate_term(AsmContext& ctx);

// operand -> '#' expr | [expr] ',' X | expr; sets operand_value and returns the mode.
OperandMode classify_operand(AsmContext& ctx);
