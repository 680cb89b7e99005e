// SPDX-License-Identifier: MIT
// Source line scanner: label, mnemonic (with its register letter) and operand fields.
#include "core/scanner.h"

#include <cstring>

#include "core/ascii.h"
#include "core/asm_context.h"
#include "output/diagnostics.h"
#include "output/messages.h"

namespace {

bool is_blank_or_tab(char ch) { return ch == ' ' || ch == '\t'; }

// A field ends at a blank, a tab, the line feed or the end of the line's text.
bool ends_field(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\0'; }

// What may follow a register word or a closing FCC delimiter: a blank, a tab or the line feed.
// The end of the text of a line cut after 127 characters is none of these.
bool is_separator(char ch) { return ch == ' ' || ch == '\t' || ch == '\n'; }

bool is_letter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }

bool contains_letter(const char* letters, char ch) {
    if (letters == nullptr) return false;
    const char u = ascii_upper(ch);
    for (; *letters != '\0'; ++letters) {
        if (*letters == u) return true;
    }
    return false;
}

void skip_blanks(AsmContext& ctx) {
    while (ctx.scan_pos < SOURCE_LINE_MAX && is_blank_or_tab(ctx.source_line[ctx.scan_pos])) {
        ++ctx.scan_pos;
    }
}

// Key of three upper-case letters, or -1 when one of the three is no letter.
int mnemonic_key(const char* field) {
    int key = 0;
    for (int i = 0; i < 3; ++i) {
        const char u = ascii_upper(field[i]);
        if (u < 'A' || u > 'Z') return -1;
        key = key * 26 + (u - 'A');
    }
    return key;
}

// Builds the keys of table: the first row of each name wins, as in the walk.
void build_mnemonic_keys(MnemonicKeys& keys, const OpcodeEntry* table) {
    memset(keys.row, 0, sizeof keys.row);
    const OpcodeEntry* row = table;
    for (; row->insn_class != CLASS_INVALID; ++row) {
        const int key = mnemonic_key(row->name);
        if (key >= 0 && keys.row[key] == 0) keys.row[key] = static_cast<uint8_t>(row - table + 1);
    }
    keys.table = table;
    // A table too long for the key cells is walked instead: it gets no sentinel here.
    keys.sentinel = row - table < UINT8_MAX ? row : nullptr;
}

}  // namespace

const OpcodeEntry& find_mnemonic_by_walk(const OpcodeEntry* table, const char* field) {
    const OpcodeEntry* row = table;
    for (; row->insn_class != CLASS_INVALID; ++row) {
        if (ascii_upper(field[0]) == row->name[0] && ascii_upper(field[1]) == row->name[1] &&
            ascii_upper(field[2]) == row->name[2]) {
            break;
        }
    }
    return *row;
}

const OpcodeEntry& find_mnemonic(AsmContext& ctx, const char* field) {
    const OpcodeEntry* table = ctx.cpu->instruction_table;
    MnemonicKeys& keys = ctx.mnemonic_keys;
    if (keys.table != table) build_mnemonic_keys(keys, table);
    // A field with anything but letters in its first three places is rare: it is walked.
    const int key = keys.sentinel != nullptr ? mnemonic_key(field) : -1;
    if (key < 0) return find_mnemonic_by_walk(table, field);
    const int row = keys.row[key];
    return row == 0 ? *keys.sentinel : table[row - 1];
}

void scan_label(AsmContext& ctx) {
    ctx.scan_pos = 0;
    int kept = 0;
    bool colon = false;
    bool cut = false;
    while (ctx.scan_pos < SOURCE_LINE_MAX) {
        const char ch = ctx.source_line[ctx.scan_pos];
        if (ends_field(ch) || ch == ':') {
            colon = ch == ':';
            break;
        }
        if (ctx.scan_pos == 0 && !is_letter(ch) && ch != '_') report_error(ctx, DIAG_INVALID_LABEL);
        if (kept == LABEL_MAX) {
            // The rest of an over-long label is skipped up to the next blank, ':' included.
            while (ctx.scan_pos < SOURCE_LINE_MAX && !ends_field(ctx.source_line[ctx.scan_pos])) {
                ++ctx.scan_pos;
            }
            cut = true;
            break;
        }
        ctx.label_text[kept++] = ch;
        ++ctx.scan_pos;
    }
    ctx.label_text[kept] = '\0';
    if (!cut && colon) ++ctx.scan_pos;
    skip_blanks(ctx);
    ctx.mnemonic_pos = ctx.scan_pos;
}

void scan_mnemonic(AsmContext& ctx) {
    const CpuProfile& cpu = *ctx.cpu;
    char* text = ctx.mnemonic_text;
    int length = 0;
    while (ctx.scan_pos < SOURCE_LINE_MAX && !ends_field(ctx.source_line[ctx.scan_pos])) {
        text[length++] = ctx.source_line[ctx.scan_pos++];
    }
    text[length] = '\0';

    const OpcodeEntry& row = find_mnemonic(ctx, text);
    ctx.opcode = row.value;
    ctx.insn_class = row.insn_class;

    const char* word_letters = (ctx.insn_class > 0 && ctx.insn_class < CLASS_COUNT)
                                   ? cpu.word_registers[ctx.insn_class]
                                   : nullptr;
    if (word_letters != nullptr) {
        if (length == 3) {
            // LDA B: a one-letter word after a three-letter mnemonic is its register.
            skip_blanks(ctx);
            const char ch = ctx.source_line[ctx.scan_pos];
            if (contains_letter(word_letters, ch) && is_separator(ctx.source_line[ctx.scan_pos + 1])) {
                text[3] = ' ';
                text[4] = ch;
                text[5] = '\0';
                length = 5;
                ++ctx.scan_pos;
            }
        }
        if (length == 4 && contains_letter(cpu.fourth_letters, text[3])) {
            // LDAB becomes LDA B, the letter in the case it was written.
            text[4] = text[3];
            text[3] = ' ';
            text[5] = '\0';
            length = 5;
        }
        if (length > 3 && text[3] != ' ') {
            ctx.opcode = 0;
            ctx.insn_class = CLASS_INVALID;
        }
    } else if (length != 3 &&
               !(cpu.four_letter_word != nullptr && equals_ignoring_case(text, cpu.four_letter_word))) {
        ctx.opcode = 0;
        ctx.insn_class = CLASS_INVALID;
    }
    skip_blanks(ctx);
    ctx.operand_pos = ctx.scan_pos;
}

void scan_operand(AsmContext& ctx) {
    const char* line = ctx.source_line;
    char* out = ctx.operand_text;
    int length = 0;
    if (ctx.insn_class == CLASS_DIRECTIVE && ctx.opcode == DIR_FCC) {
        // Whatever character comes first delimits the string.
        const char delimiter = line[ctx.scan_pos];
        if (delimiter != '\n' && delimiter != '\0') {
            out[length++] = delimiter;
            ++ctx.scan_pos;
            while (ctx.scan_pos < SOURCE_LINE_MAX && line[ctx.scan_pos] != '\n' &&
                   line[ctx.scan_pos] != '\0') {
                const char ch = line[ctx.scan_pos++];
                out[length++] = ch;
                if (ch == delimiter) break;
            }
            if (!is_separator(line[ctx.scan_pos])) report_error(ctx, DIAG_EXTRA_CHARACTER);
        }
    } else {
        bool quoted = false;  // the previous character was an apostrophe that opened a quote
        while (ctx.scan_pos < SOURCE_LINE_MAX) {
            const char ch = line[ctx.scan_pos];
            if (quoted) {
                if (ch == '\t' || ch == '\n') {
                    out[length++] = ' ';  // 'c at the line end stands for a blank
                    break;
                }
                if (ch == '\0') break;  // a line cut right after the apostrophe: nothing to take
                out[length++] = ch;
                ++ctx.scan_pos;
                quoted = false;
                continue;
            }
            if (ends_field(ch)) break;
            out[length++] = ch;
            ++ctx.scan_pos;
            quoted = ch == '\'';
        }
    }
    out[length] = '\0';
    skip_blanks(ctx);
}
