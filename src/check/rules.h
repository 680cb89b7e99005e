// SPDX-License-Identifier: MIT
// The checker's rules, one function each, and the helpers they share.
#pragma once

#include <string>
#include <vector>

#include "check/checker.h"
#include "analysis/flow.h"

namespace asm68 {

inline constexpr int DIRECTIVE_KINDS = 10;  // DIR_ORG .. DIR_RMB

// How the program uses a symbol in its instructions: as an immediate value or as an address.
struct SymbolUse {
    int immediate = 0;  // terms in #SYMBOL (and in the masks of the bit instructions)
    int memory = 0;     // terms taken as an address (direct, extended, indexed)
};

// What the rules share of one run, worked out in one pass over the lines before any rule runs:
// the lines by kind, so that a rule reads only the lines it can say something about, and where
// each symbol is defined. The lists hold indexes in Analysis::lines, in line order.
struct CheckInput {
    const Analysis& analysis;
    std::vector<uint32_t> directives[DIRECTIVE_KINDS];  // the lines of each directive, by its number
    std::vector<uint32_t> with_terms;                   // lines with at least one term
    std::vector<uint32_t> bare_labels;                  // a label and no mnemonic, first part of a line
    // Instructions ('*' lines never) and terms of some kind, for the rules that judge only those:
    std::vector<uint32_t> memory_or_bits;  // instructions with a direct or extended operand, and AIM..TIM
    std::vector<uint32_t> register_words;  // instructions written with a register word: "LDA B"
    std::vector<uint32_t> inherent;        // instructions without operand and addressing mode
    std::vector<uint32_t> immediate;       // instructions with an immediate operand
    std::vector<uint32_t> many_terms;      // lines with three terms or more
    std::vector<uint32_t> long_names;      // a label or a symbol term longer than the names count
    std::vector<uint32_t> empty_numbers;   // a term that is a lone '$' or '%'
    std::vector<uint32_t> divisions;       // a term after '/'
    std::vector<uint32_t> cut_lines;       // the first part of a line read as several
    std::vector<uint32_t> past_top;        // lines that move the counter up to $FFFF or past it
    size_t first_moved;                    // the first line whose size differs between the passes; lines.size() for none
    std::vector<int> defined;        // by symbol: the first line whose label it is, or -1
    std::vector<SymbolUse> uses;     // by symbol, from the instructions' terms
    explicit CheckInput(const Analysis& a);
};

void rule_precedence(const CheckInput& input, Findings& out);
void rule_blank_in_operand(const CheckInput& input, Findings& out);
void rule_fcc_unclosed(const CheckInput& input, Findings& out);
void rule_value_wrap(const CheckInput& input, Findings& out);
void rule_location_wrap(const CheckInput& input, Findings& out);
void rule_org_overlap(const CheckInput& input, Findings& out);
void rule_long_line(const CheckInput& input, Findings& out);
void rule_long_name(const CheckInput& input, Findings& out);
void rule_after_end(const CheckInput& input, Findings& out);
void rule_alias(const CheckInput& input, Findings& out);
void rule_forward_direct(const CheckInput& input, Findings& out);
void rule_phase(const CheckInput& input, Findings& out);

void rule_missing_immediate(const CheckInput& input, Findings& out);
void rule_mnemonic_as_label(const CheckInput& input, Findings& out);
void rule_operand_ignored(const CheckInput& input, Findings& out);
void rule_register_or_symbol(const CheckInput& input, Findings& out);
void rule_empty_number(const CheckInput& input, Findings& out);
void rule_fcc_delimiter(const CheckInput& input, Findings& out);
void rule_fcc_escape(const CheckInput& input, Findings& out);
void rule_unsigned_division(const CheckInput& input, Findings& out);
void rule_set_before_defined(const CheckInput& input, Findings& out);
void rule_end_operand(const CheckInput& input, Findings& out);
void rule_opt_ignored(const CheckInput& input, Findings& out);
void rule_label_before_org(const CheckInput& input, Findings& out);
void rule_bit_mask(const CheckInput& input, Findings& out);
void rule_extra_immediate(const CheckInput& input, Findings& out);
void rule_missing_terminator(const CheckInput& input, Findings& out);
void rule_internal_registers(const CheckInput& input, Findings& out);
void rule_register_access(const CheckInput& input, Findings& out);
void rule_vector_slot(const CheckInput& input, const Flow& flow, Findings& out);
void rule_store_to_code(const CheckInput& input, const Flow& flow, Findings& out);
void rule_decimal_address(const CheckInput& input, Findings& out);
void rule_falls_into_data(const CheckInput& input, const Flow& flow, Findings& out);
void rule_jump_target(const CheckInput& input, const Flow& flow, Findings& out);
// return-kind and jump-to-subroutine, from one trace of the routines.
void rule_returns(const CheckInput& input, const Flow& flow, Findings& out);
void rule_branch_to_next(const CheckInput& input, const Flow& flow, Findings& out);
// flag-not-set and daa-after, from one walk over the flags each branch and DAA sees.
void rule_flags(const CheckInput& input, const Flow& flow, Findings& out);
// stack-balance and stack-offset, from one trace of the pushes and pulls.
void rule_stack(const CheckInput& input, const Flow& flow, Findings& out);
void rule_stack_pointer(const CheckInput& input, const Flow& flow, Findings& out);

// Gives f, a diagnostic of the engine on line, the mechanical fix the language server offers
// too, where there is one (LSLA to ASLA, ",X" to "0,X" in halde, 'A' to 'A, ';' to '*').
void error_fix(const Analysis& analysis, const LineFact& line, Finding& f);

// The kind of a term by its first character: 'd' decimal, '$' hexadecimal, '%' binary, '\''
// character, '*' location, 's' symbol, '?' none of these.
char term_kind(const Analysis& analysis, const TermFact& t);

// The symbols by name in any case, built on the first look-up: most lines need none. An open
// table of symbol numbers hashed by the name in upper case, so that a look-up copies nothing;
// of names equal but for case the first symbol is found.
struct SymbolIndex {
    const Analysis& analysis;
    std::vector<int32_t> slots;  // index in Analysis::symbols, -1 for an empty slot; size a power of 2
    bool built = false;          // slots is filled
    // Which first characters and lengths the names have, as written: one bit for each pair
    // (first character, length up to 63), by first character. Most words asked for as written
    // are prose, which these turn away before the table is built or hashed into.
    std::vector<uint64_t> shapes;
    explicit SymbolIndex(const Analysis& a) : analysis(a) {}
    // The symbol named name in any case, -1 for none.
    int find(std::string_view name);
    // The symbol named name written exactly as it was defined, -1 for none.
    int find_as_written(std::string_view name);
};

// The first three letters of the line's mnemonic in upper case (LDA of "LDA A").
std::string base_mnemonic(const Analysis& analysis, const LineFact& line);

// The same held in place, for the rules that ask it of most lines.
struct BaseMnemonic {
    char text[3];  // upper case
    uint8_t size;  // at most 3
    std::string_view view() const { return std::string_view(text, size); }
};
BaseMnemonic base_of(const Analysis& analysis, const LineFact& line);

// Whether word (upper case) is a mnemonic that cpu assembles: LDA, LDAA, PSHX, XGDX...
bool is_mnemonic(const CpuProfile& cpu, const std::string& word);

// The line's comment field, "" when it has none.
std::string_view comment_text(const Analysis& analysis, const LineFact& line);

// The first word of text after any blanks.
std::string first_word(std::string_view text);
std::string_view first_word_view(std::string_view text);

// An FCB, FDB or FCC line.
bool is_data_line(const LineFact& line);

// The terms of expression number expression of line, in order.
std::vector<const TermFact*> expression_terms(const Analysis& analysis, const LineFact& line, int expression);
// The same into terms, whose room is kept from one call to the next.
void expression_terms(const Analysis& analysis, const LineFact& line, int expression,
                      std::vector<const TermFact*>& terms);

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
