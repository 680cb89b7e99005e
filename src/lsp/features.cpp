// SPDX-License-Identifier: MIT
// The language server's answers that read the analysis: hover, navigation, symbols, hints.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>

#include "core/expression.h"
#include "cpu/cpu_profile.h"
#include "cpu/cycles.h"
#include "core/asm_context.h"
#include "lsp/features.h"
#include "lsp/json_text.h"
#include "lsp/server.h"

namespace asm68 {

std::string hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "$%0*X", digits, value);
    return text;
}

uint32_t position_number(const Json& value) {
    constexpr double LIMIT = 2147483647.0;  // the protocol's uinteger
    if (value.is_number_unsigned()) {
        const auto n = value.get<uint64_t>();
        if (n <= static_cast<uint64_t>(LIMIT)) return static_cast<uint32_t>(n);
    } else if (value.is_number_integer()) {
        const auto n = value.get<int64_t>();
        if (n >= 0 && n <= static_cast<int64_t>(LIMIT)) return static_cast<uint32_t>(n);
    } else if (value.is_number_float()) {
        // Compared as a double first: a cast of 1e308 to an integer is undefined.
        const double d = value.get<double>();
        if (d >= 0 && d <= LIMIT && d == static_cast<double>(static_cast<uint32_t>(d))) return static_cast<uint32_t>(d);
    }
    throw std::invalid_argument("a line or character is an integer from 0 to 2147483647");
}

bool read_position(const Json& position, uint32_t* line, uint32_t* character) {
    if (!position.is_object() || !position.contains("line") || !position.contains("character")) return false;
    try {
        *line = position_number(position["line"]);
        *character = position_number(position["character"]);
    } catch (const std::invalid_argument&) {
        return false;
    }
    return true;
}

size_t column_at(const Server& s, const Document& doc, const Json& position, size_t* line) {
    const uint32_t l = position_number(position.at("line"));
    const uint32_t c = position_number(position.at("character"));
    if (l >= doc.text.line_count()) {
        *line = doc.text.engine_line_count();  // no line of the analysis
        return 0;
    }
    size_t column = 0;
    engine_position(doc.text, offset_at(doc.text, l, c, s.encoding), line, &column);
    return column;
}

size_t engine_line_of(const Server& s, const Document& doc, const Json& line) {
    const uint32_t l = position_number(line);
    if (l >= doc.text.line_count()) return doc.text.engine_line_count();
    size_t engine = 0, column = 0;
    engine_position(doc.text, offset_at(doc.text, l, 0, s.encoding), &engine, &column);
    return engine;
}

const LineFact* part_at(const Document& doc, size_t line, size_t column) {
    if (line >= doc.parts.size() || doc.parts[line].count == 0) return nullptr;
    const LineFact* found = nullptr;
    const PartRange range = doc.parts[line];
    for (uint32_t index = range.first; index < range.first + range.count; ++index) {
        const LineFact& part = doc.analysis.lines[index];
        if (static_cast<size_t>(part.offset) <= column) found = &part;
    }
    return found;
}

int symbol_at(const Document& doc, size_t line, size_t column, size_t* start, size_t* end) {
    const LineFact* part = part_at(doc, line, column);
    if (part == nullptr || part->comment) return -1;
    for (const TermFact& term : doc.analysis.terms(*part)) {
        if (!term.symbol || term.node < 0) continue;
        if (column >= static_cast<size_t>(term.start) && column <= static_cast<size_t>(term.end)) {
            *start = static_cast<size_t>(term.start);
            *end = static_cast<size_t>(term.end);
            return term.node;
        }
    }
    const std::string_view label = doc.analysis.label(*part);
    if (part->part == 0 && part->label_node >= 0 && column <= label.size() && !label.empty()) {
        *start = 0;
        *end = label.size();
        return part->label_node;
    }
    return -1;
}

SymbolHit symbol_under(const Server& s, const Document& doc, const Json& params) {
    SymbolHit hit;
    hit.column = column_at(s, doc, params.at("position"), &hit.line);
    hit.node = symbol_at(doc, hit.line, hit.column, &hit.start, &hit.end);
    return hit;
}

namespace {

std::string binary(uint16_t value) {
    std::string text = "%";
    for (int bit = 15; bit >= 0; --bit) text += ((value >> bit) & 1) ? '1' : '0';
    return text;
}

// The '*' lines right above line (from 1) as one markdown text, the stars and one blank after
// them left out: what a source says about the label it defines there.
std::string comment_above(const Document& doc, uint32_t line) {
    constexpr size_t COMMENT_LINES_MAX = 20;
    std::vector<std::string> lines;
    for (size_t at = line >= 2 ? line - 2 : doc.parts.size(); at < doc.parts.size() && lines.size() < COMMENT_LINES_MAX; --at) {
        const PartRange range = doc.parts[at];
        if (range.count != 1 || !doc.analysis.lines[range.first].comment) break;
        std::string_view text = doc.analysis.text(doc.analysis.lines[range.first]);
        text.remove_prefix(1);
        if (!text.empty() && (text[0] == ' ' || text[0] == '\t')) text.remove_prefix(1);
        lines.emplace_back(text);
        if (at == 0) break;
    }
    // A rule of stars or dashes only frames the comment: it is no text.
    auto frame = [](const std::string& t) { return !t.empty() && t.find_first_not_of("*-=#+ ") == std::string::npos; };
    while (!lines.empty() && (frame(lines.back()) || lines.back().find_first_not_of(" \t") == std::string::npos)) lines.pop_back();
    while (!lines.empty() && (frame(lines.front()) || lines.front().find_first_not_of(" \t") == std::string::npos)) lines.erase(lines.begin());
    std::string out;
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (!out.empty()) out += "  \n";  // a markdown line break: the lines stay lines
        out += frame(*it) ? "" : *it;
    }
    return out;
}

std::string symbol_hover(const Document& doc, int node) {
    const SymbolFact& sym = doc.analysis.symbols[static_cast<size_t>(node)];
    std::string text = "**" + sym.name + "**";
    if (sym.flags & SYM_DEFINED) {
        text += " = `" + hex(sym.value, 4) + "` (" + std::to_string(sym.value) + ", `" + binary(sym.value) + "`)";
    } else {
        text += ": undefined, every use is `Undefined label`";
    }
    std::string kind = "label";
    if (sym.flags & SYM_SET) kind = "SET";
    else if (sym.flags & SYM_EQUATED) kind = "EQU";
    else if (sym.flags & SYM_ORG) kind = "label of an ORG";
    text += "\n\n" + kind;
    if (sym.flags & SYM_MULTIPLE) text += ", defined more than once";
    if (sym.engine_line == LINE_FORWARD) text += ", its expression uses a forward reference: every use is extended";
    if (sym.editor_line > 0) text += ", defined on line " + std::to_string(sym.editor_line);
    if (sym.name.size() > static_cast<size_t>(TERM_NAME_MAX)) {
        text += "\n\nOnly the first 16 characters of a reference count: no reference reaches this label.";
    }
    const std::string comment = comment_above(doc, sym.editor_line);
    if (!comment.empty()) text += "\n\n---\n\n" + comment;
    return text;
}

// A value as the hover shows a number: hexadecimal, decimal, binary and, when printable, the
// character; the value before the 16-bit wrap when it had more bits.
std::string number_hover(const TermFact& term, std::string_view written) {
    std::string text = "`" + std::string(written) + "` = `" + hex(term.value, term.value > 0xFF ? 4 : 2) + "` = " +
                       std::to_string(term.value) + " = `" + binary(term.value) + "`";
    if (term.value >= 0x20 && term.value < 0x7F) {
        text += " = `'" + std::string(1, static_cast<char>(term.value)) + "'`";
    }
    if (term.wide != term.value) {
        text += "\n\nwritten as " + std::to_string(term.wide) + ", which wraps to 16 bits";
    }
    return text;
}

std::string cycles_text(const Document& doc, uint8_t opcode) {
    const uint8_t* c = OPCODE_CYCLES[opcode];
    if (doc.cpu == &CPU_MC6800) return c[CYCLES_MC6800] ? std::to_string(c[CYCLES_MC6800]) + " cycles on the MC6800" : "";
    std::string text;
    if (c[CYCLES_MC6801]) text = std::to_string(c[CYCLES_MC6801]) + " cycles on the MC6801";
    if (c[CYCLES_HD6301]) {
        text += text.empty() ? "" : ", ";
        text += std::to_string(c[CYCLES_HD6301]) + " on the HD6301";
    }
    return text;
}

std::string mode_text(const LineFact& part) {
    const uint16_t v = part.operand_value;
    switch (part.insn_class) {
        case CLASS_INHERENT: return "inherent";
        case CLASS_RELATIVE: {
            const int offset = static_cast<int8_t>(v & 0xFF);
            const unsigned target = (part.location + 2 + offset) & 0xFFFF;
            return "relative: offset " + std::to_string(offset) + " to " + hex(target, 4);
        }
        case CLASS_STACK: return "inherent";
        default: break;
    }
    switch (part.mode) {
        case MODE_IMMEDIATE: return "immediate";
        case MODE_INDEXED: return "indexed: offset " + std::to_string(v & 0xFF) + " from X";
        case MODE_DIRECT: return "direct: " + hex(v & 0xFF, 2) + " is below $100 and defined above this line";
        case MODE_EXTENDED:
            if (v >= 0x100) return "extended: " + hex(v, 4) + " is $100 or above";
            if (part.forward) {
                return "extended: " + hex(v, 4) +
                       " is below $100, but the operand uses a symbol defined below this line (a forward "
                       "reference), so the direct form is not taken";
            }
            return "extended: this instruction has no direct form";
        default: return "";
    }
}

std::string bytes_text(Slice<uint8_t> bytes) {
    std::string text;
    char b[4];
    for (uint8_t byte : bytes) {
        std::snprintf(b, sizeof b, "%02X", byte);
        if (!text.empty()) text += ' ';
        text += b;
    }
    return text;
}

std::string instruction_hover(const Document& doc, const LineFact& part) {
    const Slice<uint8_t> bytes = doc.analysis.bytes(part);
    std::string text = "**" + std::string(doc.analysis.mnemonic(part)) + "**";
    if (part.insn_class == CLASS_INVALID) {
        const std::string written = upper_text(written_mnemonic(doc.analysis, part));
        const bool mc6800 = doc.cpu == &CPU_MC6800;
        const CpuProfile& other = mc6800 ? CPU_MC6801 : CPU_MC6800;
        text = "**" + written + "**: no instruction of the " + (mc6800 ? "MC6800 (halde)" : "MC6801 (vorik)") +
               "; the assembler reports the line";
        if (cpu_has(other, written)) {
            text += std::string("\n\nThe ") + (mc6800 ? "MC6801 (vorik)" : "MC6800 (halde)") + " has it.";
        }
        return text;
    }
    if (part.insn_class == CLASS_DIRECTIVE) {
        if (!bytes.empty()) {
            text += " at `" + hex(part.location, 4) + "`: " + std::to_string(bytes.size()) + " bytes `" +
                    bytes_text(bytes) + "`";
        }
        return text;
    }
    if (bytes.empty()) return text;
    text += " at `" + hex(part.location, 4) + "`: `" + bytes_text(bytes) + "`\n\n";
    const std::string mode = mode_text(part);
    if (!mode.empty()) text += mode + ", ";
    text += std::to_string(bytes.size()) + (bytes.size() == 1 ? " byte" : " bytes");
    const std::string cycles = cycles_text(doc, bytes[0]);
    if (!cycles.empty()) text += ", " + cycles;
    return text;
}

Json location_of(const Server& s, const Document& doc, size_t line, size_t start, size_t end) {
    return Json{{"uri", doc.uri}, {"range", range_of(s, doc, line, start, end)}};
}

}  // namespace

Json hover(Server& s, Document& doc, const Json& params) {
    const SymbolHit hit = symbol_under(s, doc, params);
    const size_t line = hit.line, column = hit.column;
    size_t start = hit.start, end = hit.end;
    std::string text;
    if (hit.node >= 0) {
        text = symbol_hover(doc, hit.node);
    } else {
        const LineFact* part = part_at(doc, line, column);
        if (part == nullptr || part->comment) return nullptr;
        const TermFact* number = nullptr;
        for (const TermFact& term : doc.analysis.terms(*part)) {
            if (!term.symbol && column >= static_cast<size_t>(term.start) && column < static_cast<size_t>(term.end)) {
                number = &term;
            }
        }
        if (number != nullptr && doc.analysis.text(*number) != "*") {
            start = static_cast<size_t>(number->start);
            end = static_cast<size_t>(number->end);
            text = number_hover(*number, doc.analysis.text(*number));
        } else {
            if (part->mnemonic.size == 0) return nullptr;
            start = static_cast<size_t>(part->mnemonic_col);
            end = start + written_mnemonic(doc.analysis, *part).size();
            if (column < start || column > end) return nullptr;
            text = instruction_hover(doc, *part);
        }
    }
    return Json{{"contents", {{"kind", "markdown"}, {"value", text}}},
                {"range", range_of(s, doc, line, start, end)}};
}

Json definition(Server& s, Document& doc, const Json& params) {
    const SymbolHit hit = symbol_under(s, doc, params);
    if (hit.node < 0) return nullptr;
    const SymbolFact& sym = doc.analysis.symbols[static_cast<size_t>(hit.node)];
    if (sym.editor_line == 0) return nullptr;
    return location_of(s, doc, sym.editor_line - 1, 0, sym.name.size());
}

// Every place that names node: its definitions (with declarations) and its references.
std::vector<SymbolPlace> places_of(const Document& doc, int node, bool declarations) {
    std::vector<SymbolPlace> places;
    for (const LineFact& part : doc.analysis.lines) {
        if (part.comment) continue;
        const size_t line = part.editor_line - 1;
        if (declarations && part.part == 0 && part.label_node == node && part.label.size > 0) {
            places.push_back({line, 0, part.label.size, true});
        }
        for (const TermFact& term : doc.analysis.terms(part)) {
            if (term.symbol && term.node == node) {
                places.push_back({line, static_cast<size_t>(term.start), static_cast<size_t>(term.end), false});
            }
        }
    }
    return places;
}

Json references(Server& s, Document& doc, const Json& params) {
    const SymbolHit hit = symbol_under(s, doc, params);
    Json result = Json::array();
    if (hit.node < 0) return result;
    bool declarations = true;
    if (params.contains("context") && params["context"].is_object()) {
        declarations = params["context"].value("includeDeclaration", true);
    }
    for (const SymbolPlace& p : places_of(doc, hit.node, declarations)) {
        result.push_back(location_of(s, doc, p.line, p.start, p.end));
    }
    return result;
}

std::string document_symbols(Server& s, Document& doc) {
    // Written as text in the members' sorted order. An ORG section's range ends at the line
    // before the next ORG (or at the last line), known only once its children are written,
    // and its children come first: the rest of the section waits in section_tail.
    std::string out = "[";
    bool first_top = true;      // nothing written in the top array yet
    bool in_section = false;    // an ORG section is open: items go into its children
    bool first_child = true;    // nothing written in its children yet
    std::string section_name;   // the open section's name, as JSON text
    LspRange section_range;     // its range, the end still to be set
    LspRange section_selection;
    auto close_section = [&](TextPosition end) {
        section_range.end = end;
        out += "],\"kind\":3,\"name\":";
        out += section_name;
        out += ",\"range\":";
        json_range(out, section_range);
        out += ",\"selectionRange\":";
        json_range(out, section_selection);
        out += '}';
    };
    for (const LineFact& part : doc.analysis.lines) {
        if (part.comment || part.part != 0) continue;
        const size_t line = part.editor_line - 1;
        const size_t width = doc.text.engine_width(line);
        const bool org = part.insn_class == CLASS_DIRECTIVE && part.opcode == DIR_ORG;
        if (org) {
            if (in_section) {
                const size_t before = line > 0 ? line - 1 : 0;
                close_section(lsp_range(s, doc, before, 0, doc.text.engine_width(before)).end);
            }
            if (!first_top) out += ',';
            first_top = false;
            out += "{\"children\":[";
            section_name.clear();
            json_string(section_name, "ORG " + std::string(doc.analysis.operand(part)));
            section_range = lsp_range(s, doc, line, 0, width);
            section_selection = section_range;
            in_section = true;
            first_child = true;
        }
        if (part.label_node < 0 || part.label.size == 0) continue;
        const SymbolFact& sym = doc.analysis.symbols[static_cast<size_t>(part.label_node)];
        int kind = 12;  // a label of code
        if (part.insn_class == CLASS_DIRECTIVE) {
            if (part.opcode == DIR_EQU) kind = 14;
            else if (part.opcode == DIR_SET) kind = 13;
            else if (part.opcode == DIR_ORG) kind = 3;
            else kind = 13;
        }
        bool& first = in_section ? first_child : first_top;
        if (!first) out += ',';
        first = false;
        out += "{\"detail\":";
        json_string(out, hex(sym.value, 4));
        out += ",\"kind\":";
        json_number(out, kind);
        out += ",\"name\":";
        json_string(out, doc.analysis.label(part));
        out += ",\"range\":";
        json_range(out, lsp_range(s, doc, line, 0, width));
        out += ",\"selectionRange\":";
        json_range(out, lsp_range(s, doc, line, 0, part.label.size));
        out += '}';
    }
    if (in_section) {
        TextPosition end = section_range.end;
        if (doc.text.engine_line_count() > 0) {
            const size_t last = doc.text.engine_line_count() - 1;
            end = lsp_range(s, doc, last, 0, doc.text.engine_width(last)).end;
        }
        close_section(end);
    }
    out += ']';
    return out;
}

Json inlay_hints(Server& s, Document& doc, const Json& params) {
    const Json& r = params.at("range");
    const size_t first = engine_line_of(s, doc, r.at("start").at("line"));
    const size_t last = engine_line_of(s, doc, r.at("end").at("line"));
    Json result = Json::array();
    for (size_t line = first; line <= last && line < doc.parts.size(); ++line) {
        std::string label;
        const PartRange range = doc.parts[line];
        for (uint32_t index = range.first; index < range.first + range.count; ++index) {
            const LineFact& part = doc.analysis.lines[index];
            if (part.comment || part.bytes.size == 0) continue;
            if (!label.empty()) label += "  ";
            label += hex(part.location, 4).substr(1) + ": " + bytes_text(doc.analysis.bytes(part));
        }
        if (label.empty()) continue;
        const size_t width = doc.text.engine_width(line);
        result.push_back(Json{{"position", range_of(s, doc, line, width, width)["start"]},
                              {"label", label},
                              {"paddingLeft", true}});
    }
    return result;
}

}  // namespace asm68
