// SPDX-License-Identifier: MIT
// Rules on the HD6301 bit instructions: a mask of one bit for AIM, #-N, a bit number as a
// mask, and the mask and address swapped.
#include <cctype>
#include <string>

#include "check/rules.h"
#include "check/warnings.h"
#include "core/asm_context.h"
#include "core/expression.h"
#include "cpu/cpu_profile.h"

namespace asm68 {
namespace {

// Checks each line of the bit-immediate class for a mask that probably does not select the bits
// its author had in mind, and appends what it finds to the shared findings list. Each line runs
// through a chain of tests: a negated mask, a symbol that holds a bit number, swapped operands, a
// small decimal mask, and AIM with a single bit. The first test that matches reports and ends the
// work on that line, so a line gets at most one finding. The small helpers count, locate and spell
// out set bits for those tests and their messages.
int bit_count(unsigned v) {
    int n = 0;
    // Each v & (v - 1) drops the lowest set bit, so the loop runs once per set bit: 6 becomes 4,
    // then 0, giving 2.
    for (; v != 0; v &= v - 1) ++n;
    return n;
}

int lowest_bit(unsigned v) {
    int n = 0;
    // The test for zero ends the loop when no bit is set; the result is then 0, the same as for a
    // value with bit 0 set.
    while (v != 0 && (v & 1) == 0) {
        v >>= 1;
        ++n;
    }
    return n;
}

// The bits set in v, for the texts: "0 and 1", "1, 2 and 3", "none".
std::string bit_list(unsigned v) {
    std::string s;
    // The count takes the same eight bits as the loop below, so " and " falls before the last one:
    // 7 gives "0, 1 and 2".
    int count = bit_count(v & 0xFF), i = 0;
    for (int b = 0; b < 8; ++b) {
        if (!(v >> b & 1)) continue;
        if (i > 0) s += i + 1 == count ? " and " : ", ";
        s += static_cast<char>('0' + b);
        ++i;
    }
    return s.empty() ? "none" : s;
}

// A term that reads as a mask: a hexadecimal or binary number.
bool mask_like(char kind) { return kind == '$' || kind == '%'; }

}  // namespace

void rule_bit_mask(const CheckInput& input, Findings& out) {
    const Analysis& analysis = input.analysis;
    const std::vector<int>& defined = input.defined;
    std::vector<int> memory_uses;  // by symbol: lines that take it as an address
    for (const uint32_t line_at : input.memory_or_bits) {
        const LineFact& line = analysis.lines[line_at];
        if (line.comment || line.insn_class != CLASS_BIT_IMM) continue;
        const auto terms = analysis.terms(line);
        if (terms.empty()) continue;
        const std::string written = written_mnemonic(analysis, line);
        // Comparisons use the upper-case copy, while the messages quote the mnemonic as it stands
        // in the source.
        const std::string base = upper_text(written);
        const std::string operand(analysis.operand(line));
        const auto mask_terms = expression_terms(analysis, line, 0);
        const std::string mask_text = expression_text(analysis, line, mask_terms);
        // The last term's result is the value of the whole expression; only its low byte serves as
        // the mask.
        const unsigned mask = mask_terms.back()->result & 0xFF;
        const TermFact& m = *mask_terms.front();
        const int start = line.operand_col, end = line.operand_col + static_cast<int>(operand.size());
        if (m.op == '-') {
            // #-8 is $F8; the bits other than bit 3 are $F7.
            const unsigned positive = m.value & 0xFF;
            const unsigned complement = ~positive & 0xFF;
            add_finding(out, line, start, end, Severity::Warning, "bit-mask",
                        format_text(W_MASK_MINUS, mask_text.c_str(), mask, std::string(analysis.text(m)).c_str(),
                                    complement, complement));
            // Term columns count from 0 and fix columns from 1, so m.start unchanged points at the
            // '-' just before the term.
            out.back().fix_column = m.start;  // the '-' and the term
            out.back().fix_end_column = m.end + 1;
            out.back().fix = format_text("$%02X", complement);
            continue;
        }
        // A bit number: BIT3 EQU 3 used as the mask.
        if (mask_terms.size() == 1 && m.symbol && m.node >= 0) {
            const int at = defined[static_cast<size_t>(m.node)];
            const std::string name = analysis.symbols[static_cast<size_t>(m.node)].name;
            if (at >= 0) {
                const LineFact& def = analysis.lines[static_cast<size_t>(at)];
                const auto dterms = analysis.terms(def);
                // Only a plain decimal EQU counts as a bit number; BIT3 EQU $08 is already a mask
                // and is left alone.
                const bool decimal = def.insn_class == CLASS_DIRECTIVE && def.opcode == DIR_EQU && dterms.size() == 1 &&
                                     term_kind(analysis, dterms[0]) == 'd';
                const unsigned v = m.value;
                // The name must end in the digit of its value, which separates BIT3 EQU 3 from an
                // ordinary small constant. As a mask that 3 selects bits 0 and 1, while bit 3
                // needs 8. Values 1, 2 and 4 are reported too, since BIT1 EQU 1 selects bit 0.
                if (decimal && v <= 7 && (1u << v) != v && !name.empty() && name.back() == static_cast<char>('0' + v)) {
                    add_finding(out, line, start, end, Severity::Warning, "bit-mask",
                                format_text(W_BIT_NUMBER, name.c_str(), static_cast<int>(v), name.c_str(),
                                            bit_list(v).c_str(), static_cast<int>(v), 1u << v));
                    continue;
                }
            }
        }
        // Swapped: the address is written as a mask and the mask names a memory address.
        const auto address_terms = expression_terms(analysis, line, 1);
        // This has to come before the small decimal test: in AIM #3,$F7 the 3 would match there as
        // well and be turned into $08, though it is the address.
        if (mask_terms.size() == 1 && address_terms.size() == 1) {
            const TermFact& a = *address_terms.front();
            bool mask_is_address = false;
            if (m.symbol && m.node >= 0) {
                // The table is built on the first symbol mask that gets here and reused for later
                // lines, so the scan over the whole program runs at most once per call.
                if (memory_uses.empty()) {
                    memory_uses.assign(analysis.symbols.size(), 0);
                    for (const LineFact& l : analysis.lines) {
                        if (l.comment || l.insn_class <= CLASS_DIRECTIVE || l.insn_class == CLASS_RELATIVE ||
                            l.mode == MODE_IMMEDIATE) {
                            continue;
                        }
                        for (const TermFact& t : analysis.terms(l)) {
                            if (!t.symbol || t.node < 0) continue;
                            // Expression 0 of a bit instruction is its mask. Counting it would
                            // make every symbol used as a mask look like an address, through the
                            // very line under test.
                            if (l.insn_class == CLASS_BIT_IMM && t.expression == 0) continue;
                            ++memory_uses[static_cast<size_t>(t.node)];
                        }
                    }
                }
                mask_is_address = memory_uses[static_cast<size_t>(m.node)] > 0;
            } else if (term_kind(analysis, m) == 'd') {
                // A plain number has no uses to look up, so the other operand decides: four or
                // more set bits, as in $F7, look like an AIM mask that keeps most bits.
                mask_is_address = m.value < 8 && bit_count(a.value & 0xFF) >= 4;
            }
            // The address must also be written in hexadecimal or binary; a symbol or decimal
            // number there is not taken for a mask.
            if (mask_is_address && mask_like(term_kind(analysis, a))) {
                const std::string a_text(analysis.text(a));
                const std::string m_text(analysis.text(m));
                const bool indexed = line.mode == MODE_INDEXED || operand.find(",X") != std::string::npos ||
                                     operand.find(",x") != std::string::npos;
                // The term texts leave out the index register, so ",X" is put back: #3,$F7,X
                // becomes #$F7,3,X.
                const std::string meant = "#" + a_text + "," + m_text + (indexed ? ",X" : "");
                add_finding(out, line, start, end, Severity::Warning, "bit-mask",
                            format_text(W_BIT_SWAPPED, operand.c_str(), m_text.c_str(), m.value & 0xFF,
                                        indexed ? "offset" : "address", a_text.c_str(), a.value & 0xFF,
                                        written.c_str(), meant.c_str()));
                // The replacement covers the whole operand, as both halves change places.
                out.back().fix_column = start + 1;
                out.back().fix_end_column = end + 1;
                out.back().fix = meant;
                continue;
            }
        }
        // A decimal mask below 8 that is no single bit: OIM #3 for bit 3 sets bits 0 and 1.
        if (mask_terms.size() == 1 && term_kind(analysis, m) == 'd' && m.value < 8 && bit_count(m.value) != 1) {
            const std::string text(analysis.text(m));
            add_finding(out, line, start, end, Severity::Warning, "bit-mask",
                        format_text(W_BIT_NUMBER, text.c_str(), static_cast<int>(m.value), text.c_str(),
                                    bit_list(m.value).c_str(), static_cast<int>(m.value), 1u << m.value));
            // Only the number is replaced, so '#' and the address stay: #3 becomes #$08.
            out.back().fix_column = m.start + 1;
            out.back().fix_end_column = m.end + 1;
            out.back().fix = format_text("$%02X", 1u << m.value);
            continue;
        }
        // AIM with one bit set keeps that bit and clears the others; OIM and EIM with all but
        // one set change every bit but one.
        const bool aim = base == "AIM";
        // AIM #$08 keeps bit 3 and clears the other seven; the message gets bit number 3 and the
        // complement $F7, the mask that clears bit 3 alone.
        if (aim && bit_count(mask) == 1) {
            const unsigned bit = aim ? mask : (~mask & 0xFF);
            const int n = lowest_bit(bit);
            const char* verb = aim ? "clears" : (base == "OIM" ? "sets" : "inverts");
            const char* meant = aim ? "clear" : (base == "OIM" ? "set" : "invert");
            add_finding(out, line, start, end, Severity::Warning, "bit-mask",
                        format_text(W_AIM_SINGLE_BIT, written.c_str(), mask_text.c_str(), verb, n, meant, n,
                                    written.c_str(), ~mask & 0xFF));
        }
    }
}

}  // namespace asm68
