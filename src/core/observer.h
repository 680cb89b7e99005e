// SPDX-License-Identifier: MIT
// The engine observer: an optional set of callbacks through which a tool watches both passes.
#pragma once

#include <cstdint>

struct AsmContext;
struct SymbolNode;

// One term of an expression, as the evaluator took it. Positions index operand_text; the
// operand field starts at column ctx.operand_pos of source_line, so a position p is the
// line's character operand_pos + p.
struct ObservedTerm {
    int               expression_start;  // where the expression began (before a leading sign)
    int               start;             // first character of the term
    int               end;               // one past its last character
    char              op;                // operator before it; the first term has '+', or a leading '-'
    bool              first;             // first term of its expression
    bool              symbol;            // a symbol term: node holds what the look-up found
    uint16_t          value;             // the term's value as the evaluator has it
    uint32_t          wide;              // a number: its value before the wrap to 16 bits, at most
                                         // 0xFFFFFFFF; any other term: value
    uint16_t          result;            // the expression's value once this term is applied
    const SymbolNode* node;              // symbol terms: the node found, or nullptr
};

// The callbacks and the data handed back to them; a callback left null is not called. A tool
// sets AsmContext::observer before pass 1; vorik and halde leave it null and never pay for it
// beyond one test per line, one per term and one at the exit.
struct AsmObserver {
    void* data;  // the tool's own state, handed back to every callback
    // Every line of both passes, once assembled and before its listing is written and its
    // diagnostics (ctx.error_head, pass 2) are printed. location is where the line began;
    // comment is set for a '*' line, whose other per-line fields are stale.
    void (*line)(void* data, const AsmContext& ctx, uint16_t location, bool comment);
    // Every term of every expression, in the order the evaluator reads them.
    void (*term)(void* data, const AsmContext& ctx, const ObservedTerm& term);
    // The exit door, taken instead of ending the process: a hard failure (out of memory, an
    // unreadable source) or the end of the run, once the output files are checked and closed.
    // status is what the program would exit with, text what it printed last ("" at a plain
    // end). Must not return: the tool unwinds to where it started the run.
    void (*stop)(void* data, int status, const char* text);
};
