// SPDX-License-Identifier: MIT
// Macro arguments: the split of a call's operand and the putting in of the arguments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Dialect;

// Splits macro arguments by the rule of dialect: at commas outside strings, brackets, <text>
// quotes and, where the dialect closes them, character constants (',' is one argument); with
// open_pairs (ASxxxx), quotes open no string and '<' no <text>: "AB,1 is "AB and 1; with
// comma_args (dasm), at every comma: '[,1 is '[ and 1, and ',,1 is ', an empty one and 1.
void split_args(std::string_view s, std::vector<std::string>* out, const Dialect& dialect);

// An argument without the brackets some assemblers put around it (<text>).
std::string strip_arg(std::string a);

// A body line with the call's arguments put in: \1..\9, {1}..{9}, &1..&9, \0 and \# (their
// count; with zero_is_qualifier \0 is the call's qualifier, which a call port68 expands has
// not), \@ (unique) and the named params (as words, or after '\' or '&'); with braced_only,
// {1}..{9} alone; with keep_brackets (ASxxxx), an argument <x> is put in as written.
std::string substitute(const std::string& text, const std::vector<std::string>& params,
                       const std::vector<std::string>& args, int unique, bool braced_only,
                       bool zero_is_qualifier = false, bool keep_brackets = false);
