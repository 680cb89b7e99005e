// SPDX-License-Identifier: MIT
// Writing the source: instructions where they come back as the same bytes, FCB with the
// instruction in the comment where they would not; the data lines are write_data's.
#include "dis68/write.h"

#include "dis68/write_lines.h"

namespace dis68 {
namespace {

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

