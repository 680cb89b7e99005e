// SPDX-License-Identifier: MIT
// Options and file names: the command line, the option prompt's answer and the derived names.
#pragma once

#include <string>

struct AsmContext;

// Sets the flags of one option letter; false when the letter is not an option.
bool option_set(AsmContext& ctx, char letter);

// Clears the five option flags.
void options_clear(AsmContext& ctx);

// The arguments after the file name: "-x" words set option x; other words are ignored; an
// empty word ends the scan. Returns false at the first unknown letter (or a lone "-").
bool options_from_arguments(AsmContext& ctx, int argc, char** argv);

// An answer at the option prompt: letters, each optionally followed by one comma. Returns
// false (and leaves the flags to the caller to clear) when the answer is rejected.
bool options_from_answer(AsmContext& ctx, const std::string& answer);

// Fills source_name, object_name and list_name from the name the user gave: ".asm" is added
// when the last path component has no '.'; the other two cut that component at its first '.'.
void derive_file_names(AsmContext& ctx, const std::string& given);
