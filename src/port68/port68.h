// SPDX-License-Identifier: MIT
// The state of one conversion run of port68 and the steps that work on it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <string>
#include <string_view>
#include <vector>

struct CpuProfile;

#include "port68/dialect.h"

// One input line as the converter sees it, after includes, macros, repeats and conditionals.
struct PortLine {
    std::string text;        // the line without its line feed
    int  file = 0;           // index into PortContext::files
    int  line = 0;           // line number in that file
    bool comment_only = false;  // expansion machinery or a false branch: written as a comment
    int  scope = 0;          // local-label scope number
    bool from_macro = false; // the line was produced by a macro or repeat expansion
};

// Rules, each counted in the report.
enum RuleId : int {
    RULE_SEMI_COMMENT, RULE_SEMI_AFTER_OPERAND, RULE_LABEL_COMMENT, RULE_DATA_DIRECTIVE,
    RULE_FILL_BYTES, RULE_TEXT_DIRECTIVE, RULE_ORG_DIRECTIVE, RULE_EQU_DIRECTIVE,
    RULE_DROPPED_DIRECTIVE, RULE_LOCATION_DOLLAR, RULE_EXPRESSION, RULE_NUMBER_FORM,
    RULE_CHAR_CONSTANT, RULE_STRING_ESCAPE, RULE_INCLUDE, RULE_MACRO, RULE_REPEAT,
    RULE_CONDITIONAL, RULE_RENAME, RULE_LOCAL_LABEL, RULE_FORCED_EXTENDED, RULE_FORCED_DIRECT,
    RULE_EMPTY_OFFSET, RULE_LONG_LINE, RULE_INDENTED_LABEL, RULE_LABEL_THEN_EQU,
    RULE_DATA_BLANKS, RULE_ALIAS, RULE_DOUBLE_EQU, RULE_BYTE_SELECT, RULE_REGISTER_WORD,
    RULE_LATER_DIRECT, RULE_C_COMMENT, RULE_LOCATED_FILL, RULE_EQU_MOVED, RULE_BLANK_ENDS_OPERAND, RULE_SPACE_ZEROS, RULE_COLUMN1_MNEMONIC, RULE_TEXT_DEFINE,
    RULE_ITEM_LOCATION, RULE_LOCATED_VALUE, RULE_FUNCTION_CALL, RULE_RELOCATED, RULE_ALIGNED, RULE_COUNT
};
extern const char* const RULE_NAMES[RULE_COUNT];

// Something port68 left for a person.
struct Problem {
    int file, line;          // where (file index, line number)
    bool expanded;           // the line came out of a macro or repeat expansion
    std::string why;
};

struct Rename {
    std::string from, to, why;
};

// What a run leaves for its report: the rules applied, the lines left for a person, the
// remarks and the renames. Every phase adds to it.
struct PortReport {
    int               rule_count[RULE_COUNT] = {};  // times each rule was applied
    std::vector<Problem> problems;           // lines left for a person, in order
    std::unordered_set<std::string> problem_keys;  // file, line and reason of each problem
    std::vector<std::string> notes;          // remarks that leave nothing for a person
    std::vector<Rename> renames;             // every rename, in the order planned
};

// The names phase (plan_names): what each source name becomes, planned before conversion.
struct NamePlan {
    std::unordered_map<std::string, std::string> rename_global;  // source name (key) -> new name
    std::unordered_map<std::string, int> token_count;   // upper-case words past 16 characters -> uses
    std::unordered_set<std::string> words;              // every word of the text in upper case
    bool              words_gathered = false;            // words is filled
    std::unordered_set<std::string> taken_upper;        // names not to be generated, upper case
    std::map<std::string, std::vector<int>> numeric_defs;  // numeric local label -> line indices
    std::map<std::pair<int, std::string>, std::string> local_names;  // (scope, .name) -> new name
    std::vector<int>  dollar_scope;          // per line: scope of "12$" labels (ends at a global label)
    std::unordered_map<std::string, int> label_scope;  // global label (key) -> dollar_scope of the locals after it
    std::map<int, std::string> numeric_names;  // line index of a numeric label -> its new name
};

// The conversion phase (convert_lines): what it knows at the line it converts.
struct ConvertState {
    std::unordered_map<std::string, int64_t> constants;        // EQU names with a constant value so far
    std::unordered_map<std::string, int64_t> final_constants;  // EQU names with a constant value anywhere
    std::unordered_set<std::string> known;              // upper-case names defined on earlier lines
    std::unordered_set<std::string> equ_names;          // upper-case names that an EQU or SET defines
    long              fill_total = 0;        // fill bytes written as FCB so far
    bool              in_dummy = false;      // in a section that defines labels but writes no bytes
    std::string       force_ext_name;        // symbol defined last, for forced extended forms
    std::vector<std::pair<int, std::string>> placeholders;  // (line index, why): a 0 written for a value
                                             // only the engine's values decide, before it had them
    bool              no_placeholders = false;  // the last round: such a line is reported and kept as a comment
    std::set<std::string> areas;             // ASxxxx areas entered so far, upper case
    std::string       area;                  // the area being assembled
    long              item_offset = 0;       // where '*' is the address of its own data item (ASxxxx):
                                             // that item's offset into the line, for values from the engine
    bool              relocated = false;     // in a RORG block: labels and '*' take the address it names
    int64_t           rorg_delta = 0;        // that address less the block's own location
    int               current = 0;           // index of the line being converted
    std::vector<int>  out_first_line;        // per line: index of its first line in out
    size_t            out_lines = 0;         // lines in out up to out_scanned
    size_t            out_scanned = 0;       // bytes of out counted in out_lines
};

// The rounds (convert_checked): what the engine learnt from the round before, and what this
// round took from it, to tell whether the next round would write the same.
struct RoundState {
    std::vector<long> line_address;          // per line: its location, -1 when not shown (empty in round 1)
    std::unordered_map<std::string, int64_t> engine_symbols;  // our names, upper case -> value
    std::vector<std::pair<int, long>> asked_lines;      // (line index, location used or -1)
    struct AskedSymbol { int line; std::string name; int64_t value; };
    std::vector<AskedSymbol> asked_symbols;  // (line index, our name, value used or -1)
};

// One conversion run: its options, the expanded input, the converted source, and the state
// of each phase in a record of its own.
struct PortContext {
    // Options.
    const CpuProfile* cpu = nullptr;         // target processor
    const Dialect*    dialect = nullptr;     // source dialect
    std::string       dialect_reason;        // why the dialect was chosen
    std::vector<std::string> include_dirs;   // -I, in order
    long              max_lines = 1000000;   // expanded lines; a runaway macro or repeat stops here
    bool              keep_gaps = false;     // DS n stays RMB n even where the source writes zeros
    bool              engine_check = true;   // assemble the result in rounds (off: one conversion, for fragments)
    // Reading and expansion.
    std::vector<std::string> files;          // file names; 0 is the source
    std::vector<PortLine> lines;             // the expanded input
    std::set<std::string> macro_names;       // upper case, as the expansion defines them
    bool              last_line_open = false;  // the source's last line had no line feed
    int               file_error = 0;        // an include could not be read
    bool              eof_mark = false;      // the source held 0x1A, which ends it
    int               lines_split = 0;       // lines read as our assemblers read one of more than 127 characters
    std::string       escape_evidence;       // without a dialect: where a string shows \\ and \' escapes
    // The phases.
    NamePlan          names;
    ConvertState      conv;
    RoundState        round;
    std::string       out;                   // the converted source
    PortReport        report;
};

// Rules and problems.
void note_rule(PortContext& ctx, RuleId rule, int times = 1);
void report_problem(PortContext& ctx, const PortLine& line, const std::string& why);
std::string where(const PortContext& ctx, int file, int line);
void print_report(const PortContext& ctx, FILE* stream);

// Longest line port68 reads or makes by putting in macro arguments, and most text that macro
// and repeat expansions may make in one run: past them a runaway source is stopped, not
// followed until memory runs out.
constexpr size_t MAX_LINE_TEXT = 65536;
constexpr size_t MAX_EXPANDED_TEXT = size_t(64) << 20;

// Reading: splits text into lines without their line feeds; sets open_end when the last line
// has no line feed. Carriage returns are dropped and 0x1A ends the text. A line longer than
// MAX_LINE_TEXT is cut there; its number goes to cut.
std::vector<std::string> split_source_lines(std::string_view text, bool* open_end, bool* eof_mark = nullptr,
                                            std::vector<int>* cut = nullptr);
// Reads a regular file whole; false (with the reason in why) for anything else.
bool read_file(const std::string& path, std::string* text, std::string* why = nullptr);

// Expansion of includes, macros, repeats and conditionals into ctx.lines.
void expand_source(PortContext& ctx, const std::vector<std::string>& source);

// Where a source shows strings with the backslash escapes of Motorola's assemblers (a string
// 'IT\'S' that ends only so): "line N holds ...", or "" when none does.
std::string escape_evidence(const std::vector<std::string>& source);

// Guessing the dialect from tell-tale directives; null when none is seen.
const Dialect* dialect_guess(const std::vector<std::string>& source, std::string* reason);

// Names: collects definitions and plans renames before conversion.
void plan_names(PortContext& ctx);
std::string resolve_name(PortContext& ctx, const std::string& name);
std::string fresh_name(PortContext& ctx, const std::string& wanted);

// Conversion of ctx.lines into ctx.out.
void convert_lines(PortContext& ctx);

// Conversion in rounds with the engine: converts, assembles the result with ctx.cpu, and
// converts again while the locations and values a round used have changed (MAX_ROUNDS at
// most); then reports every diagnostic of the engine against the line it came from.
void convert_checked(PortContext& ctx);

// Most conversion rounds of a run: each round converts with the locations and symbol values
// the engine found in the round before, until the values used no longer change.
constexpr int MAX_ROUNDS = 6;

// The location of line index (at its start) and the value of a symbol (our name) from the
// engine's round before, recorded as asked for; false when that round did not show it.
bool engine_location(PortContext& ctx, int index, int64_t* value);
bool engine_symbol(PortContext& ctx, const std::string& our_name, int64_t* value);
// The value of an expression of the source from the constants known at the current line, its
// location ('*') and the label values of the round before; sets *located when it asked for a
// location or a label.
bool located_constant(PortContext& ctx, const std::string& text, int64_t* value, bool* located);
// The lookup located_constant evaluates with (names as the source spells them, "*" the location).
std::function<bool(const std::string&, int64_t*)> located_values(PortContext& ctx, bool* located);

// The whole run on a source text already read (used by the program and by the tests).
int port_source(PortContext& ctx, const std::string& text);
