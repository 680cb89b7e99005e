// SPDX-License-Identifier: MIT
// The face every dialect of port68 shows: one record of named traits, its operators, its
// tell-tales and the words it has as directives. Each dialect fills one in its own file under
// dialects/; the phases ask the record and never the dialect's name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// How the local labels of a dialect are scoped.
enum LocalScope : int {
    SCOPE_NONE       = 0,  // names starting with '.' are ordinary names
    SCOPE_SUBROUTINE = 1,  // '.name' lives until the next SUBROUTINE (and per macro expansion)
    SCOPE_SECTION    = 2,  // '.name' lives until the next CODE or DUMMY (and per macro expansion)
    SCOPE_LABEL      = 3,  // '.name' and 'name$' live until the next other label (and per macro expansion)
};

// How backslashes read in strings and character constants.
enum Escapes : int {
    ESC_NONE = 0,  // a backslash is a character
    ESC_C    = 1,  // \n \r \t \0 \a \b \f \e \\ \' \" and \x41
    ESC_ASL  = 2,  // \n \r \t \b \a \e \\ \' \H \" \I in either case, \65 decimal, \x41, \0101 octal
};

// What a dialect's alignment directives do.
enum AlignRule : int {
    ALIGN_NONE     = 0,  // none of them is known: reported
    ALIGN_PARITY   = 1,  // ALIGN EVEN and ALIGN ODD write a zero byte where the location is not so (crasm)
    ALIGN_BOUNDARY = 2,  // ALIGN n[,fill] writes fill bytes (0) up to a multiple of n (dasm)
    ALIGN_GAP      = 3,  // .even, .odd and .bndry n skip to such a location without bytes (ASxxxx)
};

// The binary operators of a dialect: how they are spelt and how tightly they bind.
struct Operators {
    int  (*binding)(int op);   // strength of binary operator op (OP_* or its character); 0: none here
    int  (*peek)(std::string_view s, size_t p, size_t* length);  // the operator at s[p] and its length; 0: none
    bool left_to_right;        // every operator binds alike, as in ours (parentheses still group)
    bool tilde_not;            // ~~x is the logical not
};

// The words of one line as the dialect guess sees them, for the tell-tales that are more
// than a directive's name.
struct GuessLine {
    std::string_view text;      // the whole line
    std::string      word;      // the first word after the label, upper case
    std::string_view operand;   // what follows it
    bool             labelled;  // a label stands in column 1
};

// A source dialect: the switches of the rules that depend on where a source came from.
struct Dialect {
    const char* name = "";               // as given to --from
    const Operators* operators = nullptr;  // its binary operators
    // Fields and operands.
    bool free_operand = false;           // the operand runs to ';' and may hold blanks
    bool spaced_operators = false;       // blanks may stand around the operators of an operand
    bool mnemonic_first = false;         // a first word that is a mnemonic is one, even in column 1
    bool indented_labels = false;        // a first word that is no mnemonic is a label, in any column
    bool assign_anywhere = false;        // "name = value" (also '==' and '=:') assigns in any column
    bool c_comments = false;             // /* ... */ comments, also over several lines
    bool our_layout = false;             // lines laid out as ours reads them: a long line in pieces,
                                         // an EQU naming a later label stays in its place
    // Terms.
    bool closing_quote = false;          // character constants are written 'A' (else 'A)
    bool open_pairs = false;             // "AB is the two bytes of AB (no closing quote); '\101 is an octal escape
    int  escapes = ESC_NONE;             // backslash escapes in strings and characters
    bool quote_escapes = false;          // in FCC strings, \\ and \' stand for \ and ' (Motorola's assemblers)
    bool dollar_pc = false;              // '$' alone is the location counter
    bool dot_pc = false;                 // '.' alone is the location counter
    bool item_pc = false;                // the location counter in a data list is the address of its own item
    bool zero_octal = false;             // a number with a leading 0 is octal
    bool at_names = false;               // '@' starts a name (else it is the octal prefix, @17)
    bool prefix_radix = false;           // 0h12, 0o17, 0q17, 0b101 and 0d10 are numbers in those radixes,
                                         // and so are $$12, $&17, $%101 and $#10 ('$12' is a name)
    bool hash_ignored = false;           // '#' inside an expression is ignored (EQU #BUF+16, DC.B #$40)
    bool select_bytes = false;           // '<x' and '>x' before an operand are its low and high byte
    bool functions = false;              // hi(x) and lo(x) are the high and low byte of x
    bool bit_refs = false;               // a{n} is bit n at address a; ADDR(x) and BIT(x) its parts (crasm)
    // Values.
    bool wide = false;                   // values have 32 bits: a product may pass 16 bits before a division
    bool unsigned_wide = false;          // values are unsigned 32 bits: a division, remainder or right shift of a
                                         // value below zero takes it as its 32-bit two's complement; '>x' is
                                         // bits 8 to 15 of x
    bool names32 = false;                // a name keeps its value in 32 bits with a sign (expressions have more)
    bool multipass = false;              // a name defined later with a value below 256 is direct
    bool case_sensitive = false;         // names that differ in case are different names
    LocalScope local_scope = SCOPE_NONE; // scope of '.name' labels
    bool assign_keeps_locals = false;    // a name given a value by '=' or EQU does not end the block of n$ labels
    // Directives.
    bool star_org = false;               // "* = x" and "* EQU x" set the location
    bool org_fill = false;               // ORG x,fill: a fill byte for the gap, in raw binary output only
    bool space_zeros = false;            // DS n without a fill value writes n zero bytes (outside sections without bytes)
    bool reserving_sections = false;     // byte and word lists in a section without bytes only reserve their space
    bool any_delimiter = false;          // a text directive's string stands between any two like characters (/ab/)
    int  align = ALIGN_NONE;             // what ALIGN, EVEN, ODD and .BNDRY mean
    bool trailing_comma = false;         // a comma that ends a data list adds no item
    bool string_low_byte = false;        // a string in a byte list is a number, of which the low byte is written
    bool text_names = false;             // NAME TEXT value defines &NAME, put in as text (also in strings)
    bool rorg_blocks = false;            // RORG x ... REND: code placed here, its labels and '*' at x on
    const char* const* directives = nullptr;  // the dialect's whole set of directive words, null-ended; any
                                         // other word is a name there (crasm's label SET). Null: every
                                         // spelling of the shared table is a directive
    // Macros.
    bool braced_args = false;            // macro arguments are put in only as {1}..{9} (\1 and &1 stay as written)
    bool comma_args = false;             // macro arguments split at every comma, inside quotes and brackets too
    bool zero_is_qualifier = false;      // \0 in a macro body is the call's qualifier (name.b), not the count
    // The guess.
    const char* const* tell_tales = nullptr;  // directive words that show the dialect, null-ended; a word
                                         // two dialects list counts for both
    void (*line_tells)(const GuessLine& line, std::vector<std::string>* found) = nullptr;
                                         // tell-tales that are more than a word (PAGE n,m): their names
    bool undecided = false;              // no dialect was chosen: only rules that keep what ours makes of
                                         // the lines it accepts, and a line others read otherwise is reported
};

// The dialects, each in its file under dialects/.
extern const Dialect DIALECT_MOTOROLA, DIALECT_CRASM, DIALECT_DASM, DIALECT_TASM, DIALECT_A09, DIALECT_ASL,
    DIALECT_ASXXXX, DIALECT_VASM;
extern const Dialect DIALECT_SAFE;     // no --from and no tell-tale: meaning-preserving rules only

// Every dialect --from knows, in the order a tie of the guess prefers.
extern const Dialect* const DIALECTS[];
extern const int DIALECT_COUNT;

const Dialect* dialect_find(std::string_view name);

// The value a name of dialect keeps when given v: v itself, or its 32 bits with a sign.
inline long long dialect_name_value(const Dialect& dialect, long long v) {
    if ((v >> 56) == 0x40) return v;  // a bit reference keeps its parts
    return dialect.names32 ? static_cast<long long>(static_cast<int>(static_cast<unsigned>(v & 0xFFFFFFFF))) : v;
}

// The operators most dialects share: ours, strictly from left to right, and C's order.
extern const Operators OPERATORS_LEFT_TO_RIGHT;
extern const Operators OPERATORS_C;
// The operators every dialect spells alike, the building blocks of each dialect's peek: the
// two-character ones at c n (<< >> == != <= >= && ||; with angle_ne <> as !=), and the
// one-character ones (+ - * / % & | ^ < > and = for ==); 0 when none.
int peek_two(char c, char n, bool angle_ne);
int peek_one(char c);
