// SPDX-License-Identifier: MIT
// Writing the source: instructions where they come back as the same bytes, FCB with the
// instruction in the comment where they would not, and the data as FCC, FDB and FCB lines.
#include "dis68/write.h"

#include <cstdio>

namespace dis68 {
namespace {

constexpr size_t LINE_MAX_TEXT = 120;  // the assemblers read at most 126 characters a line
constexpr int BYTES_PER_LINE = 8;
constexpr int WORDS_PER_LINE = 4;
constexpr size_t TEXT_PER_LINE = 40;
constexpr int TEXT_RUN_MIN = 4;        // printable characters that make a text

std::string hex2(unsigned v) {
    char t[8];
    snprintf(t, sizeof t, "$%02X", v & 0xFF);
    return t;
}

std::string hex4(unsigned v) {
    char t[8];
    snprintf(t, sizeof t, "$%04X", v & 0xFFFF);
    return t;
}

// The state of one writing: the text so far and its line count.
struct Out {
    const Program& p;
    const Names& names;
    const WriteOptions& options;
    Written written;
    uint32_t line = 0;
};

void put_line(Out& out, const std::string& text) {
    std::string line = text;
    if (line.size() > LINE_MAX_TEXT) line.resize(LINE_MAX_TEXT);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out.written.text += line;
    out.written.text += '\n';
    ++out.line;
}

// label, mnemonic, operand and comment in the columns the listing uses.
void put_fields(Out& out, const std::string& label, const std::string& mnemonic, const std::string& operand,
                const std::string& comment = "") {
    std::string line = label;
    line += label.size() < 8 ? std::string(8 - label.size(), ' ') : std::string(" ");
    line += mnemonic;
    line += std::string(mnemonic.size() < 8 ? 8 - mnemonic.size() : 1, ' ');
    line += operand;
    if (!comment.empty()) {
        line += std::string(operand.size() < 16 ? 16 - operand.size() : 1, ' ');
        line += comment;
    }
    put_line(out, line);
}

void put_comment(Out& out, const std::string& text) { put_line(out, "* " + text); }

const std::string* label_at(const Names& names, uint16_t address) {
    const auto it = names.label.find(address);
    return it == names.label.end() ? nullptr : &it->second;
}

// An address operand as written: its text, and whether it assembles to the form of the image.
struct Operand {
    std::string mnemonic;  // set for a whole instruction
    std::string text;
    bool ok = true;
};

std::string joined(const Operand& o) { return o.text.empty() ? o.mnemonic : o.mnemonic + " " + o.text; }

// How the operand's form depends on when its symbol is defined.
enum AddressForm {
    FORM_ANY,       // no choice between direct and extended
    FORM_DIRECT,    // direct: a symbol must be defined above the line
    FORM_EXTENDED,  // extended with a direct form: below $100 only with a symbol defined below
};

// The name of value for an operand of the line at address at, or a number.
Operand address_operand(const Out& out, uint16_t value, uint16_t at, AddressForm form, bool byte) {
    const Program& p = out.p;
    Operand o;
    std::string name;
    uint16_t defined = 0;  // the address of the line that defines the name (0: at the top)
    bool in_image = false;
    if (const std::string* label = label_at(out.names, value)) {
        name = *label;
        defined = value;
        in_image = true;
    } else if (p.image->present[value] && p.covered[value] && !p.start[value]) {
        for (uint32_t back = 1; back <= 3 && back <= value; ++back) {  // into an instruction
            const uint16_t base = static_cast<uint16_t>(value - back);
            if (p.start[base] && p.table->op[p.image->byte[base]].length > back) {
                if (const std::string* base_label = label_at(out.names, base)) {
                    name = *base_label + "+" + std::to_string(back);
                    defined = base;
                    in_image = true;
                }
                break;
            }
        }
    } else {
        const auto equ = out.names.equ.find(value);
        if (equ != out.names.equ.end()) name = equ->second;
    }
    const bool forward = in_image && defined > at;
    const bool backward = !in_image || defined < at;
    if (form == FORM_DIRECT && !name.empty() && !backward) name.clear();  // would be extended
    if (form == FORM_EXTENDED && value < 0x100) {
        // an address below $100 is assembled direct unless its symbol is defined further down
        if (name.empty() || !forward) o.ok = false;
    }
    if (in_image && defined == at && form != FORM_ANY) name.clear();  // its own label: the passes differ
    if (form == FORM_EXTENDED && value < 0x100 && name.empty()) o.ok = false;
    o.text = !name.empty() ? name : byte ? hex2(value) : hex4(value);
    return o;
}

// The instruction at address: its text and whether it comes back as the same bytes.
Operand instruction(const Out& out, uint16_t address) {
    const Program& p = out.p;
    const Image& im = *p.image;
    const Opcode& op = p.table->op[im.byte[address]];
    const uint8_t b1 = im.byte[(address + 1) & 0xFFFF];
    const uint8_t b2 = im.byte[(address + 2) & 0xFFFF];
    const uint16_t word = static_cast<uint16_t>(b1 << 8 | b2);
    Operand o;
    switch (op.operand) {
    case OPK_NONE:
    case OPK_INHERENT:
        break;
    case OPK_IMMEDIATE8:
        o.text = "#" + hex2(b1);
        break;
    case OPK_IMMEDIATE16: {
        const std::string* label = label_at(out.names, word);
        o.text = "#" + (label != nullptr ? *label : hex4(word));
        break;
    }
    case OPK_DIRECT:
        o = address_operand(out, b1, address, FORM_DIRECT, true);
        break;
    case OPK_EXTENDED:
        o = address_operand(out, word, address, op.has_direct ? FORM_EXTENDED : FORM_ANY, false);
        break;
    case OPK_INDEXED:
        o.text = hex2(b1) + ",X";
        break;
    case OPK_RELATIVE: {
        const uint16_t target = operand_target(p, address);
        if (op.flow == FLOWK_NEVER && label_at(out.names, target) == nullptr) {
            o.text = hex4(target);
        } else {
            o = address_operand(out, target, address, FORM_ANY, false);
        }
        break;
    }
    case OPK_BIT_DIRECT:
        o = address_operand(out, b2, address, FORM_ANY, true);
        o.text = "#" + hex2(b1) + "," + o.text;
        break;
    case OPK_BIT_INDEXED:
        o.text = "#" + hex2(b1) + "," + hex2(b2) + ",X";
        break;
    }
    o.mnemonic = op.mnemonic;
    return o;
}

std::string bytes_text(const Image& im, uint32_t from, uint32_t count) {
    std::string text;
    for (uint32_t i = 0; i < count; ++i) {
        if (i > 0) text += ',';
        text += hex2(im.byte[from + i]);
    }
    return text;
}

void add_item(Out& out, uint32_t address, uint32_t length, bool insn) {
    out.written.items.push_back({static_cast<uint16_t>(address), static_cast<uint16_t>(length), insn, out.line});
}

// A comment line naming who reaches the label: callers, jumps, branches, tables, vectors.
void put_references(Out& out, uint16_t address, const std::string& label) {
    const auto it = out.p.refs.find(address);
    if (it == out.p.refs.end()) return;
    static const char* const KIND[] = {"called from", "jumped to from", "branched to from", "vector at",
                                       "in the table at", "used at"};
    std::string text = label + ":";
    bool any = false;
    for (int kind = REF_CALL; kind <= REF_TABLE; ++kind) {
        std::string list;
        int n = 0, more = 0;
        for (const Ref& ref : it->second) {
            if (ref.kind != kind) continue;
            if (n < 8) {
                list += " " + hex4(ref.from);
                ++n;
            } else {
                ++more;
            }
        }
        if (n == 0) continue;
        if (more > 0) list += " and " + std::to_string(more) + " more";
        const std::string part = std::string(any ? "; " : " ") + KIND[kind] + list;
        if (text.size() + part.size() > 100) {
            put_comment(out, text);
            text = " ";
        }
        text += part;
        any = true;
    }
    if (any) put_comment(out, text);
}

// The label line part of a line at address: its comments (and those of the bytes of its
// instruction) and cross references first.
std::string line_label(Out& out, uint32_t address) {
    const Opcode& op = out.p.table->op[out.p.image->byte[address]];
    const uint32_t length = out.p.start[address] ? op.length : 1;
    for (uint32_t a = address; a < address + length && a <= 0xFFFF; ++a) {
        if (a > address && label_at(out.names, static_cast<uint16_t>(a)) != nullptr) break;  // its own line
        const auto comments = out.p.comments.find(static_cast<uint16_t>(a));
        if (comments == out.p.comments.end() || (a > address && !(out.p.covered[a] && !out.p.start[a]))) continue;
        for (const std::string& c : comments->second) put_comment(out, c);
    }
    const std::string* label = label_at(out.names, static_cast<uint16_t>(address));
    if (label == nullptr) return "";
    put_references(out, static_cast<uint16_t>(address), *label);
    return *label;
}

bool printable(uint8_t b) { return b >= 0x20 && b < 0x7F; }

const char* delimiter_for(const Image& im, uint32_t from, uint32_t count) {
    static const char* const DELIMITERS[] = {"/", "\"", "'", "|", "!", "#", "%", "&", ":", "=", "@", "^", "~"};
    for (const char* d : DELIMITERS) {
        bool used = false;
        for (uint32_t i = 0; i < count && !used; ++i) used = im.byte[from + i] == static_cast<uint8_t>(*d);
        if (!used) return d;
    }
    return nullptr;
}

uint32_t text_run(const Image& im, uint32_t from, uint32_t end) {
    uint32_t n = 0;
    while (from + n < end && printable(im.byte[from + n])) ++n;
    return n;
}

bool label_word(const Out& out, uint32_t at, uint32_t end) {
    return at + 1 < end && label_at(out.names, image_word(*out.p.image, at)) != nullptr;
}

// The byte after a text when it ends the text as monitors do: $00, $04, or the last character
// with bit 7 set (written as the character plus $80). Advances at past it.
void put_terminator(Out& out, uint32_t& at) {
    const uint8_t b = out.p.image->byte[at];
    const uint8_t low = b & 0x7F;
    const bool letter = (low >= 'A' && low <= 'Z') || (low >= 'a' && low <= 'z') || (low >= '0' && low <= '9');
    if (b == 0x00 || b == 0x04) {
        add_item(out, at, 1, false);
        put_fields(out, "", "FCB", hex2(b));
        ++at;
    } else if ((b & 0x80) != 0 && letter) {
        add_item(out, at, 1, false);
        put_fields(out, "", "FCB", std::string("'") + static_cast<char>(low) + "+$80");
        ++at;
    }
}

// Writes the data bytes from..end (no label or instruction inside, a label perhaps at from).
void put_data(Out& out, uint32_t from, uint32_t end) {
    const Program& p = out.p;
    const Image& im = *p.image;
    uint32_t at = from;
    while (at < end) {
        const std::string label = at == from ? line_label(out, at) : "";
        const uint32_t text = text_run(im, at, end);
        const uint8_t type = p.data_type[at];
        if (!out.options.all_raw && (text >= TEXT_RUN_MIN || (type == DT_TEXT && text > 0)) && type != DT_WORDS) {
            const uint32_t n = text < TEXT_PER_LINE ? text : static_cast<uint32_t>(TEXT_PER_LINE);
            if (const char* d = delimiter_for(im, at, n)) {
                add_item(out, at, n, false);
                put_fields(out, label, "FCC", d + std::string(reinterpret_cast<const char*>(&im.byte[at]), n) + d);
                at += n;
                if (n == text && at < end) put_terminator(out, at);
                continue;
            }
        }
        const bool words = !out.options.all_raw &&
                           ((type == DT_WORDS && at + 1 < end) || (label_word(out, at, end) && label_word(out, at + 2, end)));
        if (words) {
            std::string operand;
            uint32_t n = 0;
            while (n < WORDS_PER_LINE && at + 2 * n + 1 < end && (n == 0 || p.vectors.count(static_cast<uint16_t>(at + 2 * n)) == 0) &&
                   (p.data_type[at + 2 * n] == DT_WORDS || label_word(out, at + 2 * n, end))) {
                const uint16_t w = image_word(im, at + 2 * n);
                const std::string* name = label_at(out.names, w);
                if (name == nullptr) {
                    const auto equ = out.names.equ.find(w);
                    if (equ != out.names.equ.end()) name = &equ->second;
                }
                if (n > 0) operand += ',';
                operand += name != nullptr ? *name : hex4(w);
                ++n;
            }
            add_item(out, at, 2 * n, false);
            const auto vector = p.vectors.find(static_cast<uint16_t>(at));
            put_fields(out, label, "FDB", operand, vector != p.vectors.end() ? std::string(vector->second) + " vector" : "");
            at += 2 * n;
            continue;
        }
        uint32_t n = 1;
        while (n < BYTES_PER_LINE && at + n < end && (out.options.all_raw ||
               (text_run(im, at + n, end) < TEXT_RUN_MIN && p.data_type[at + n] != DT_WORDS &&
                !(label_word(out, at + n, end) && label_word(out, at + n + 2, end))))) {
            ++n;
        }
        add_item(out, at, n, false);
        put_fields(out, label, "FCB", bytes_text(im, at, n));
        at += n;
    }
}

// True when a line must start at address: a label, a comment, or an instruction written there.
bool line_starts(const Out& out, uint32_t address) {
    const bool inside = out.p.covered[address] && !out.p.start[address];  // a comment there goes before
    return label_at(out.names, static_cast<uint16_t>(address)) != nullptr ||
           (!inside && out.p.comments.count(static_cast<uint16_t>(address)) != 0) ||
           out.p.vectors.count(static_cast<uint16_t>(address)) != 0 ||
           (!out.options.all_raw && out.p.start[address]);
}

}  // namespace

std::string write_instruction(const Program& p, const Names& names, uint16_t address) {
    WriteOptions options;
    Out out{p, names, options, {}, 0};
    return joined(instruction(out, address));
}

Written write_source(const Program& p, const Names& names, const WriteOptions& options) {
    Out out{p, names, options, {}, 0};
    const Image& im = *p.image;
    for (const std::string& h : options.header) put_comment(out, h);
    for (const auto& [value, name] : names.equ) put_fields(out, name, "EQU", value < 0x100 ? hex2(value) : hex4(value));
    uint32_t a = 0;
    while (a <= 0xFFFF) {
        if (!im.present[a]) {
            ++a;
            continue;
        }
        put_fields(out, "", "ORG", hex4(a));
        while (a <= 0xFFFF && im.present[a]) {
            const Opcode& op = p.table->op[im.byte[a]];
            uint32_t end = a + 1;  // the end of the data run that starts at a
            if (!options.all_raw && p.start[a] && !(a < options.raw.size() && options.raw[a])) {
                uint32_t split = a + op.length;  // the first byte that must start a line
                for (uint32_t i = a + 1; i < a + op.length; ++i) {
                    if (line_starts(out, i)) {
                        split = i;
                        break;
                    }
                }
                if (split == a + op.length) {
                    const Operand o = instruction(out, static_cast<uint16_t>(a));
                    if (o.ok) {
                        const std::string label = line_label(out, a);
                        add_item(out, a, op.length, true);
                        put_fields(out, label, o.mnemonic, o.text);
                        a += op.length;
                        continue;
                    }
                }
                // the bytes as FCB, the instruction in the comment
                const std::string text = joined(instruction(out, static_cast<uint16_t>(a)));
                const std::string label = line_label(out, a);
                add_item(out, a, split - a, false);
                put_fields(out, label, "FCB", bytes_text(im, a, split - a), text);
                a = split;
                continue;
            }
            while (end <= 0xFFFF && im.present[end] && !line_starts(out, end)) ++end;
            put_data(out, a, end);
            a = end;
        }
    }
    put_fields(out, "", "END", "");
    return std::move(out.written);
}

}  // namespace dis68
