// SPDX-License-Identifier: MIT
// The state of the expansion of includes, macros, repeats and conditionals, and the steps its
// files share.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "port68/directives.h"
#include "port68/expr.h"
#include "port68/fields.h"
#include "port68/functions.h"
#include "port68/port68.h"
#include "port68/text_defines.h"

constexpr int MAX_DEPTH = 32;          // includes and macro calls nested deeper are refused

struct Macro {
    std::vector<std::string> params;   // named parameters, upper case
    std::vector<std::string> body;
    std::vector<int>         lines;    // line number of each body line
    int                      file = 0;
};

struct Cond {
    bool parent_active;   // the enclosing text is assembled
    bool taking;          // this branch is assembled
    bool done;            // a branch was taken already
    bool value;           // the condition held
};

struct Expander {
    PortContext& ctx;
    std::map<std::string, Macro> macros;       // by upper-case name
    ValueTable values;                         // constant symbols known so far
    std::set<std::string> defined;             // every name defined so far
    int scope = 0;                             // current local-label scope
    int scopes = 0;                            // scopes handed out
    int unique = 0;                            // \@ counter
    int depth = 0;
    bool exit_macro = false;                   // EXITM seen in the active text
    bool exited = false;                       // the last body put in ended at its EXITM
    bool stopped = false;                      // the expansion grew too large: stop everywhere
    bool in_c_comment = false;                 // inside /* ... */ over several lines
    size_t expanded_text = 0;                  // characters made by macro and repeat bodies
    TextDefines text_defines = {};             // #define NAME text and a09's &NAME, put in as text
    bool version_noted = false;                // a09's &VERSION was put in, and the report says so
    SourceFunctions functions = {};            // asl's FUNCTIONs of the source, put in where called
    int bit_ref_line = 0;                      // crasm: line of a bit reference defined in the source;
                                               // with one, crasm's IF does not follow its value alone
};

// A macro or repeat body being collected, up to its closing directive.
struct Collecting {
    int         kind = 0;          // 0 none, 1 macro, 2 repeat
    int         nesting = 0;       // bodies opened inside it and not yet closed
    std::string macro_name;        // upper case, for a macro
    Macro       pending;           // the body so far
    long        repeat_count = 0;  // times a repeat body is put in
    int         repeat_line = 0;   // line of the repeat directive
};

// The key of a name in the tables: upper case unless the dialect is case-sensitive.
std::string key_of(const Expander& ex, const std::string& name);
// Adds a line to the expanded text, past the cap on expanded lines too.
void push_line(Expander& ex, const std::string& text, int file, int line, bool comment, bool from_macro);
// Adds a line to the expanded text; the cap on expanded lines leaves out what passes it.
void emit(Expander& ex, const std::string& text, int file, int line, bool comment, bool from_macro);
// A directive line that the expansion turns into a comment keeps its label as a line of its own.
void emit_machinery(Expander& ex, const std::string& text, const Fields& f, int file, int line,
                    bool from_macro);
// Reports why at the given file and line.
void problem_at(Expander& ex, int file, int line, const std::string& why);
// The directive of a line, with its fields.
DirKind line_kind(const Expander& ex, std::string_view text, Fields* f);
// A line of the text before its directive is read: C comments made ';' comments, names put
// in as text, a09's tabs in strings and its NAME TEXT lines. False when the line is done
// (written as a comment), else line holds what is read.
bool prepare_line(Expander& ex, const std::string& raw, std::string* line, int file, int number, bool from_macro);

// The lines of a file as our assemblers read them (long lines in pieces, in our layout), with
// the source line of each in numbers.
std::vector<std::string> split_as_ours(Expander& ex, std::vector<std::string> lines, std::vector<int>* numbers,
                                       int file);
// An include line (operand in f): the file read and expanded in its place, or reported.
void include_file(Expander& ex, const std::string& text, const Fields& f, int file, int number, bool from_macro);

// One macro call or repeat body, with the arguments put in.
void expand_body(Expander& ex, const Macro& m, const std::vector<std::string>& args, int call_file, int call_line);
// A directive that drives the expansion (kind, fields f) in the active text: true when it is
// done with, false when the line goes on as a macro call or a line of code.
bool expand_directive(Expander& ex, Collecting& c, DirKind kind, const Fields& f, const std::string& text,
                      int file, int number, bool from_macro);

// Expands lines (source line of each in numbers, or 1, 2, ... without) of file into ctx.lines.
void expand_block(Expander& ex, const std::vector<std::string>& lines, const std::vector<int>* numbers,
                  int file, bool from_macro);
