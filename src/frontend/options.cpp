// SPDX-License-Identifier: MIT
// Options and file names.
#include "frontend/options.h"

#include "core/asm_context.h"

// Turns option letters into context flags and one given name into three file names. The argument
// scan and the prompt answer both pass single letters to option_set, which only turns flags on, so
// letters accepted before a rejected one stay in force until options_clear runs.
bool option_set(AsmContext& ctx, char letter) {
    switch (letter) {
    case 'c': case 'C': ctx.opt_console = 1; ctx.opt_object_only = 1; return true;
    case 'o': case 'O': ctx.opt_object_only = 1; return true;
    case 'l': case 'L': ctx.opt_list_only = 1; return true;
    case 's': case 'S': ctx.opt_symbols = 1; return true;
    case 't': case 'T': ctx.opt_truncate = 1; return true;
    default: return false;
    }
}

void options_clear(AsmContext& ctx) {
    ctx.opt_console = ctx.opt_list_only = ctx.opt_object_only = 0;
    ctx.opt_symbols = ctx.opt_truncate = 0;
}

bool options_from_arguments(AsmContext& ctx, int argc, char** argv) {
    for (int i = 2; i < argc; ++i) {
        const char* word = argv[i];
        if (word[0] == '\0') break;
        if (word[0] != '-') continue;
        if (!option_set(ctx, word[1])) return false;  // only the second character counts
    }
    return true;
}

bool options_from_answer(AsmContext& ctx, const std::string& answer) {
    size_t i = 0;
    while (i < answer.size()) {
        if (!option_set(ctx, answer[i])) return false;
        ++i;
        // "s,t", "st" and "s," all pass; in "s,,t" the second comma reaches option_set as a letter
        // and is rejected.
        if (i < answer.size() && answer[i] == ',') ++i;
    }
    return true;
}

void derive_file_names(AsmContext& ctx, const std::string& given) {
    const size_t slash = given.find_last_of("/\\");
    const size_t base = slash == std::string::npos ? 0 : slash + 1;
    ctx.source_name = given;
    // Searching from base ignores dots in directory names: "lib.d/prog" keeps the stem
    // "lib.d/prog", while "prog.v2.asm" gives "prog".
    size_t dot = given.find('.', base);
    if (dot == std::string::npos) {
        dot = given.size();
        ctx.source_name += ".asm";
    }
    const std::string stem = given.substr(0, dot);
    ctx.object_name = stem + ".s19";
    ctx.list_name = stem + ".lst";
}
