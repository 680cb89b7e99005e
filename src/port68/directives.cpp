// SPDX-License-Identifier: MIT
// The directive table of port68: every spelling it knows, by what it becomes.
#include "port68/directives.h"

#include <deque>
#include <string>
#include <unordered_map>

#include "port68/port68.h"
#include "port68/text.h"

namespace {

const DirectiveRow DIRECTIVE_ROWS[] = {
    /* name          kind              ours  */
    { "ORG",         DK_ORG,           true  },
    { ".ORG",        DK_ORG,           false },
    { "EQU",         DK_EQU,           true  },
    { ".EQU",        DK_EQU,           false },
    { "=",           DK_EQU,           false },
    { "SET",         DK_SET,           true  },
    { ".SET",        DK_SET,           false },
    { "END",         DK_END,           true  },
    { "OPT",         DK_KEEP,          true  },
    { "NAM",         DK_KEEP,          true  },
    { "FCB",         DK_BYTES,         true  },
    { "DB",          DK_BYTES,         false },
    { ".DB",         DK_BYTES,         false },
    { "DC.B",        DK_BYTES,         false },
    { "DC",          DK_BYTES,         false },
    { ".BYTE",       DK_BYTES,         false },
    { "BYTE",        DK_BYTES,         false },
    { "FDB",         DK_WORDS,         true  },
    { "DW",          DK_WORDS,         false },
    { ".DW",         DK_WORDS,         false },
    { "DC.W",        DK_WORDS,         false },
    { ".WORD",       DK_WORDS,         false },
    { "WORD",        DK_WORDS,         false },
    { "FCC",         DK_TEXT,          true  },
    { "ASC",         DK_TEXT,          false },
    { ".TEXT",       DK_TEXT,          false },
    { "TEXT",        DK_TEXT,          false },
    { ".ASCII",      DK_TEXT,          false },
    { ".ASCIZ",      DK_TEXTZ,         false },
    { "RMB",         DK_SPACE,         true  },
    { "DS",          DK_SPACE,         false },
    { "DS.B",        DK_SPACE,         false },
    { "DS.W",        DK_SPACE,         false, 0, 2 },
    { "DS.L",        DK_SPACE,         false, 0, 4 },
    { "DC.L",        DK_LONGS,         false },
    { "DL",          DK_LONGS,         false },
    { "LONG",        DK_LONGS,         false },
    { "DC.S",        DK_SWAPPED,       false },
    { "DDB",         DK_SWAPPED,       false },
    { "RES",         DK_SPACE,         false },
    { ".BLOCK",      DK_SPACE,         false },
    { ".DS",         DK_SPACE,         false },
    { "BSZ",         DK_ZEROS,         false },
    { "ZMB",         DK_ZEROS,         false },
    { "FILL",        DK_FILL,          false },
    { ".FILL",       DK_FILL,          false },
    { "HEX",         DK_HEX,           false },
    { "CPU",         DK_DROP,          false },
    { "PROCESSOR",   DK_DROP,          false },
    { "PAGE",        DK_DROP,          false },
    { ".PAGE",       DK_DROP,          false },
    { "TTL",         DK_DROP,          false },
    { "TITLE",       DK_DROP,          false },
    { ".TITLE",      DK_DROP,          false },
    { "SPC",         DK_DROP,          false },
    { "SKIP",        DK_DROP,          false },
    { "EJECT",       DK_DROP,          false },
    { ".EJECT",      DK_DROP,          false },
    { "LIST",        DK_DROP,          false },
    { ".LIST",       DK_DROP,          false },
    { "NOLIST",      DK_DROP,          false },
    { ".NOLIST",     DK_DROP,          false },
    { "CLIST",       DK_DROP,          false },
    { "ILIST",       DK_DROP,          false },
    { "MLIST",       DK_DROP,          false },
    { "OUTPUT",      DK_DROP,          false },
    { ".MSFIRST",    DK_DROP,          false },
    { ".END",        DK_DROP,          false },
    { "ECHO",        DK_DROP,          false },
    { "SETSTR",      DK_DROP,          false },
    { ".ECHO",       DK_DROP,          false },
    { "SEG",         DK_DROP,          false },
    { "SEG.U",       DK_DROP,          false },
    { "CODE",        DK_SCOPE,         false },
    { "DUMMY",       DK_SCOPE,         false },
    { "SUBROUTINE",  DK_SCOPE,         false },
    { "INCLUDE",     DK_INCLUDE,       false },
    { ".INCLUDE",    DK_INCLUDE,       false },
    { "#INCLUDE",    DK_INCLUDE,       false },
    { "LIB",         DK_INCLUDE,       false },
    { "USE",         DK_INCLUDE,       false },
    { "INCDIR",      DK_INCDIR,        false },
    { "MACRO",       DK_MACRO,         false },
    { "MACR",        DK_MACRO,         false },
    { "MAC",         DK_MACRO,         false },
    { ".MACRO",      DK_MACRO,         false },
    { "ENDM",        DK_ENDM,          false },
    { ".ENDM",       DK_ENDM,          false },
    { "EXITM",       DK_EXITM,         false },
    { "MEXIT",       DK_EXITM,         false },
    { "REPT",        DK_REPT,          false },
    { "REPEAT",      DK_REPT,          false },
    { "ENDR",        DK_ENDR,          false },
    { "REPEND",      DK_ENDR,          false },
    { "IF",          DK_IF,            false },
    { ".IF",         DK_IF,            false },
    { "#IF",         DK_IF,            false },
    { "IFNE",        DK_IF,            false },
    { "IFEQ",        DK_IF,            false, '=' },
    { "IFGT",        DK_IF,            false, '>' },
    { "IFGE",        DK_IF,            false, 'g' },
    { "IFLT",        DK_IF,            false, '<' },
    { "IFLE",        DK_IF,            false, 'l' },
    { "IFDEF",       DK_IFDEF,         false },
    { "#IFDEF",      DK_IFDEF,         false },
    { "IFCONST",     DK_IFDEF,         false },
    { "IFNDEF",      DK_IFNDEF,        false },
    { "#IFNDEF",     DK_IFNDEF,        false },
    { "IFNCONST",    DK_IFNDEF,        false },
    { "IFC",         DK_IFC,           false },
    { "IFNC",        DK_IFNC,          false },
    { "ELSE",        DK_ELSE,          false },
    { ".IFT",        DK_SUBCOND,       false, 't' },
    { ".IFF",        DK_SUBCOND,       false, 'f' },
    { ".IFTF",       DK_SUBCOND,       false, 'a' },
    { ".ELSE",       DK_ELSE,          false },
    { "#ELSE",       DK_ELSE,          false },
    { "ENDIF",       DK_ENDIF,         false },
    { ".ENDIF",      DK_ENDIF,         false },
    { "#ENDIF",      DK_ENDIF,         false },
    { "ENDC",        DK_ENDIF,         false },
    { "EIF",         DK_ENDIF,         false },
    { "ERR",         DK_ERR,           false },
    { "FAIL",        DK_ERR,           false },
    { "ALIGN",       DK_ALIGN,         false, 'a' },
    { ".BNDRY",      DK_ALIGN,         false, 'b' },
    { "RORG",        DK_RORG,          false },
    { "REND",        DK_REND,          false },
    { "INCBIN",      DK_UNSUPPORTED,   false },
    { ".LSFIRST",    DK_UNSUPPORTED,   false },
    { "==",          DK_EQU,           false },
    { "=:",          DK_EQU,           false },
    { ".RS",         DK_SPACE,         false },
    { ".FCC",        DK_TEXT,          false },
    { ".STRZ",       DK_TEXTZ,         false },
    { ".FCB",        DK_BYTES,         false },
    { ".FDB",        DK_WORDS,         false },
    { ".BLKB",       DK_SPACE,         false },
    { ".BLKW",       DK_SPACE,         false, 0, 2 },
    { ".RMB",        DK_SPACE,         false },
    { ".STR",        DK_TEXT,          false },
    { ".REPT",       DK_REPT,          false },
    { "BYT",         DK_BYTES,         false },
    { "ADR",         DK_WORDS,         false },
    { ".AREA",       DK_DROP,          false },
    { ".MODULE",     DK_DROP,          false },
    { ".GLOBL",      DK_DROP,          false },
    { ".SBTTL",      DK_DROP,          false },
    { "SHARED",      DK_DROP,          false },
    { "RELAXED",     DK_DROP,          false },
    { "PHASE",       DK_UNSUPPORTED,   false },
    { "DEPHASE",     DK_UNSUPPORTED,   false },
    { "FUNCTION",    DK_FUNCTION,      false },
    { "CNOP",        DK_UNSUPPORTED,   false },
    { "#DEFINE",     DK_DEFINE,        false },
    { ".DEFINE",     DK_DEFINE,        false },
    // a09 (after the Flex assemblers), asl and vasm
    { "IFD",         DK_IFDEF,         false },
    { "IFND",        DK_IFNDEF,        false },
    { "RZB",         DK_ZEROS,         false },
    { "DFS",         DK_SPACE,         false },
    { ":=",          DK_SET,           false },
    { "DCB.B",       DK_ZEROS,         false },
    { "BLK.B",       DK_ZEROS,         false },
    { "ERROR",       DK_ERR,           false },
    { "FATAL",       DK_ERR,           false },
    { "BIN",         DK_UNSUPPORTED,   false },
    { "BINARY",      DK_UNSUPPORTED,   false },
    { "BINCLUDE",    DK_UNSUPPORTED,   false },
    { "SYMLEN",      DK_UNSUPPORTED,   false },
    { "ELSEIF",      DK_UNSUPPORTED,   false },
    { "IFB",         DK_UNSUPPORTED,   false },
    { "IFNB",        DK_UNSUPPORTED,   false },
    { "IIF",         DK_UNSUPPORTED,   false },
    { ".IIF",        DK_IIF,           false },
    { ".IIFNE",      DK_IIF,           false },
    { ".IIFEQ",      DK_IIF,           false, '=' },
    { ".IIFGT",      DK_IIF,           false, '>' },
    { ".IIFGE",      DK_IIF,           false, 'g' },
    { ".IIFLT",      DK_IIF,           false, '<' },
    { ".IIFLE",      DK_IIF,           false, 'l' },
    { "EVEN",        DK_ALIGN,         false, 'e' },
    { "ODD",         DK_ALIGN,         false, 'o' },
    { "MESSAGE",     DK_DROP,          false },
    { "WARNING",     DK_DROP,          false },
    { "NEWPAGE",     DK_DROP,          false },
    { "PRINTT",      DK_DROP,          false },
    { "PRINTV",      DK_DROP,          false },
    { "IDNT",        DK_DROP,          false },
    { "LLEN",        DK_DROP,          false },
    { "PLEN",        DK_DROP,          false },
    { "NOPAGE",      DK_DROP,          false },
    { "SETLI",       DK_DROP,          false },
    { "SETPG",       DK_DROP,          false },
    { "PEMT",        DK_DROP,          false },
    { "XDEF",        DK_DROP,          false },
    { "PUBLIC",      DK_DROP,          false },
};

}  // namespace

const DirectiveRow* directive_find(std::string_view word) {
    // built on the first call: every line asks, so the table is indexed by name
    // Other assemblers also take every directive with '.' or '#' in front; a spelling with
    // its own row keeps it, the others are foreign spellings of the plain row.
    static std::deque<DirectiveRow> prefixed;
    static const std::unordered_map<std::string, const DirectiveRow*> index = [] {
        std::unordered_map<std::string, const DirectiveRow*> m;
        for (const DirectiveRow& row : DIRECTIVE_ROWS) m.emplace(row.name, &row);
        for (const DirectiveRow& row : DIRECTIVE_ROWS) {
            if (row.name[0] == '.' || row.name[0] == '#' || row.name[0] == '=' || row.name[0] == ':') continue;
            for (char p : {'.', '#'}) {
                std::string name = std::string(1, p) + row.name;
                if (m.count(name)) continue;
                prefixed.push_back({row.name, row.kind, false, row.test, row.unit});  // named by its plain row
                m.emplace(name, &prefixed.back());
            }
        }
        return m;
    }();
    if (word.empty() || word.size() > 12) return nullptr;
    auto it = index.find(upper(word));
    return it == index.end() ? nullptr : it->second;
}

const DirectiveRow* directive_of(const Dialect& dialect, std::string_view word) {
    const DirectiveRow* row = directive_find(word);
    if (!row || !dialect.directives) return row;
    for (const char* const* w = dialect.directives; *w; ++w)
        if (iequals(word, *w)) return row;
    return nullptr;
}
