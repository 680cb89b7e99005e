// SPDX-License-Identifier: MIT
// The checker's rules, one function each, and the helpers they share.
#pragma once

#include "check/checker.h"

namespace asm68 {

void rule_precedence(const Analysis& analysis, Findings& out);
void rule_blank_in_operand(const Analysis& analysis, Findings& out);
void rule_fcc_unclosed(const Analysis& analysis, Findings& out);
void rule_value_wrap(const Analysis& analysis, Findings& out);
void rule_location_wrap(const Analysis& analysis, Findings& out);
void rule_org_overlap(const Analysis& analysis, Findings& out);
void rule_long_line(const Analysis& analysis, Findings& out);
void rule_long_name(const Analysis& analysis, Findings& out);
void rule_after_end(const Analysis& analysis, Findings& out);
void rule_alias(const Analysis& analysis, Findings& out);
void rule_forward_direct(const Analysis& analysis, Findings& out);
void rule_phase(const Analysis& analysis, Findings& out);

// The terms of expression number expression of line, in order.
std::vector<const TermFact*> expression_terms(const Analysis& analysis, const LineFact& line, int expression);

// Number of expressions in line.
int expression_count(const Analysis& analysis, const LineFact& line);

// The expression's value without the 16-bit wrap, read left to right as the assembler reads
// it; symbols count as unsigned (signed_symbols false) or as signed 16-bit values. false when
// it cannot be known (a division or logic operator on a negative value, division by zero).
bool wide_value(const std::vector<const TermFact*>& terms, bool signed_symbols,
                long long& value);

// The expression as written, from its first to its last term.
std::string expression_text(const Analysis& analysis, const LineFact& line,
                            const std::vector<const TermFact*>& terms);

}  // namespace asm68
