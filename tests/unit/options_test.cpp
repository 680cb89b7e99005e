// SPDX-License-Identifier: MIT
// Options from the command line and the prompt, and the file names derived from the source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/asm_context.h"
#include "frontend/options.h"

namespace {

// The five flags as a string of letters, in the order c o l s t.
std::string flags(const AsmContext& ctx) {
    std::string s;
    if (ctx.opt_console) s += 'c';
    if (ctx.opt_object_only) s += 'o';
    if (ctx.opt_list_only) s += 'l';
    if (ctx.opt_symbols) s += 's';
    if (ctx.opt_truncate) s += 't';
    return s;
}

// One command line and its outcome. The flags are compared for refused rows too, so options read
// before the bad word must stay set: "-s" then "-?" is refused and still leaves "s".
struct ArgumentCase {
    std::vector<std::string> args;  // after the program name
    bool        accepted;
    const char* flags;
};

TEST(Options, CommandLine) {
    // The first entry of args is the source name, and the words after it are scanned as options in
    // either case of letter. The option c brings o with it, so "-c" alone yields "co". In the row
    // with the empty word, "-x" would be refused if it were reached.
    const ArgumentCase cases[] = {
        {{"prog"}, true, ""},
        {{"prog", "-c"}, true, "co"},
        {{"prog", "-C", "-s"}, true, "cos"},
        {{"prog", "-o", "-L"}, true, "ol"},
        {{"prog", "-t", "-S"}, true, "st"},
        {{"prog", "-cX"}, true, "co"},            // only the second character counts
        {{"prog", "x", "-l"}, true, "l"},         // a word without '-' is ignored
        {{"prog", "-s", "", "-x"}, true, "s"},    // an empty word ends the scan
        {{"prog", "-x"}, false, ""},
        {{"prog", "-"}, false, ""},
        {{"prog", "-s", "-?"}, false, "s"},
    };
    for (const ArgumentCase& c : cases) {
        // The program name takes index 0, as in a real argv.
        std::vector<std::string> words = {"vorik"};
        words.insert(words.end(), c.args.begin(), c.args.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of words, so words must not grow or change once argv
        // is filled.
        for (std::string& w : words) argv.push_back(w.data());
        AsmContext ctx;
        // The first case has no option word, so its trace shows the source name instead.
        SCOPED_TRACE(words.size() > 2 ? words[2] : words[1]);
        EXPECT_EQ(options_from_arguments(ctx, static_cast<int>(argv.size()), argv.data()), c.accepted);
        EXPECT_EQ(flags(ctx), c.flags);
    }
}

TEST(Options, PromptAnswer) {
    // Commas between the letters may be left out and one may trail, but a comma that leads or
    // follows another comma is refused, as are a blank and an unknown letter.
    const struct {
        const char* answer;
        bool        accepted;
        const char* flags;
    } cases[] = {
        {"", true, ""},
        {"c,s", true, "cos"},
        {"cs", true, "cos"},
        {"c,s,", true, "cos"},
        {"LT", true, "lt"},
        {"o,l,s,t", true, "olst"},
        {",c", false, ""},
        {"c,,s", false, "co"},
        {"c s", false, "co"},
        {"?", false, ""},
        {"x", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        AsmContext ctx;
        EXPECT_EQ(options_from_answer(ctx, c.answer), c.accepted);
        // Only accepted answers have their flags compared, unlike in the command line test.
        if (c.accepted) {
            EXPECT_EQ(flags(ctx), c.flags);
        }
    }
}

TEST(Options, DerivedFileNames) {
    // The extension starts at the first dot after the last slash or backslash: "prog.v2.asm" gives
    // "prog.s19", while the dot in "sub.d/" does not count. A name that has a dot is kept as the
    // source name. With ".hidden" nothing stands before the dot, so the object name is just
    // ".s19".
    const struct {
        const char* given;
        const char* source;
        const char* object;
        const char* list;
    } cases[] = {
        {"prog", "prog.asm", "prog.s19", "prog.lst"},
        {"prog.src", "prog.src", "prog.s19", "prog.lst"},
        {"prog.v2.asm", "prog.v2.asm", "prog.s19", "prog.lst"},
        {"../dir/prog", "../dir/prog.asm", "../dir/prog.s19", "../dir/prog.lst"},
        {"..\\dir\\prog", "..\\dir\\prog.asm", "..\\dir\\prog.s19", "..\\dir\\prog.lst"},
        {"sub.d/prog.asm", "sub.d/prog.asm", "sub.d/prog.s19", "sub.d/prog.lst"},
        {"-h", "-h.asm", "-h.s19", "-h.lst"},
        {".hidden", ".hidden", ".s19", ".lst"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        AsmContext ctx;
        derive_file_names(ctx, c.given);
        EXPECT_EQ(ctx.source_name, c.source);
        EXPECT_EQ(ctx.object_name, c.object);
        EXPECT_EQ(ctx.list_name, c.list);
    }
    // Names of any length are kept whole.
    AsmContext ctx;
    const std::string long_name(300, 'n');
    derive_file_names(ctx, long_name);
    EXPECT_EQ(ctx.source_name, long_name + ".asm");
    EXPECT_EQ(ctx.list_name, long_name + ".lst");
}

}  // namespace
