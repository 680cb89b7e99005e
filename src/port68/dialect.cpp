// The dialects port68 reads, and the guess of a source's dialect from its tell-tale directives.
#include <cstring>

#include "port68/port68.h"
#include "port68/text.h"

/* name        free   spaced precedence  close  escape  $pc    .pc    0oct   *=     case   indent redef  multi  c-cmt  locals            <x     wide   ds-0   {1} */
const Dialect DIALECTS[] = {
    { "motorola", false, false, PREC_NONE,  false, false,  false, false, false, false, false, false, false, false, false, SCOPE_NONE,       false, false, false, false },
    { "crasm",    true,  true,  PREC_CRASM, true,  true,   false, false, false, true,  false, true,  true,  false, false, SCOPE_SECTION,    false, true,  true,  false },
    { "dasm",     true,  true,  PREC_C,     false, false,  false, true,  true,  false, true,  false, true,  true,  true,  SCOPE_SUBROUTINE, true,  true,  true,  true  },
    { "tasm",     true,  true,  PREC_NONE,  true,  true,   true,  false, false, true,  true,  false, false, false, false, SCOPE_NONE,       false, false, false, false },
    { "a09",      false, true,  PREC_C,     true,  false,  false, false, false, true,  false, false, false, false, false, SCOPE_NONE,       false, false, false, false },
};
const int DIALECT_COUNT = sizeof DIALECTS / sizeof DIALECTS[0];

// Without --from and without a tell-tale: only lines our assembler would reject are rewritten,
// so everything it accepts keeps its meaning.
const Dialect DIALECT_SAFE =
    { "ours",     false, false, PREC_C,     false, true,   false, false, false, false, false, false, false, false, false, SCOPE_NONE,       false, false, false, false };

const Dialect* dialect_find(std::string_view name) {
    for (int i = 0; i < DIALECT_COUNT; ++i) {
        if (iequals(name, DIALECTS[i].name)) return &DIALECTS[i];
    }
    return nullptr;
}

namespace {

// Directives that only one dialect has; the first word after the label decides.
struct TellTale {
    const char* word;     // upper case
    const char* dialect;
};
const TellTale TELL_TALES[] = {
    { "PROCESSOR",  "dasm" },  { "SUBROUTINE", "dasm" },  { "DC.B",    "dasm" },
    { "DC.W",       "dasm" },  { "DS.B",       "dasm" },  { "SEG",     "dasm" },
    { "SEG.U",      "dasm" },  { "REPEAT",     "dasm" },  { "REPEND",  "dasm" },
    { "IFCONST",    "dasm" },  { "IFNCONST",   "dasm" },  { "ECHO",    "dasm" },
    { "EIF",        "dasm" },  { "INCDIR",     "dasm" },  { "MAC",     "dasm" },
    { "CPU",        "crasm" }, { "OUTPUT",     "crasm" }, { "CODE",    "crasm" },
    { "DUMMY",      "crasm" }, { "ASC",        "crasm" }, { "ENDC",    "crasm" },
    { "CLIST",      "crasm" }, { "ILIST",      "crasm" }, { "MLIST",   "crasm" },
    { ".BYTE",      "tasm" },  { ".WORD",      "tasm" },  { ".TEXT",   "tasm" },
    { ".BLOCK",     "tasm" },  { ".ORG",       "tasm" },  { ".MSFIRST", "tasm" },
    { ".EQU",       "tasm" },  { ".END",       "tasm" },  { ".DB",     "tasm" },
    { ".DW",        "tasm" },  { ".FILL",      "tasm" },  { "#INCLUDE", "tasm" },
    { "TTL",        "motorola" }, { "SPC",     "motorola" }, { "PAGE", "motorola" },
};

}  // namespace

const Dialect* dialect_guess(const std::vector<std::string>& source, std::string* reason) {
    for (size_t n = 0; n < source.size(); ++n) {
        const std::string& line = source[n];
        size_t p = 0;
        if (line.empty() || line[0] == '*' || line[0] == ';') continue;
        if (line[0] == '#') {  // a preprocessor line in column 1
            size_t e = 1;
            while (e < line.size() && is_letter(line[e])) ++e;
            if (upper(line.substr(0, e)) == "#INCLUDE") {
                *reason = "#include in line " + std::to_string(n + 1);
                return dialect_find("tasm");
            }
            continue;
        }
        // skip the label, then read the first word after it
        while (p < line.size() && !is_blank(line[p])) ++p;
        while (p < line.size() && is_blank(line[p])) ++p;
        size_t e = p;
        while (e < line.size() && !is_blank(line[e]) && line[e] != ';') ++e;
        std::string word = upper(line.substr(p, e - p));
        if (word.empty()) continue;
        for (const TellTale& t : TELL_TALES) {
            if (word == t.word) {
                *reason = word + " in line " + std::to_string(n + 1);
                return dialect_find(t.dialect);
            }
        }
    }
    return nullptr;
}
