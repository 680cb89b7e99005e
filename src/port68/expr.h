// SPDX-License-Identifier: MIT
// Expressions of other dialects: parsing, folding and rewriting into our left-to-right form.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <string>
#include <string_view>

#include "port68/port68.h"

// What rewriting one expression did.
struct ExprResult {
    bool        ok = false;      // text holds an equivalent expression of ours
    std::string text;            // the rewritten expression
    std::string why;             // when not ok: the reason, for the report
    bool        reordered = false;    // operators, blanks or parentheses rewritten
    bool        number_form = false;  // a number spelled in another radix form
    bool        char_form = false;    // a character constant rewritten
    bool        dollar = false;       // '$' or '.' as the location counter
    bool        folded_names = false; // names replaced by their constant values
    bool        located = false;      // labels or the location replaced by their values
    bool        wants_values = false; // only the values of labels decide it, and located knew none
};

// Looks up the constant value of a name; false when it has none. The name "*" asks for the
// location counter.
using ValueOf = std::function<bool(const std::string&, int64_t*)>;

// A ValueOf over table, whose keys are names as written (case_sensitive) or in upper case.
using ValueTable = std::unordered_map<std::string, int64_t>;
ValueOf values_in(const ValueTable& table, bool case_sensitive);

// Names as the rewriter hands them out: the new spelling of a source name, or "" when the
// name cannot be written in our language (the caller has reported it).
using NameMapper = std::function<std::string(const std::string&)>;

// Whether text is a whole expression of ours (every character read, no diagnostic).
bool is_our_expression(std::string_view text);

// Rewrites text, read by the rules of dialect, into our strictly left-to-right form. An
// expression that is already ours is kept as written when keep_ours is set (only its names are
// mapped). numeric_locals tells that "1B" and "1F" are local label references. When no order
// exists with the names as they are, names that constants knows are replaced by their values.
// Where only values decide (no order with names, or a wide dialect's division or right shift
// of a value that may be below zero), located gives the values of labels and of the location
// ("*"); when it knows none, the text with the names stands and wants_values is set.
ExprResult rewrite_expression(std::string_view text, const Dialect& dialect, bool keep_ours,
                              bool numeric_locals, const NameMapper& names, const ValueOf& constants = nullptr,
                              const ValueOf& located = nullptr);

// Evaluates a constant expression of dialect; names are looked up with value_of, which returns
// false for an unknown name. Returns false when the expression is not constant or not valid.
bool evaluate_constant(std::string_view text, const Dialect& dialect, const ValueOf& value_of,
                       int64_t* value);

// Reads one character constant or string item at text[pos] ('...' or "..."), with escapes
// of the style given (ESC_NONE, ESC_C, ESC_ASL); appends its bytes and moves pos past the closing quote. False
// when the quote is not closed.
bool read_quoted(std::string_view text, size_t* pos, int escapes, std::string* bytes);
