// SPDX-License-Identifier: MIT
// The dialects port68 reads, and the guess of a source's dialect from the tell-tales of all
// its lines.
#include <algorithm>
#include <cstring>
#include <map>

#include "port68/port68.h"
#include "port68/text.h"

// crasm's pseudo-mnemonics, the whole set: any other word (SET, ORG, FCB) is a label or a
// macro there.
const char* const CRASM_DIRECTIVES[] = {
    "CPU", "OUTPUT", "CODE", "DUMMY", "EQU", "=", "DB", "DW", "DL", "DDB", "ASC", "DS", "ALIGN",
    "IF", "ELSE", "ENDC", "MACRO", "ENDM", "EXITM", "INCLUDE", "LIST", "CLIST", "ILIST", "MLIST",
    "NAM", "PAGE", "SKIP", "FAIL", nullptr,
};

/* name        free   spaced precedence  close  escape  $pc    .pc    0oct   *=     case   indent redef  multi  c-cmt  locals            <x     wide   ds-0   {1}    #      col1   &txt   hi()   0h */
const Dialect DIALECTS[] = {
    { "motorola", false, false, PREC_NONE,  false, false,  false, false, false, false, false, false, false, false, false, SCOPE_NONE,       false, false, false, false, false, false, false, false, false },
    { "crasm",    true,  true,  PREC_CRASM, true,  true,   false, false, false, true,  false, true,  true,  false, false, SCOPE_SECTION,    false, true,  true,  false, false, true,  false, false, false,
      false, false, false, false, false, false, false, CRASM_DIRECTIVES },
    { "dasm",     true,  true,  PREC_C,     false, false,  false, true,  true,  false, true,  false, true,  true,  true,  SCOPE_SUBROUTINE, true,  true,  true,  true,  true,  false, false, false, false,
      false, false, false, false, false, false, true },
    { "tasm",     true,  true,  PREC_NONE,  true,  true,   true,  false, false, true,  true,  false, false, false, false, SCOPE_NONE,       false, false, false, false, false, false, false, false, false },
    { "a09",      false, true,  PREC_C,     true,  false,  false, false, false, true,  false, false, false, false, false, SCOPE_NONE,       false, false, false, false, false, false, true,  false, false },
    { "asl",      true,  true,  PREC_ASL,   true,  ESC_ASL, true, false, false, false, false, false, false, true,  false, SCOPE_LABEL,      false, true,  false, false, false, false, false, true,  false },
    { "asxxxx",   true,  true,  PREC_ASXXXX,false, ESC_C,  false, true,  false, false, true,  false, false, false, false, SCOPE_SUBROUTINE, true,  true,  false, false, false, false, false, false, true,
      /* "AB   item-pc  assign  /text/  =-keeps-n$  unsigned */
      true,  true,     true,    true,   true,       true },
    { "vasm",     false, false, PREC_VASM,  true,  false,  false, false, false, false, true,  false, false, true,  false, SCOPE_LABEL,      false, true,  true,  false, false, false, false, false, false },
};
const int DIALECT_COUNT = sizeof DIALECTS / sizeof DIALECTS[0];

// Without --from and without a tell-tale: only lines our assembler would reject are rewritten,
// so everything it accepts keeps its meaning.
const Dialect DIALECT_SAFE =
    { "ours",     false, false, PREC_C,     false, true,   false, false, false, false, false, false, false, false, false, SCOPE_NONE,       false, false, false, false, false, false, false, false, false };

const Dialect* dialect_find(std::string_view name) {
    for (int i = 0; i < DIALECT_COUNT; ++i) {
        if (iequals(name, DIALECTS[i].name)) return &DIALECTS[i];
    }
    return nullptr;
}

namespace {

// Directives that only one dialect has, counted wherever they stand after the label.
struct TellTale {
    const char* word;     // upper case
    const char* dialect;  // the dialects that have it, separated by blanks
};
const TellTale TELL_TALES[] = {
    { "PROCESSOR",  "dasm" },  { "SUBROUTINE", "dasm" },  { "DC.B",    "dasm" },
    { "DC.W",       "dasm" },  { "DS.B",       "dasm" },  { "SEG",     "dasm" },
    { "SEG.U",      "dasm" },  { "REPEAT",     "dasm" },  { "REPEND",  "dasm" },
    { "IFCONST",    "dasm" },  { "IFNCONST",   "dasm" },  { "ECHO",    "dasm" },
    { "EIF",        "dasm" },  { "INCDIR",     "dasm" },  { "MAC",     "dasm" },
    { "CPU",        "crasm" }, { "OUTPUT",     "crasm" }, { "CODE",    "crasm" },
    { "DUMMY",      "crasm" }, { "ASC",        "crasm" }, { "CLIST",   "crasm" },
    { "ILIST",      "crasm" }, { "MLIST",      "crasm" },
    { ".TEXT",      "tasm" },  { ".BLOCK",     "tasm" },  { ".MSFIRST", "tasm" },
    { ".FILL",      "tasm" },  { ".LSFIRST",   "tasm" },
    // the ASxxxx family spells these alike: they count for both
    { ".BYTE",      "tasm asxxxx" }, { ".WORD",  "tasm asxxxx" }, { ".ORG",   "tasm asxxxx" },
    { ".EQU",       "tasm asxxxx" }, { ".END",   "tasm asxxxx" }, { ".DB",    "tasm asxxxx" },
    { ".DW",        "tasm asxxxx" },
    { "TTL",        "motorola" }, { "SPC",     "motorola" },
    { "IFC",        "a09" },   { "IFNC",       "a09" },
    { "SHARED",     "asl" },   { "PHASE",      "asl" },   { "DEPHASE", "asl" },
    { "FUNCTION",   "asl" },   { "RELAXED",    "asl" },
    { ".AREA",      "asxxxx" }, { ".MODULE",   "asxxxx" }, { ".GLOBL", "asxxxx" },
    { ".SBTTL",     "asxxxx" }, { ".BLKB",     "asxxxx" }, { "==",     "asxxxx" },
    { "RORG",       "vasm" },  { "REND",       "vasm" },
    { "CNOP",       "vasm" },
    { "DCB.B",      "vasm" },  { "BLK.B",      "vasm" },  { "BINCLUDE", "asl" },
    { ":=",         "asl" },   { "RZB",        "a09" },   { "SETLI",   "a09" },
    { "SYMLEN",     "a09" },
};

// a09's options of OPT.
bool a09_options(std::string_view operand) {
    for (const char* o : {"H01", "NCL", "NOW", "EXP"})
        if (upper(operand).find(o) != std::string::npos) return true;
    return false;
}

// What the lines show of each dialect: how many tell-tales, and the first one.
struct Evidence {
    int count = 0;
    int own = 0;        // of them, tell-tales no other dialect shares
    int first_named = 0;  // of them, shared ones that name this dialect first
    std::string first;  // "DC.B in line 4"
};

// shared: how many dialects the tell-tale names; rank: this dialect's place among them
void add(std::map<std::string, Evidence>& seen, const std::string& dialect, const std::string& what, size_t line,
         int shared = 1, int rank = 0) {
    Evidence& e = seen[dialect];
    if (e.count++ == 0) e.first = what + " in line " + std::to_string(line + 1);
    if (shared == 1) ++e.own;
    else if (rank == 0) ++e.first_named;
}

}  // namespace

const Dialect* dialect_guess(const std::vector<std::string>& source, std::string* reason) {
    std::map<std::string, Evidence> seen;
    for (size_t n = 0; n < source.size(); ++n) {
        const std::string& line = source[n];
        if (line.empty() || line[0] == '*' || line[0] == ';') continue;
        if (line[0] == '#') {  // a preprocessor line in column 1
            size_t e = 1;
            while (e < line.size() && is_letter(line[e])) ++e;
            std::string word = upper(line.substr(0, e));
            if (word == "#INCLUDE" || word == "#DEFINE") add(seen, "tasm", word, n);
            continue;
        }
        // the label, then the first word after it and its operand
        size_t p = 0;
        while (p < line.size() && !is_blank(line[p])) ++p;
        const bool labelled = p > 0;
        while (p < line.size() && is_blank(line[p])) ++p;
        size_t e = p;
        while (e < line.size() && !is_blank(line[e]) && line[e] != ';') ++e;
        std::string word = upper(line.substr(p, e - p));
        if (word.empty()) continue;
        size_t o = e;
        while (o < line.size() && is_blank(line[o])) ++o;
        std::string_view operand = std::string_view(line).substr(o);
        for (const TellTale& t : TELL_TALES) {
            if (word != t.word) continue;
            std::string_view names = t.dialect;
            int shared = 1 + static_cast<int>(std::count(names.begin(), names.end(), ' '));
            int rank = 0;
            for (size_t at = 0; at < names.size(); ++rank) {
                size_t end = std::min(names.find(' ', at), names.size());
                add(seen, std::string(names.substr(at, end - at)), word, n, shared, rank);
                at = end + 1;
            }
        }
        // PAGE n,m is crasm's page size; PAGE alone is a page break of many assemblers
        if (word == "PAGE" && operand.find(',') != std::string_view::npos && !operand.empty() && is_digit(operand[0]))
            add(seen, "crasm", "PAGE n,m", n);
        if (word == "OPT" && a09_options(operand)) add(seen, "a09", "OPT " + std::string(trim(operand.substr(0, operand.find_first_of(" \t;")))), n);
        if (word == "TEXT" && labelled && !operand.empty() && operand[0] != '"' && operand[0] != '\'')
            add(seen, "a09", "NAME TEXT", n);
        // a09's &NAME text substitution
        for (size_t k = o; k + 1 < line.size(); ++k)
            if (line[k] == '&' && (k == o || is_blank(line[k - 1])) && is_letter(line[k + 1])) { add(seen, "a09", "&NAME", n); break; }
    }
    if (seen.empty()) return nullptr;
    // the most tell-tales decide; on a tie, the dialect seen first
    auto best = seen.end(), second = seen.end();
    auto first_line = [](const Evidence& ev) { return std::stoi(ev.first.substr(ev.first.rfind(' ') + 1)); };
    auto better = [&](std::map<std::string, Evidence>::iterator a, std::map<std::string, Evidence>::iterator b) {
        if (b == seen.end()) return true;
        if (a->second.count != b->second.count) return a->second.count > b->second.count;
        // a tie: tell-tales of its own decide, then the dialect that shared ones name first
        if (a->second.own != b->second.own) return a->second.own > b->second.own;
        if (a->second.first_named != b->second.first_named) return a->second.first_named > b->second.first_named;
        return first_line(a->second) < first_line(b->second);
    };
    for (auto it = seen.begin(); it != seen.end(); ++it) {
        if (better(it, best)) { second = best; best = it; }
        else if (better(it, second)) second = it;
    }
    const Evidence& ev = best->second;
    *reason = ev.first;
    if (ev.count > 1) *reason += " and " + std::to_string(ev.count - 1) + " more tell-tale" + (ev.count > 2 ? "s" : "");
    if (second != seen.end())
        *reason += "; runner-up " + second->first + " with " + std::to_string(second->second.count) + " (" + second->second.first + ")";
    return dialect_find(best->first);
}
