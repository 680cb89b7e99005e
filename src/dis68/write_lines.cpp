// SPDX-License-Identifier: MIT
// The writer's lines: fields in columns, comments, labels with their cross references.
#include "dis68/write_lines.h"

#include <cstdio>

namespace dis68 {
namespace {

constexpr size_t LINE_MAX_TEXT = 120;  // the assemblers read at most 126 characters a line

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


}  // namespace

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
                const std::string& comment) {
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


// True when a line must start at address: a label, a comment, or an instruction written there.
bool line_starts(const Out& out, uint32_t address) {
    const bool inside = out.p.covered[address] && !out.p.start[address];  // a comment there goes before
    return label_at(out.names, static_cast<uint16_t>(address)) != nullptr ||
           (!inside && out.p.comments.count(static_cast<uint16_t>(address)) != 0) ||
           out.p.vectors.count(static_cast<uint16_t>(address)) != 0 ||
           (!out.options.all_raw && out.p.start[address]);
}

}  // namespace dis68
