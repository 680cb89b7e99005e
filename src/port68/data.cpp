// SPDX-License-Identifier: MIT
// Data directives of other dialects (byte and word lists, strings, reserved and filled space,
// hexadecimal blocks) written as FCB, FDB, FCC and RMB lines of ours.
#include <cstdio>

#include "port68/convert.h"
#include "port68/directives.h"
#include "port68/expr.h"
#include "port68/fields.h"
#include "port68/port68.h"
#include "port68/text.h"


namespace {

constexpr size_t ITEMS_MAX = 63;     // operand characters per generated line: what ours holds
constexpr long FILL_MAX = 65536;     // bytes one fill may ask for
constexpr long FILL_TOTAL_MAX = 1L << 20;  // fill bytes of a whole run: more is no ROM of these processors

struct Statement {
    std::string mnemonic;
    std::string operand;
};

// Splits a list at its commas, outside quotes and brackets.
std::vector<std::string> split_items(const PortContext& ctx, const std::string& s) {
    std::vector<std::string> items;
    std::string cur;
    int depth = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"' && ctx.dialect->open_pairs && i + 2 < s.size()) {  // "AB: two characters, no closing quote
            cur.append(s, i, 3);
            i += 2;
            continue;
        }
        if (c == '"' || (c == '\'' && ctx.dialect->closing_quote)) {
            size_t p = i;
            std::string ignored;
            read_quoted(s, &p, ctx.dialect->escapes, &ignored);
            cur.append(s, i, p - i);
            i = p - 1;
            continue;
        }
        if (c == '\'' && i + 1 < s.size()) {
            cur += c;
            cur += s[++i];
            if (i + 1 < s.size() && s[i + 1] == '\'') cur += s[++i];
            continue;
        }
        if (c == '(' || c == '[') ++depth;
        if (c == ')' || c == ']') --depth;
        if (c == ',' && depth == 0) { items.push_back(std::string(trim_expr(cur))); cur.clear(); continue; }
        cur += c;
    }
    items.push_back(std::string(trim_expr(cur)));
    return items;
}

std::string hex_byte(unsigned char b) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "$%02X", b);
    return buf;
}

// Appends byte items as FCB statements, several per line.
void add_bytes(std::vector<Statement>* out, const std::vector<std::string>& items, const char* mnemonic) {
    std::string cur;
    for (const std::string& it : items) {
        if (!cur.empty() && cur.size() + 1 + it.size() > ITEMS_MAX) {
            out->push_back({mnemonic, cur});
            cur.clear();
        }
        if (!cur.empty()) cur += ',';
        cur += it;
    }
    if (!cur.empty()) out->push_back({mnemonic, cur});
}

// A string as FCC lines, with bytes that a delimited string cannot hold as FCB items.
void add_string(std::vector<Statement>* out, const std::string& bytes) {
    std::string text;
    auto flush = [&]() {
        if (text.empty()) return;
        const char* delimiters = "/\"'#|!:%&";
        char d = '/';
        for (const char* p = delimiters; *p; ++p) {
            if (text.find(*p) == std::string::npos) { d = *p; break; }
        }
        if (text.find(d) != std::string::npos) {
            std::vector<std::string> items;
            for (unsigned char c : text) items.push_back(hex_byte(c));
            add_bytes(out, items, "FCB");
        } else {
            out->push_back({"FCC", std::string(1, d) + text + d});
        }
        text.clear();
    };
    std::vector<std::string> pending;
    for (unsigned char c : bytes) {
        bool printable = c >= 0x20 && c < 0x7F;
        if (printable) {
            if (!pending.empty()) { add_bytes(out, pending, "FCB"); pending.clear(); }
            text += static_cast<char>(c);
            if (text.size() >= ITEMS_MAX - 2) flush();
        } else {
            flush();
            pending.push_back(hex_byte(c));
        }
    }
    flush();
    if (!pending.empty()) add_bytes(out, pending, "FCB");
}

bool is_string_item(const PortContext& ctx, const std::string& item) {
    if (item.empty()) return false;
    if (item[0] == '"') return !ctx.dialect->open_pairs;
    // 'AB' (two or more characters) is a string in the dialects with closing quotes, when the
    // quotes hold the whole item ('>' + 1 & '>' is an expression)
    if (item[0] != '\'' || !ctx.dialect->closing_quote || item.size() <= 3 || item.back() != '\'') return false;
    size_t p = 0;
    std::string bytes;
    return read_quoted(item, &p, ctx.dialect->escapes, &bytes) && p == item.size();
}

bool constant_of(PortContext& ctx, const std::string& text, int64_t* v) {
    return evaluate_constant(text, *ctx.dialect, values_in(ctx.conv.constants, ctx.dialect->case_sensitive), v);
}

// A 32-bit item as the two words of ours, the high one first: its value from the constants,
// or from the label values of the round before (two zero words before the first round).
bool long_words(PortContext& ctx, const PortLine& line, const std::string& item, std::vector<std::string>* words) {
    int64_t v;
    bool located = false;
    if (!constant_of(ctx, item, &v) && !located_constant(ctx, item, &v, &located)) {
        if (!located || !ctx.round.line_address.empty()) {
            report_problem(ctx, line, "32-bit value " + quoted(item) + " is not a constant known here");
            return false;
        }
        v = 0;
    }
    char buf[2][8];
    std::snprintf(buf[0], sizeof buf[0], "$%04X", static_cast<unsigned>((v >> 16) & 0xFFFF));
    std::snprintf(buf[1], sizeof buf[1], "$%04X", static_cast<unsigned>(v & 0xFFFF));
    words->push_back(buf[0]);
    words->push_back(buf[1]);
    return true;
}

// count fill bytes of value; a count that addresses decide (DS $FFF8-*,$FF) is computed from
// the round before, and before the first round is an empty RMB, which shows the location.
bool add_fill(PortContext& ctx, const PortLine& line, std::vector<Statement>* out, const std::string& count,
              const std::string& value, int unit = 1) {
    int64_t n;
    bool located = false;
    if (!constant_of(ctx, count, &n) && !located_constant(ctx, count, &n, &located)) {
        report_problem(ctx, line, "fill count " + quoted(count) + " is not a constant from 0 to 65536 known here");
        if (!located) return false;
        out->push_back({"RMB", "0"});
        return true;
    }
    if (n < 0 || n > FILL_MAX) {
        report_problem(ctx, line, "fill count " + quoted(count) + " is not a constant from 0 to 65536 known here");
        return false;
    }
    if (located) note_rule(ctx, RULE_LOCATED_FILL);
    if (n == 0) {
        out->push_back({"RMB", "0"});  // no bytes, but the line shows its location
        return true;
    }
    ctx.conv.fill_total += n * unit;
    if (ctx.conv.fill_total > FILL_TOTAL_MAX) {
        report_problem(ctx, line, "more than 1048576 fill bytes in the source; this fill is left out");
        return false;
    }
    std::string v;
    if (!convert_expression(ctx, line, value, &v)) return false;
    if (unit == 4) {
        // a long: its value in two words, the high one first
        std::vector<std::string> words;
        if (!long_words(ctx, line, value, &words)) return false;
        std::vector<std::string> items;
        for (int64_t k = 0; k < n; ++k) items.insert(items.end(), words.begin(), words.end());
        add_bytes(out, items, "FDB");
    } else {
        std::vector<std::string> items(static_cast<size_t>(n), v);
        add_bytes(out, items, unit == 2 ? "FDB" : "FCB");
    }
    note_rule(ctx, RULE_FILL_BYTES);
    return true;
}

// ALIGN, EVEN, ODD and .BNDRY as the dialect reads them: the bytes (or the gap) up to the
// boundary, counted from this line's location in the round before (an empty RMB before the
// first round, which asks for it).
bool add_alignment(PortContext& ctx, const PortLine& line, const Fields& f, const std::vector<std::string>& items,
                   std::vector<Statement>* out) {
    const DirectiveRow* row = directive_of(*ctx.dialect, f.mnemonic);
    const char which = row ? row->test : 'a';
    int64_t boundary = 2, parity = 0;
    std::string fill = "0";
    const int rule = ctx.dialect->align;
    bool known_form = false;
    if (rule == ALIGN_PARITY && which == 'a' && items.size() == 1) {
        known_form = iequals(trim(items[0]), "EVEN") || iequals(trim(items[0]), "ODD");
        parity = iequals(trim(items[0]), "ODD") ? 1 : 0;
    } else if (rule == ALIGN_BOUNDARY && which == 'a' && !items.empty() && items.size() <= 2) {
        known_form = constant_of(ctx, items[0], &boundary) && boundary > 0 && boundary <= 65536;
        if (items.size() == 2) fill = items[1];
    } else if (rule == ALIGN_GAP && (which == 'e' || which == 'o')) {
        known_form = items.empty() || (items.size() == 1 && trim(items[0]).empty());
        parity = which == 'o' ? 1 : 0;
    } else if (rule == ALIGN_GAP && which == 'b' && items.size() == 1) {
        known_form = constant_of(ctx, items[0], &boundary) && boundary > 0 && boundary <= 65536;
    }
    if (!known_form) {
        report_problem(ctx, line, quoted(trim(line.text)) + " has no equivalent in our language");
        return false;
    }
    int64_t here = 0;
    if (!engine_location(ctx, ctx.conv.current, &here)) {
        if (!ctx.round.line_address.empty()) {
            report_problem(ctx, line, "the location of " + quoted(f.mnemonic) + " is not known here");
            return false;
        }
        out->push_back({"RMB", "0"});  // no bytes yet: the line shows its location
        return true;
    }
    int64_t count = (parity - here % boundary + 2 * boundary) % boundary;
    if (rule == ALIGN_GAP || ctx.conv.in_dummy) {
        out->push_back({"RMB", std::to_string(count)});
        note_rule(ctx, RULE_ALIGNED);
        return true;
    }
    if (count == 0) {
        out->push_back({"RMB", "0"});
        note_rule(ctx, RULE_ALIGNED);
        return true;
    }
    note_rule(ctx, RULE_ALIGNED);
    return add_fill(ctx, line, out, std::to_string(count), fill);
}

// The items of a list of ours, split at commas outside character constants ('c) and strings.
std::vector<std::string> our_items(const std::string& list) {
    std::vector<std::string> items(1);
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == '\'' && i + 1 < list.size()) { items.back() += list.substr(i, 2); ++i; continue; }
        if (list[i] == ',') { items.emplace_back(); continue; }
        items.back() += list[i];
    }
    return items;
}

// Bytes one written statement makes, or -1 when that is not known here.
long statement_bytes(const Statement& st) {
    if (st.mnemonic == "FCB") return static_cast<long>(our_items(st.operand).size());
    if (st.mnemonic == "FDB") return 2 * static_cast<long>(our_items(st.operand).size());
    if (st.mnemonic == "FCC") return static_cast<long>(st.operand.size()) - 2;
    return -1;
}

}  // namespace

bool shift_location(std::string* list, long offset) {
    std::string out;
    bool operand = true;  // the next character starts a term
    char before = ',';    // the operator before that term
    const std::string n = std::to_string(offset < 0 ? -offset : offset);
    const char* earlier = offset < 0 ? "*+" : "*-";  // "*" offset bytes earlier, after ',' or '+'
    const char* after_minus = offset < 0 ? "*-" : "*+";
    for (size_t i = 0; i < list->size(); ++i) {
        char c = (*list)[i];
        if (c == '\'' && i + 1 < list->size()) { out += list->substr(i, 2); ++i; operand = false; continue; }
        if (c == '*' && operand) {
            if (before == ',' || before == '+') out += earlier + n;
            else if (before == '-') out += after_minus + n;
            else return false;
            operand = false;
            continue;
        }
        out += c;
        if (std::string_view("+-*/&|,(~!^%<>").find(c) != std::string_view::npos) {
            operand = true;
            before = c;
        } else {
            operand = false;
        }
    }
    *list = out;
    return true;
}

namespace {

// Where the location counter in a list item is the address of that item (ASxxxx), the '*' of
// the converted item v, at offset bytes into the list, made to mean that address. False, with
// a report, where '*' stands after another operator.
bool item_location(PortContext& ctx, const PortLine& line, long offset, std::string* v) {
    if (!ctx.dialect->item_pc || offset == 0 || v->find('*') == std::string::npos) return true;
    std::string shifted = *v;
    if (!shift_location(&shifted, -offset)) {
        report_problem(ctx, line, "the location counter in " + quoted(*v) + ", where port68 cannot tell its item's address");
        return false;
    }
    *v = shifted;
    note_rule(ctx, RULE_ITEM_LOCATION);
    return true;
}

}  // namespace

bool data_list_size(const PortContext& ctx, const std::string& operand, DirKind kind, long* size) {
    std::vector<std::string> items = split_items(ctx, operand);
    for (const std::string& it : items) {
        if (it.empty() || is_string_item(ctx, it) || it[0] == '"') return false;
    }
    *size = static_cast<long>(items.size()) * (kind == DK_WORDS || kind == DK_SWAPPED ? 2 : kind == DK_LONGS ? 4 : 1);
    return true;
}

void convert_data(PortContext& ctx, const PortLine& line, const Fields& f, const std::string& label_as_written,
                  DirKind kind, bool ours) {
    // dasm's label on an ALIGN line names the address after the fill
    const bool label_after = kind == DK_ALIGN && ctx.dialect->align == ALIGN_BOUNDARY && !label_as_written.empty();
    const std::string label = label_after ? std::string() : label_as_written;
    std::vector<Statement> out;
    // a string between any two like characters is one item, commas and all
    const bool delimited = ctx.dialect->any_delimiter && (kind == DK_TEXT || kind == DK_TEXTZ);
    std::vector<std::string> items = delimited ? std::vector<std::string>{f.operand} : split_items(ctx, f.operand);
    if (items.size() > 1 && items.back().empty() && ctx.dialect->trailing_comma)
        items.pop_back();  // tasm ignores a trailing comma in a list
    bool ok = true;
    int escapes = ctx.dialect->escapes;
    switch (kind) {
        case DK_BYTES: case DK_TEXT: case DK_TEXTZ: {
            std::vector<std::string> bytes;
            long at = 0;  // offset of the item in the whole list
            for (const std::string& it : items) {
                if (delimited || is_string_item(ctx, it)) {
                    if (!bytes.empty()) { add_bytes(&out, bytes, "FCB"); bytes.clear(); }
                    std::string s;
                    size_t p = 0;
                    if (!read_quoted(it, &p, escapes, &s) || p != it.size()) {
                        report_problem(ctx, line, "string " + quoted(it) + " is not closed");
                        ok = false;
                        break;
                    }
                    if (escapes == ESC_ASL && it.find("\\{") != std::string::npos) {
                        // the text of an expression's value, put in by the source's assembler
                        report_problem(ctx, line, "string " + quoted(it) + " puts in the value of an expression (\\{...}): not converted");
                        ok = false;
                        break;
                    }
                    if (kind == DK_BYTES && s.size() != 1 && ctx.dialect->string_low_byte) {
                        // crasm reads a string in a byte list as a number and keeps its low byte
                        report_problem(ctx, line, "string " + quoted(it) + " in a byte list: crasm writes only the low byte of its value");
                        ok = false;
                        break;
                    }
                    if (escapes && it.find('\\') != std::string::npos) note_rule(ctx, RULE_STRING_ESCAPE);
                    add_string(&out, s);
                    at += static_cast<long>(s.size());
                    continue;
                }
                std::string v;
                ctx.conv.item_offset = ctx.dialect->item_pc ? at : 0;
                bool converted = convert_expression(ctx, line, it, &v);
                ctx.conv.item_offset = 0;
                if (!converted || !item_location(ctx, line, at, &v)) { ok = false; break; }
                byte_complement(&v);
                bytes.push_back(v);
                ++at;
            }
            if (kind == DK_TEXTZ) bytes.push_back("0");
            if (!bytes.empty()) add_bytes(&out, bytes, "FCB");
            break;
        }
        case DK_WORDS: {
            std::vector<std::string> words;
            for (const std::string& it : items) {
                std::string v;
                ctx.conv.item_offset = ctx.dialect->item_pc ? 2 * static_cast<long>(words.size()) : 0;
                bool converted = convert_expression(ctx, line, it, &v);
                ctx.conv.item_offset = 0;
                if (!converted || !item_location(ctx, line, 2 * static_cast<long>(words.size()), &v)) { ok = false; break; }
                words.push_back(v);
            }
            add_bytes(&out, words, "FDB");
            break;
        }
        case DK_LONGS: {
            std::vector<std::string> words;
            for (const std::string& it : items)
                if (!long_words(ctx, line, it, &words)) { ok = false; break; }
            if (ok) add_bytes(&out, words, "FDB");
            break;
        }
        case DK_SWAPPED: {
            // the low byte first
            std::vector<std::string> bytes;
            for (const std::string& it : items) {
                std::string v;
                if (!convert_expression(ctx, line, it, &v)) { ok = false; break; }
                bytes.push_back(v + "&$FF");
                bytes.push_back(v + "/256");
            }
            if (ok) add_bytes(&out, bytes, "FCB");
            break;
        }
        case DK_SPACE: {
            const DirectiveRow* row = directive_of(*ctx.dialect, f.mnemonic);
            const int unit = row ? row->unit : 1;
            if (items.size() == 1 && ctx.dialect->space_zeros && !ctx.keep_gaps && !ctx.conv.in_dummy &&
                (iequals(f.mnemonic, "DS") || iequals(f.mnemonic, "DS.B") || unit > 1)) {
                // the source's assembler writes n zero items here; RMB would leave a gap
                ok = add_fill(ctx, line, &out, items[0], "0", unit);
                if (ok) note_rule(ctx, RULE_SPACE_ZEROS);
            } else if (items.size() == 1) {
                std::string v;
                ok = convert_expression(ctx, line, items[0], &v);
                out.push_back({"RMB", unit == 1 ? v : v + "*" + std::to_string(unit)});
            } else {
                ok = add_fill(ctx, line, &out, items[0], items[1], unit);
            }
            break;
        }
        case DK_ZEROS:
            // BSZ n, ZMB n, RZB n; vasm's DCB.B n[,v] and BLK.B n[,v]: zeros unless v is given
            ok = add_fill(ctx, line, &out, items[0], items.size() > 1 ? items[1] : "0");
            break;
        case DK_FILL: {
            // FILL value,count; .FILL count[,value]
            bool dotted = f.mnemonic[0] == '.';
            std::string count = dotted ? items[0] : (items.size() > 1 ? items[1] : "");
            std::string value = dotted ? (items.size() > 1 ? items[1] : "$FF") : items[0];
            ok = add_fill(ctx, line, &out, count, value);
            break;
        }
        case DK_ALIGN:
            ok = add_alignment(ctx, line, f, items, &out);
            break;
        case DK_HEX: {
            std::vector<std::string> bytes;
            std::string digits;
            for (char c : f.operand) {
                if (is_hex_digit(c)) digits += c;
                else if (!is_blank(c)) { ok = false; break; }
            }
            if (!ok || digits.size() % 2) { report_problem(ctx, line, "HEX operand is not pairs of hexadecimal digits"); ok = false; break; }
            for (size_t i = 0; i < digits.size(); i += 2) bytes.push_back("$" + upper(digits.substr(i, 2)));
            add_bytes(&out, bytes, "FCB");
            break;
        }
        default:
            ok = false;
            break;
    }
    // a list cut into several lines: in the later ones '*' still means the start of this one
    long offset = 0;
    for (size_t k = 0; ok && k < out.size(); ++k) {
        if (k > 0 && out[k].operand.find('*') != std::string::npos && out[k].mnemonic != "FCC" &&
            (offset < 0 || !shift_location(&out[k].operand, offset))) {
            report_problem(ctx, line, "'*' in a list cut into several lines, where port68 cannot tell its offset");
            ok = false;
        }
        long bytes = statement_bytes(out[k]);
        offset = offset < 0 || bytes < 0 ? -1 : offset + bytes;
    }
    if (!ok) { write_comment(ctx, "*" + line.text); return; }
    // a list of ours whose items stayed as written keeps its line
    const char* ours_word = kind == DK_BYTES ? "FCB" : kind == DK_WORDS ? "FDB" : kind == DK_SPACE ? "RMB" : nullptr;
    if (ours && out.size() == 1 && ours_word && out[0].mnemonic == ours_word && out[0].operand == f.operand &&
        label == f.label && !f.label_indented && !f.semicolon_attached && line.text.size() <= OUR_LINE_MAX) {
        ctx.out += line.text + "\n";
        return;
    }
    if (ours && f.operand.find_first_of(" \t") != std::string::npos) note_rule(ctx, RULE_DATA_BLANKS);
    if (!ours) {
        if (kind == DK_TEXT || kind == DK_TEXTZ) note_rule(ctx, RULE_TEXT_DIRECTIVE);
        else if (kind != DK_FILL && kind != DK_ZEROS && kind != DK_ALIGN) note_rule(ctx, RULE_DATA_DIRECTIVE);
    }
    std::string gap1 = f.gap1.empty() ? "\t" : f.gap1;
    std::string gap2 = f.gap2.empty() ? "\t" : f.gap2;
    if (out.empty()) {
        // nothing to place: keep the label
        write_code(ctx, line, label, "", "");
        write_comment(ctx, "*" + line.text);
        return;
    }
    // the lines after the first start at the column of the mnemonic
    std::string indent = label.empty() || gap1.find('\t') != std::string::npos ? gap1 : std::string(label.size(), ' ') + gap1;
    for (size_t k = 0; k < out.size(); ++k) {
        std::string code = (k == 0 ? label + gap1 : indent) + out[k].mnemonic + gap2 + out[k].operand;
        write_code(ctx, line, code, f.gap3.empty() ? " " : f.gap3, k == 0 ? f.comment : std::string());
    }
    if (label_after) write_code(ctx, line, label_as_written, "", "");
}
