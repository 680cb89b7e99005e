// SPDX-License-Identifier: MIT
// Rules on how a word is read: a '#' left out or put in, a mnemonic taken for a label, an
// operand taken for comment, a register letter that is also a symbol, END, OPT, SET and numbers.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "check/rules.h"
#include "check/warnings.h"
#include "core/asm_context.h"
#include "core/expression.h"
#include "cpu/cpu_profile.h"

namespace asm68 {
namespace {

// The single term of the EQU or SET line that defines a symbol, or nullptr.
const TermFact* defining_term(const Analysis& analysis, const std::vector<int>& defined, int node) {
    // defined maps a symbol's node to the line that defines it, with a negative value for none. An
    // expression of several terms gives nullptr, so LAST EQU FIRST+9 has no single term to judge
    // by.
    if (node < 0) return nullptr;
    const int at = defined[static_cast<size_t>(node)];
    if (at < 0) return nullptr;
    const LineFact& def = analysis.lines[static_cast<size_t>(at)];
    if (def.insn_class != CLASS_DIRECTIVE || (def.opcode != DIR_EQU && def.opcode != DIR_SET)) return nullptr;
    const auto terms = analysis.terms(def);
    return terms.size() == 1 ? &terms[0] : nullptr;
}

// Whether word is a symbol of the program written as it was defined (prose in a comment is
// usually in another case than the names).
bool written_symbol(SymbolIndex& index, std::string_view word) { return index.find_as_written(word) >= 0; }

// Whether word names a directive; alone in column 1 (END, NAM, OPT) it does nothing either way.
bool is_directive(const CpuProfile& cpu, const std::string& word) {
    // The row of CLASS_INVALID ends the table, which carries no length. Names are compared
    // exactly, so the caller passes word in upper case.
    for (const OpcodeEntry* row = cpu.instruction_table; row->insn_class != CLASS_INVALID; ++row) {
        if (row->insn_class == CLASS_DIRECTIVE && word == row->name) return true;
    }
    return false;
}

// These take a mask more often than an address, so rule_missing_immediate doubts a number written
// after them without '#', in hexadecimal as well as in decimal.
bool is_logic(std::string_view base) {
    return base == "AND" || base == "ORA" || base == "EOR" || base == "BIT";
}

// CPX loads nothing, but it reads two bytes as the loads do, so the same doubts apply to its
// operand.
bool is_word_load(std::string_view base) {
    return base == "LDX" || base == "LDD" || base == "LDS" || base == "CPX";
}

}  // namespace

// Finds operands that read memory but look like constants: LDA 10 loads the byte at address 10,
// where LDA #10 loads the number. The kind of the single term picks the test, and each finding
// carries a fix that inserts the '#'.
void rule_missing_immediate(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    const std::vector<int>& defined = input.defined;
    const std::vector<SymbolUse>& uses = input.uses;
    for (const uint32_t line_at : input.memory_or_bits) {
        const LineFact& line = analysis.lines[line_at];
        if (line.comment || (line.mode != MODE_DIRECT && line.mode != MODE_EXTENDED)) continue;
        if (line.insn_class != CLASS_ACC && line.insn_class != CLASS_WORD && line.insn_class != CLASS_ARITH_D) continue;
        const auto terms = analysis.terms(line);
        // A sum or a negated number is skipped, because the tests below judge one plain term.
        if (terms.size() != 1 || terms[0].op != '+') continue;
        const TermFact& t = terms[0];
        // The result is held in a variable because base is only a view, and a view taken from a
        // temporary could dangle.
        const BaseMnemonic base_held = base_of(analysis, line);
        const std::string_view base = base_held.view();
        const char kind = term_kind(analysis, t);
        bool value = false;      // the operand reads as a value, not an address
        bool from_text = false;  // a 16-bit load from the label of an FCC string
        if (kind == '\'' || kind == '%') {
            value = true;
        } else if (kind == 'd') {
            // Small decimals after LDA, LDX and LDD pass as low addresses: LDA 9 is quiet, LDA 10
            // is not. With other mnemonics, such as CMP 3 or AND 1, a decimal is doubted whatever
            // its value.
            value = t.value >= 10 || is_logic(base) || (base != "LDA" && base != "LDX" && base != "LDD");
        } else if (kind == '$') {
            // Hexadecimal is the usual way to write an address, so LDA $80 is left alone. AND $80
            // looks like a mask, and LDS $80 like a stack top.
            value = is_logic(base) || base == "LDS";
        } else if (kind == 's' && t.node >= 0) {
            // The defining line matters to the 16-bit loads only: the others leave it unread.
            const bool word_load = is_word_load(base);
            // at stays -1 for the other instructions, which also turns off the FCC and RMB tests
            // below for them.
            const int at = word_load ? defined[static_cast<size_t>(t.node)] : -1;
            const LineFact* def = at >= 0 ? &analysis.lines[static_cast<size_t>(at)] : nullptr;
            const bool directive = def != nullptr && def->insn_class == CLASS_DIRECTIVE;
            // A 16-bit load from the label of a string fetches its first two characters and not
            // its address. This case gets a message of its own that shows them.
            if (directive && def->opcode == DIR_FCC) {
                from_text = true;
            } else if (directive && def->opcode == DIR_RMB && def->advance > 2 && def->location == t.value) {
                value = true;  // the first two bytes of a buffer: its address was meant
            } else if (analysis.symbols[static_cast<size_t>(t.node)].flags & SYM_EQUATED) {
                // Without a single defining term the kind becomes '?'. The tests on how the
                // constant was written then fail, which leaves its uses and the mnemonic to
                // decide.
                const TermFact* d = defining_term(analysis, defined, t.node);
                const char dk = d != nullptr ? term_kind(analysis, *d) : '?';
                // u.memory counts the use on this line as well, so 1 means that the symbol serves
                // as an address nowhere else. MAX EQU 10 with CMPA MAX is reported for its
                // decimal; PORT EQU $10 with LDA PORT is not, unless PORT also appears with '#'
                // and this is its one memory use.
                const SymbolUse& u = uses[static_cast<size_t>(t.node)];
                // A constant: written in decimal, as a character or in binary, or used with
                // '#' elsewhere and never as an address; a stack top by EQU.
                value = (dk == 'd' && d->value >= 2) || dk == '\'' || dk == '%' ||
                        (u.immediate > 0 && u.memory == 1) || base == "LDS" ||
                        (is_logic(base) && u.memory == 1 && dk != '*');
            }
        }
        if (!value && !from_text) continue;
        const std::string written = written_mnemonic(analysis, line);
        const std::string operand(analysis.operand(line));
        std::string text;
        if (from_text) {
            // from_text is set only after the defining line was found, so the index into lines is
            // valid here.
            const auto bytes = analysis.bytes(analysis.lines[static_cast<size_t>(defined[static_cast<size_t>(t.node)])]);
            std::string two = "'";
            // Takes at most two bytes, fewer when the string is shorter, and shows a '.' for one
            // that cannot be printed.
            for (size_t i = 0; i < 2 && i < bytes.size(); ++i) two += isprint(bytes[i]) ? static_cast<char>(bytes[i]) : '.';
            two += "'";
            text = format_text(W_WORD_FROM_TEXT, written.c_str(), operand.c_str(), operand.c_str(), two.c_str(),
                               written.c_str(), operand.c_str());
        } else {
            text = format_text(W_MISSING_IMMEDIATE, written.c_str(), operand.c_str(), t.value, operand.c_str(),
                               written.c_str(), operand.c_str());
        }
        add_finding(out, line, line.operand_col, line.operand_col + static_cast<int>(operand.size()),
                    Severity::Warning, "missing-immediate", text);
        // out.back() is the finding just added. The fix columns are one higher than the operand
        // column, and an equal start and end replace nothing, so the '#' goes in before the
        // operand.
        out.back().fix_column = line.operand_col + 1;
        out.back().fix_end_column = line.operand_col + 1;
        out.back().fix = "#";
    }
}

// A mnemonic that starts in column 1 is taken for a label, so no instruction is assembled: RTS
// written there defines a symbol and returns from nothing.
void rule_mnemonic_as_label(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    for (const uint32_t line_at : input.bare_labels) {
        const LineFact& line = analysis.lines[line_at];
        if (line.comment || line.part != 0 || line.label.size == 0 || line.mnemonic.size != 0) continue;
        const std::string label = upper_text(analysis.label(line));
        if (!is_mnemonic(*analysis.cpu, label) || is_directive(*analysis.cpu, label)) continue;
        add_finding(out, line, line.offset, line.offset + static_cast<int>(label.size()), Severity::Warning,
                    "mnemonic-as-label", format_text(W_MNEMONIC_AS_LABEL, label.c_str(), label.c_str()));
        // The fix deletes nothing: it puts spaces before the word, which moves it out of the label
        // column.
        out.back().fix_column = line.offset + 1;
        out.back().fix_end_column = line.offset + 1;
        out.back().fix = "        ";
    }
}

// An inherent instruction takes no operand, so what follows it is read as comment: ASLA 3 shifts
// once. The rule takes the first word of that comment, decides whether it was meant as an operand,
// and then chooses the effect and the advice for the message.
void rule_operand_ignored(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    // Built once before the loop and shared by the lookups of all the lines.
    SymbolIndex index(analysis);
    for (const uint32_t line_at : input.inherent) {
        const LineFact& line = analysis.lines[line_at];
        // A mode of -1 marks an instruction without an addressing mode. Together with the empty
        // operand it means that nothing on the line was taken as an operand.
        if (line.comment || line.insn_class <= CLASS_DIRECTIVE || line.operand.size != 0 || line.mode != -1) continue;
        if (line.insn_class == CLASS_RELATIVE || line.insn_class == CLASS_BIT_IMM) continue;
        const std::string_view comment = comment_text(analysis, line);
        const std::string_view word_view = first_word_view(comment);
        if (word_view.empty()) continue;
        // A count, an address or an immediate value: digits in one radix, or '#' and a term.
        bool operand_like = false;
        const char c = word_view[0];
        // In a source written all in capitals a name that begins a comment of several words is
        // as likely its first word (INX FIND END OF LINE, LSRB SHIFT TO RIGHT). Asked before
        // the name is looked up, which costs more.
        const bool alpha = isalpha(static_cast<unsigned char>(c));
        // Both signs are needed: no lower case letter in the comment, and a second word after the
        // first. INX COUNT has one word and still goes on to the symbol lookup.
        if (alpha && std::none_of(comment.begin(), comment.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; }) &&
            !first_word_view(comment.substr(comment.find(word_view) + word_view.size())).empty()) {
            continue;
        }
        // A sign with no digits after it fails, so a lone $ is left as comment. Characters are
        // compared in upper case, which lets $1f through.
        const auto all = [&](size_t from, const char* digits) {
            if (from >= word_view.size()) return false;
            for (size_t i = from; i < word_view.size(); ++i) {
                if (strchr(digits, toupper(static_cast<unsigned char>(word_view[i]))) == nullptr) return false;
            }
            return true;
        };
        // The first character picks the test, and the whole word has to pass it: 10 looks like a
        // count, but 10MS is prose. An index must be exactly ,X in either case.
        if (c == '#') operand_like = word_view.size() > 1;
        else if (c == '$') operand_like = all(1, "0123456789ABCDEF");
        else if (c == '%') operand_like = all(1, "01");
        else if (c >= '0' && c <= '9') operand_like = all(0, "0123456789");
        else if (c == ',') operand_like = word_view.size() == 2 && toupper(static_cast<unsigned char>(word_view[1])) == 'X';
        else operand_like = written_symbol(index, word_view);  // a variable of the program
        if (!operand_like) continue;
        const std::string word(word_view);
        const std::string written = written_mnemonic(analysis, line);
        const std::string base = base_mnemonic(analysis, line);
        // These two texts hold unless a later test finds better ones: a symbol replaces the
        // effect, and a symbol, a shift count or a step may replace the advice.
        std::string advice = "delete it, or write the instruction that takes it";
        std::string effect = "the instruction runs once";
        const std::string name = upper_text(analysis.mnemonic(line));
        if (written_symbol(index, word)) {
            // A name of five characters is a three-letter mnemonic, a space and a register, so
            // name[4] is the register's letter: INC A gives "only the register A changes".
            effect = name.size() == 5 ? std::string("only the register ") + name[4] + " changes" : "no memory is touched";
            // A 16-bit shift in memory takes two instructions joined by the carry, and the byte
            // that passes its bit on must come first. To the right that is the high byte (LSR W,
            // ROR W+1), to the left the low byte (ASL W+1, ROL W), so for ASL the second text
            // replaces the first.
            if (name == "LSR D" || name == "ASL D") {
                advice = format_text("for the word at %s write %s %s and %s %s+1", word.c_str(), base == "LSR" ? "LSR" : "ASL",
                                     word.c_str(), base == "LSR" ? "ROR" : "ROL", word.c_str());
                if (base == "ASL") advice = format_text("for the word at %s write ASL %s+1 and ROL %s", word.c_str(), word.c_str(), word.c_str());
            } else if (name.size() == 5) {
                advice = format_text("for the memory at %s write %s %s", word.c_str(), base.c_str(), word.c_str());
            }
        }
        const bool shift = base == "ASL" || base == "ASR" || base == "LSR" || base == "ROL" || base == "ROR";
        // A count of 1 is left out, as one shift is what the line already does. ASLA 3 gets the
        // advice to write the shift on 3 lines.
        if (shift && c >= '0' && c <= '9' && atoi(word.c_str()) > 1) {
            advice = format_text("for %s shifts write %s on %s lines", word.c_str(), written.c_str(), word.c_str());
        } else if (base == "INX" || base == "DEX" || base == "INC" || base == "DEC" || base == "INS" || base == "DES") {
            advice = format_text("it steps by one: repeat the line for %s", word.c_str());
        }
        // The comment text begins at comment_col, so the word's place in it gives the column where
        // the finding starts.
        const int start = line.comment_col + static_cast<int>(comment.find(word));
        add_finding(out, line, start, start + static_cast<int>(word.size()), Severity::Warning, "operand-ignored",
                    format_text(W_OPERAND_IGNORED, written.c_str(), word.c_str(), effect.c_str(), advice.c_str()));
    }
}

// LDA B is read as LDAB, and a symbol named B plays no part in it. The rule collects the
// one-letter symbols first, then warns where a separate register letter matches one of them.
void rule_register_or_symbol(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    // The one-letter symbols A, B, D and X, which a separate register word hides.
    int letters[26];
    // -1 marks a letter without a symbol; 0 cannot serve for that, because it is the index of a
    // real symbol.
    for (int& l : letters) l = -1;
    for (size_t i = 0; i < analysis.symbols.size(); ++i) {
        const std::string& n = analysis.symbols[i].name;
        // The table ignores case, so b and B share an entry and the later symbol takes it.
        if (n.size() == 1 && isalpha(static_cast<unsigned char>(n[0]))) letters[toupper(static_cast<unsigned char>(n[0])) - 'A'] = static_cast<int>(i);
    }
    // Most programs have no such symbol: then no line can hide one.
    if (std::all_of(std::begin(letters), std::end(letters), [](int l) { return l < 0; })) return;
    for (const uint32_t line_at : input.register_words) {
        const LineFact& line = analysis.lines[line_at];
        if (line.comment || line.insn_class <= CLASS_DIRECTIVE) continue;
        const std::string_view raw = analysis.mnemonic(line);
        if (raw.size() != 5 || raw[3] != ' ') continue;
        const std::string name = upper_text(raw);
        const std::string written = written_mnemonic(analysis, line);
        if (name.size() != 5 || name[3] != ' ' || written.size() != 3) continue;  // LDA B, not LDAB
        const char letter = name[4];
        // The range test must stand before the lookup, since a character that is not a letter
        // would index outside the table.
        if (letter < 'A' || letter > 'Z' || letters[letter - 'A'] < 0) continue;
        const SymbolFact& s = analysis.symbols[static_cast<size_t>(letters[letter - 'A'])];
        if (!(s.flags & SYM_DEFINED)) continue;
        const std::string joined = name.substr(0, 3) + letter;
        // The range ends at the operand when one follows the mnemonic, and otherwise at the
        // comment.
        add_finding(out, line, line.mnemonic_col, line.operand_col > line.mnemonic_col ? line.operand_col : line.comment_col,
                    Severity::Warning, "register-or-symbol",
                    format_text(W_REGISTER_WORD, (written + " " + std::string(1, letter)).c_str(), joined.c_str(),
                                letter, letter, s.value, joined.c_str()));
    }
}

// A $ or % without digits is still a term, one character long. Each such term is reported on its
// own, so one line can give several findings.
void rule_empty_number(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    for (const uint32_t line_at : input.empty_numbers) {
        const LineFact& line = analysis.lines[line_at];
        if (line.comment) continue;
        for (const TermFact& t : analysis.terms(line)) {
            const std::string_view text = analysis.text(t);
            if (t.symbol || text.size() != 1 || (text[0] != '$' && text[0] != '%')) continue;
            add_finding(out, line, t.start, t.end, Severity::Warning, "empty-number",
                        format_text(W_EMPTY_NUMBER, text[0], std::string(analysis.operand(line)).c_str(), text[0]));
        }
    }
}

// Works out each expression again from left to right with signed numbers, and reports a division
// whose dividend is negative, because 16-bit unsigned arithmetic gives another result. For -5/2
// the signed value is -2, but $FFFB/2 is $7FFD.
void rule_unsigned_division(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    std::vector<const TermFact*> terms;  // of one expression, the buffer kept from line to line
    for (const uint32_t line_at : input.divisions) {
        const LineFact& line = analysis.lines[line_at];
        if (line.comment) continue;
        // A line may hold several expressions, and each is judged apart, with v starting again at
        // 0.
        for (int e = 0, n = expression_count(analysis, line); e < n; ++e) {
            expression_terms(analysis, line, e, terms);
            long long v = 0;  // the value so far, read with signed symbols and no wrap
            for (const TermFact* t : terms) {
                // Numbers only: -MAIN/256*256+MAIN is a symbol's arithmetic, written knowingly.
                if (t->symbol) break;
                const long long term = static_cast<long long>(t->wide);
                // Tested before the switch, while v still holds the dividend that the message
                // quotes.
                if (t->op == '/' && v < 0 && term > 0) {
                    const std::string text = expression_text(analysis, line, terms);
                    // A leading minus is the operator of the first term and lies outside its text,
                    // so the start moves back by one to include it.
                    add_finding(out, line, terms.front()->start - (terms.front()->op == '-' ? 1 : 0), terms.back()->end,
                                Severity::Warning, "unsigned-division",
                                format_text(W_UNSIGNED_DIVISION, text.c_str(), terms.back()->result, v,
                                            static_cast<unsigned>(v & 0xFFFF), v / term));
                    break;
                }
                switch (t->op) {
                case '+': v += term; break;
                case '-': v -= term; break;
                case '*': v *= term; break;
                // A division by zero gives 0 here, because in C++ the operation itself would be
                // undefined.
                case '/': v = term == 0 ? 0 : v / term; break;
                default: v = term; break;
                }
                // This test stands after the switch because a break inside the switch would leave
                // only the switch. It ends the walk once v passes 24 bits, so that a chain of
                // products does not go on growing.
                if (v > 0xFFFFFF || v < -0xFFFFFF) break;
            }
        }
    }
}

// Records the first SET line of each symbol, then looks for terms that use the symbol on an
// earlier line.
void rule_set_before_defined(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    if (input.directives[DIR_SET].empty()) return;  // no SET: nothing is used before it
    std::vector<int> first_set(analysis.symbols.size(), -1);
    for (const uint32_t i : input.directives[DIR_SET]) {
        const LineFact& line = analysis.lines[i];
        if (line.label_node < 0) continue;
        int& at = first_set[static_cast<size_t>(line.label_node)];
        // A later SET must not replace the entry: a use between two SETs already has a value and
        // has to be measured against the first.
        if (at < 0) at = static_cast<int>(i);
    }
    for (const uint32_t i : input.with_terms) {
        const LineFact& line = analysis.lines[i];
        if (line.comment) continue;
        for (const TermFact& t : analysis.terms(line)) {
            if (!t.symbol || t.node < 0) continue;
            const int at = first_set[static_cast<size_t>(t.node)];
            // A use on the first SET line itself is not reported, since at equals i there.
            if (at < 0 || static_cast<size_t>(at) <= i) continue;
            const std::string name(analysis.text(t));
            add_finding(out, line, t.start, t.end, Severity::Warning, "set-before-defined",
                        format_text(W_SET_BEFORE, name.c_str(), analysis.lines[static_cast<size_t>(at)].editor_line, t.value));
            // One finding is enough for a line, even when it uses several such symbols.
            break;
        }
    }
}

// A start address written after END is read as comment. The rule takes the first word there and,
// if it is a symbol, compares its value with the reset vector: when the vector already holds that
// value, there is nothing to tell.
void rule_end_operand(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    SymbolIndex index(analysis);
    int vector = -2;  // the reset vector as the object holds it; -1 unwritten, -2 not looked up
    for (const uint32_t line_at : input.directives[DIR_END]) {
        const LineFact& line = analysis.lines[line_at];
        if (line.comment || line.insn_class != CLASS_DIRECTIVE || line.opcode != DIR_END) continue;
        const std::string_view comment = comment_text(analysis, line);
        const std::string word = first_word(comment);
        const int at = word.empty() ? -1 : index.find(word);
        if (at < 0) continue;
        // The bytes of the program are scanned at most once, and not at all when no END is
        // followed by a symbol.
        if (vector == -2) {
            vector = -1;
            for (const LineFact& l : analysis.lines) {
                const auto bytes = analysis.bytes(l);
                // The vector is stored high byte first: $F8 at $FFFE and $00 at $FFFF make $F800.
                // The bound b + 1 keeps the second byte of the pair within the line.
                for (size_t b = 0; b + 1 < bytes.size(); ++b) {
                    if (static_cast<uint16_t>(l.location + b) == 0xFFFE) vector = bytes[b] << 8 | bytes[b + 1];
                }
            }
        }
        if (vector >= 0 && vector == analysis.symbols[static_cast<size_t>(at)].value) continue;  // the vector holds it
        const int start = line.comment_col + static_cast<int>(comment.find(word));
        add_finding(out, line, start, start + static_cast<int>(word.size()), Severity::Warning, "end-operand",
                    format_text(W_END_OPERAND, word.c_str(), word.c_str()));
    }
}

void rule_opt_ignored(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    // Listing options of other assemblers, which a reader expects to work here.
    static const char* const OPTIONS[] = {"NOLIST", "LIST", "NOL", "L", "NOLI", "PAG", "NOPAG", "NOP", "S", "NOS",
                                          "CRE", "LLEN", "NOG", "G", "MEX", "NOMEX", "C", "NOC", "CYC"};
    for (const uint32_t line_at : input.directives[DIR_OPT]) {
        const LineFact& line = analysis.lines[line_at];
        if (line.comment || line.insn_class != CLASS_DIRECTIVE || line.opcode != DIR_OPT) continue;
        const std::string operand(analysis.operand(line));
        // The first option alone decides, cut at a comma or an equals sign: LLEN=80 becomes LLEN,
        // and NOL,S becomes NOL. The message still quotes the whole operand.
        const std::string first = upper_text(operand.substr(0, operand.find_first_of(",=")));
        bool known = false;
        for (const char* o : OPTIONS) known = known || first == o;
        if (!known) continue;
        add_finding(out, line, line.operand_col, line.operand_col + static_cast<int>(operand.size()), Severity::Warning,
                    "opt-ignored", format_text(W_OPT_IGNORED, operand.c_str()));
    }
}

// The reverse of rule_missing_immediate: with COUNT reserved by RMB 1, LDA #COUNT loads a value
// taken from the address of COUNT and not the byte stored there.
void rule_extra_immediate(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    const std::vector<int>& defined = input.defined;
    const auto& lines = analysis.lines;
    for (const uint32_t i : input.immediate) {
        const LineFact& line = lines[i];
        if (line.comment || line.mode != MODE_IMMEDIATE || line.insn_class <= CLASS_DIRECTIVE) continue;
        const auto terms = analysis.terms(line);
        // An operand such as #COUNT+1 is skipped, as it is taken for address arithmetic; the rule
        // judges a bare name.
        if (terms.size() != 1 || !terms[0].symbol || terms[0].node < 0 || terms[0].op != '+') continue;
        const int at = defined[static_cast<size_t>(terms[0].node)];
        if (at < 0) continue;
        const LineFact& rmb = analysis.lines[static_cast<size_t>(at)];
        // A variable: one or two bytes reserved under the name. A buffer's address is meant.
        if (rmb.insn_class != CLASS_DIRECTIVE || rmb.opcode != DIR_RMB || rmb.advance == 0 || rmb.advance > 2 ||
            rmb.location != terms[0].value) {
            continue;
        }
        const BaseMnemonic base_held = base_of(analysis, line);
        const std::string_view base = base_held.view();
        if (base == "LDS" || base == "CPX") continue;  // the stack's top and a bound are addresses
        if (base == "LDX" || base == "LDD") {
            // X or D pointed at a variable for a routine or an indexed access is meant: only
            // a load that the next instruction overwrites unread was meant as the value.
            size_t j = i + 1;
            while (j < lines.size() && (lines[j].comment || lines[j].insn_class <= CLASS_DIRECTIVE)) ++j;
            // Without a following instruction nothing shows that the loaded value is lost, so no
            // warning is given.
            if (j >= lines.size()) continue;
            const BaseMnemonic next = base_of(analysis, lines[j]);
            // An indexed load still needs X: LDX #PTR before LDX 0,X is quiet. LDX #PTR before LDX
            // #TAB is reported, since the first value is lost unread.
            const bool overwritten = next.view() == base && lines[j].mode != MODE_INDEXED;
            if (!overwritten) continue;
        }
        const std::string written = written_mnemonic(analysis, line);
        const std::string operand(analysis.operand(line));
        const std::string name(analysis.text(terms[0]));
        add_finding(out, line, line.operand_col, line.operand_col + static_cast<int>(operand.size()), Severity::Warning,
                    "extra-immediate",
                    format_text(W_EXTRA_IMMEDIATE, written.c_str(), operand.c_str(), name.c_str(), terms[0].value,
                                rmb.advance, rmb.advance == 1 ? "" : "s", written.c_str(), name.c_str()));
        // One column is replaced by an empty text, which removes the '#' that stands first in the
        // operand.
        out.back().fix_column = line.operand_col + 1;
        out.back().fix_end_column = line.operand_col + 2;
        out.back().fix = "";
    }
}

// Looks for an address written without its $: an EQU of 8000 is $1F40, where $8000 may have been
// meant.
void rule_decimal_address(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    const std::vector<SymbolUse>& uses = input.uses;
    for (const uint32_t line_at : input.directives[DIR_EQU]) {
        const LineFact& line = analysis.lines[line_at];
        if (line.comment || line.insn_class != CLASS_DIRECTIVE || line.opcode != DIR_EQU || line.label_node < 0) continue;
        const auto terms = analysis.terms(line);
        if (terms.size() != 1 || term_kind(analysis, terms[0]) != 'd' || terms[0].op != '+') continue;
        const std::string digits(analysis.text(terms[0]));
        // At least four digits are asked for, so an ordinary count such as 128 does not raise the
        // warning.
        if (digits.size() < 4 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
        const SymbolUse& u = uses[static_cast<size_t>(line.label_node)];
        if (u.memory == 0 || u.immediate > 0) continue;  // an address, and only that
        const std::string label(analysis.label(line));
        add_finding(out, line, terms[0].start, terms[0].end, Severity::Warning, "decimal-address",
                    format_text(W_DECIMAL_ADDRESS, digits.c_str(), terms[0].value, label.c_str(), digits.c_str()));
    }
}

}  // namespace asm68
