// SPDX-License-Identifier: MIT
// The language server's answers that change the text: rename, completion, formatting, fixes.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/ascii.h"
#include "core/asm_context.h"
#include "cpu/cpu_profile.h"
#include "lsp/features.h"
#include "lsp/json_text.h"
#include "lsp/server.h"

namespace asm68 {
namespace {

Json text_edit(const Server& s, const Document& doc, size_t line, size_t start, size_t end, std::string text) {
    return Json{{"range", range_of(s, doc, line, start, end)}, {"newText", std::move(text)}};
}

// Why name cannot be the new name of a label; "" when it can.
std::string label_refusal(const std::string& name) {
    if (name.empty()) return "a label needs at least one character";
    const char first = name[0];
    if (!std::isalpha(static_cast<unsigned char>(first)) && first != '_') {
        return "a label starts with a letter or '_'";
    }
    for (char ch : name) {
        if (!continues_symbol_name(ch)) return "a label holds only letters, digits, '_', '.' and '$'";
    }
    if (name.size() > static_cast<size_t>(TERM_NAME_MAX)) {
        return "a reference counts only 16 characters: a longer label cannot be reached";
    }
    return "";
}

// The 16 characters of a name that a reference compares, in upper case.
std::string significant(const std::string& name) { return upper_text(name.substr(0, TERM_NAME_MAX)); }

}  // namespace

Json prepare_rename(Server& s, Document& doc, const Json& params) {
    const SymbolHit hit = symbol_under(s, doc, params);
    if (hit.node < 0) return nullptr;
    return Json{{"range", range_of(s, doc, hit.line, hit.start, hit.end)},
                {"placeholder", doc.analysis.symbols[static_cast<size_t>(hit.node)].name}};
}

Json rename(Server& s, Document& doc, const Json& params, std::string* refusal) {
    const std::string name = params.at("newName").get<std::string>();
    const int node = symbol_under(s, doc, params).node;
    if (node < 0) {
        *refusal = "there is no symbol here";
        return nullptr;
    }
    *refusal = label_refusal(name);
    if (!refusal->empty()) return nullptr;
    const std::string key = significant(name);
    for (size_t i = 0; i < doc.analysis.symbols.size(); ++i) {
        if (static_cast<int>(i) == node) continue;
        if (significant(doc.analysis.symbols[i].name) == key) {
            *refusal = "the name " + name + " is taken by the symbol " + doc.analysis.symbols[i].name;
            return nullptr;
        }
    }
    // The edits of each line, applied from the right so that columns stay valid, must leave
    // every line below 127 characters.
    std::map<size_t, std::vector<SymbolPlace>> by_line;
    for (const SymbolPlace& p : places_of(doc, node, true)) by_line[p.line].push_back(p);
    Json edits = Json::array();
    for (auto& [number, places] : by_line) {
        std::sort(places.begin(), places.end(), [](const SymbolPlace& a, const SymbolPlace& b) { return a.start < b.start; });
        places.erase(std::unique(places.begin(), places.end(),
                                 [](const SymbolPlace& a, const SymbolPlace& b) { return a.start == b.start; }),
                     places.end());
        const long long before = static_cast<long long>(doc.text.engine_width(number));
        long long width = before;
        for (const SymbolPlace& p : places) width += static_cast<long long>(name.size()) - static_cast<long long>(p.end - p.start);
        if (width >= SOURCE_LINE_MAX && before < SOURCE_LINE_MAX) {
            *refusal = "line " + std::to_string(number + 1) + " would reach 127 characters and be read as two lines";
            return nullptr;
        }
        // A line read in parts is cut every 127 characters: a longer or shorter name would move
        // the cut and change what the assembler reads after it.
        if (before >= SOURCE_LINE_MAX && width != before) {
            *refusal = "line " + std::to_string(number + 1) +
                       " is read in parts of 127 characters: a name of another length would move the cut";
            return nullptr;
        }
        for (const SymbolPlace& p : places) edits.push_back(text_edit(s, doc, number, p.start, p.end, name));
    }
    return Json{{"changes", {{doc.uri, edits}}}};
}

namespace {

// The symbol-name characters just before column: what is being typed.
std::string typed_prefix(const Document& doc, size_t line, size_t column) {
    const std::string text = doc.text.engine_text(line);
    size_t start = std::min(column, text.size());
    while (start > 0 && continues_symbol_name(text[start - 1])) --start;
    return upper_text(std::string_view(text).substr(start, std::min(column, text.size()) - start));
}

// Items whose name starts with prefix, case ignored; at most COMPLETION_MAX of them.
constexpr size_t COMPLETION_MAX = 200;

struct ItemList {
    std::string prefix;
    Json items = Json::array();
    bool incomplete = false;
    void add(const std::string& label, int kind, const std::string& detail, const std::string& filter = "") {
        const std::string& key = filter.empty() ? label : filter;
        if (key.size() < prefix.size() || upper_text(key.substr(0, prefix.size())) != prefix) return;
        if (items.size() == COMPLETION_MAX) {
            incomplete = true;
            return;
        }
        Json item{{"label", label}, {"kind", kind}, {"detail", detail}};
        if (!filter.empty()) item["filterText"] = filter;
        items.push_back(std::move(item));
    }
    Json result() { return Json{{"isIncomplete", incomplete}, {"items", std::move(items)}}; }
};

}  // namespace

Json completion(Server& s, Document& doc, const Json& params) {
    size_t line = 0;
    const size_t column = column_at(s, doc, params.at("position"), &line);
    const LineFact* part = part_at(doc, line, column);
    ItemList list;
    list.prefix = typed_prefix(doc, line, column);
    // Where the cursor is: the label field (column 1 onwards without a blank before), the
    // mnemonic field, or the operand field, as the engine split the line.
    bool in_operand = false;
    if (part != nullptr && !part->comment && part->mnemonic.size > 0) {
        const size_t mnemonic_end =
            static_cast<size_t>(part->mnemonic_col) + written_mnemonic(doc.analysis, *part).size();
        in_operand = column > mnemonic_end;
        if (column < static_cast<size_t>(part->mnemonic_col)) return list.result();  // in the label
    } else {
        const std::string full = doc.text.engine_text(line);
        const std::string_view text = full;
        // a comment line as the engine read it; a line it has not read, by the same '*' rule
        if (part != nullptr ? part->comment : (!text.empty() && text[0] == '*')) return list.result();
        if (column > 0 && column <= text.size() && text[0] != ' ' && text[0] != '\t' &&
            text.substr(0, column).find_first_of(" \t") == std::string_view::npos) {
            return list.result();  // in the label
        }
    }
    if (in_operand) {
        for (const SymbolFact& sym : doc.analysis.symbols) {
            if (sym.name.size() > static_cast<size_t>(TERM_NAME_MAX)) continue;
            list.add(sym.name, (sym.flags & SYM_EQUATED) ? 21 : 6, hex(sym.value, 4));
        }
        return list.result();
    }
    const CpuProfile& cpu = *doc.cpu;
    for (const OpcodeEntry* row = cpu.instruction_table; row->insn_class != CLASS_INVALID; ++row) {
        const std::string name = row->name;
        if (row->insn_class == CLASS_DIRECTIVE) {
            list.add(name, 14, "directive");
            continue;
        }
        const char* letters = cpu.word_registers[row->insn_class];
        if (letters == nullptr) {
            list.add(name, 14, "instruction");
            continue;
        }
        for (const char* l = letters; *l != '\0'; ++l) {
            if (*l == 'X' && !cpu.stack_x_form) continue;
            list.add(name + *l, 14, "instruction");
            list.add(name + " " + *l, 14, "instruction", name + *l);
        }
    }
    if (cpu.four_letter_word != nullptr) list.add(cpu.four_letter_word, 14, "instruction");
    return list.result();
}

namespace {

// The fields of a line as written: label, mnemonic (with a separate register word), operand
// and comment, cut from the text at the columns where the engine found them. Views into the
// analysis' text: a formatting of the whole document reads every line once.
struct WrittenFields {
    std::string_view label, mnemonic, operand, comment;
};

bool is_blank(char ch) { return ch == ' ' || ch == '\t'; }

bool written_fields(const Analysis& a, const LineFact& part, WrittenFields* f) {
    const std::string_view t = a.text(part);
    const size_t operand_size = part.operand.size;
    if (part.comment || part.cut || part.part != 0) return false;
    const size_t mnemonic_at = static_cast<size_t>(part.mnemonic_col);
    const size_t operand_at = static_cast<size_t>(part.operand_col);
    const size_t comment_at = std::min(static_cast<size_t>(part.comment_col), t.size());
    if (mnemonic_at > t.size() || operand_at > t.size()) return false;
    size_t label_end = t.find_first_of(" \t");
    if (label_end == std::string_view::npos) label_end = t.size();
    f->label = t.substr(0, label_end);
    if (part.mnemonic.size == 0) {
        f->mnemonic = {};
        f->operand = {};
        f->comment = comment_at < t.size() ? t.substr(comment_at) : std::string_view();
    } else {
        const size_t mnemonic_end = operand_size == 0 ? comment_at : operand_at;
        if (mnemonic_end < mnemonic_at) return false;
        f->mnemonic = t.substr(mnemonic_at, mnemonic_end - mnemonic_at);
        while (!f->mnemonic.empty() && is_blank(f->mnemonic.back())) f->mnemonic.remove_suffix(1);
        f->operand = operand_size == 0 ? std::string_view() : t.substr(operand_at, operand_size);
        const size_t rest = operand_size == 0 ? comment_at : operand_at + operand_size;
        f->comment = rest < t.size() ? t.substr(rest) : std::string_view();
    }
    while (!f->comment.empty() && is_blank(f->comment.front())) f->comment.remove_prefix(1);
    return f->mnemonic.find('\t') == std::string_view::npos;
}

// Appends text filled with blanks to width characters, counted as the client counts them, so
// that the columns line up in the editor; a longer text is kept whole.
void append_padded(std::string& out, std::string_view text, size_t width, PositionEncoding enc) {
    const size_t units = text_units(text, enc);
    out.append(text.data(), text.size());
    if (units < width) out.append(width - units, ' ');
}

// Label, mnemonic, operand and comment in the listing's columns: 1, 10, 18 and 35.
void formatted_line(const WrittenFields& f, PositionEncoding enc, std::string& line) {
    line.clear();
    if (f.mnemonic.empty()) {
        line.append(f.label.data(), f.label.size());
        if (f.comment.empty()) return;
        line.clear();
        append_padded(line, f.label, 8, enc);
        append_padded(line, "", 7, enc);
        line.append(f.comment.data(), f.comment.size());
        return;
    }
    append_padded(line, f.label, 8, enc);
    line += ' ';
    append_padded(line, f.mnemonic, 7, enc);
    line += ' ';
    if (!f.comment.empty()) {
        append_padded(line, f.operand, 16, enc);
        line += ' ';
        line.append(f.comment.data(), f.comment.size());
    } else {
        line.append(f.operand.data(), f.operand.size());
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
}

// Whether two analyses give the same bytes at the same places and the same diagnostics.
bool same_result(const Analysis& a, const Analysis& b) {
    if (a.failed || b.failed || a.lines.size() != b.lines.size() || a.error_count != b.error_count) return false;
    for (size_t i = 0; i < a.lines.size(); ++i) {
        const LineFact& x = a.lines[i];
        const LineFact& y = b.lines[i];
        const Slice<uint8_t> xb = a.bytes(x), yb = b.bytes(y);
        const Slice<std::string> xd = a.diagnostics(x), yd = b.diagnostics(y);
        if (x.location != y.location || x.advance != y.advance || x.editor_line != y.editor_line ||
            xb.size() != yb.size() || !std::equal(xb.begin(), xb.end(), yb.begin()) || xd.size() != yd.size() ||
            !std::equal(xd.begin(), xd.end(), yd.begin())) {
            return false;
        }
    }
    return true;
}

// Edits that align the fields of the assembler's lines first to last; none when the
// aligned source would not assemble exactly as the original.
std::string format_lines(Server& s, Document& doc, size_t first, size_t last) {
    const DocumentText& doc_text = doc.text;
    const size_t count = std::min(doc_text.engine_line_count(), doc.parts.size());
    std::vector<std::string> lines(count);
    std::vector<bool> changed(count, false);
    std::string line;  // the line being formatted
    for (size_t i = first; i <= last && i < count; ++i) {
        // Cut lines, lines the engine never read and lines with bytes it drops stay as they are.
        if (doc.parts[i].count != 1 || doc_text.engine_has_dropped(i)) continue;
        const LineFact& part = doc.analysis.lines[doc.parts[i].first];
        WrittenFields f;
        if (!written_fields(doc.analysis, part, &f)) continue;
        formatted_line(f, s.encoding, line);
        if (line.size() >= static_cast<size_t>(SOURCE_LINE_MAX) || line == doc_text.engine_line(i)) continue;
        lines[i] = line;
        changed[i] = true;
    }
    std::string edits = "[]";
    if (std::find(changed.begin(), changed.end(), true) == changed.end()) return edits;
    std::string text;
    text.reserve(doc_text.text.size() + doc_text.text.size() / 4);
    size_t done = 0;  // bytes of the document taken over
    for (size_t i = 0; i < count; ++i) {
        if (!changed[i]) continue;
        const size_t start = doc_text.engine_starts[i];
        text.append(doc_text.text, done, start - done);
        text += lines[i];
        done = start + doc_text.engine_line(i).size();
    }
    text.append(doc_text.text, done, std::string::npos);
    const Analysis check = analyze_results(text, *doc.cpu);  // only what same_result compares
    if (!same_result(doc.analysis, check)) return edits;
    // {"newText","range"} for each changed line, as JSON text.
    edits.pop_back();
    bool first_edit = true;
    for (size_t i = 0; i < count; ++i) {
        if (!changed[i]) continue;
        if (!first_edit) edits += ',';
        first_edit = false;
        edits += "{\"newText\":";
        json_string(edits, lines[i]);
        edits += ",\"range\":";
        json_range(edits, lsp_range(s, doc, i, 0, doc_text.engine_width(i)));
        edits += '}';
    }
    edits += ']';
    return edits;
}

}  // namespace

std::string formatting(Server& s, Document& doc) { return format_lines(s, doc, 0, doc.text.engine_line_count()); }

bool cpu_has(const CpuProfile& cpu, const std::string& mnemonic) {
    for (const OpcodeEntry* row = cpu.instruction_table; row->insn_class != CLASS_INVALID; ++row) {
        const std::string name = row->name;
        if (name == mnemonic) return true;
        const char* letters = cpu.word_registers[row->insn_class];
        if (letters != nullptr && mnemonic.size() == name.size() + 1 && mnemonic.compare(0, name.size(), name) == 0 &&
            std::strchr(letters, mnemonic.back()) != nullptr) {
            return true;
        }
    }
    return false;
}

std::string range_formatting(Server& s, Document& doc, const Json& params) {
    const Json& r = params.at("range");
    const size_t first = engine_line_of(s, doc, r.at("start").at("line"));
    size_t last = engine_line_of(s, doc, r.at("end").at("line"));
    // A selection of whole lines ends at the start of the line after them.
    if (last > first && position_number(r.at("end").at("character")) == 0) --last;
    return format_lines(s, doc, first, last);
}

namespace {

// A finding's fix as a quick fix: its columns (from 1, in the line as the assembler reads it)
// take its text; the same fixes asm68-lsp --fix writes.
Json finding_fix(const Server& s, const Document& doc, const Finding& f) {
    const size_t line = f.line - 1;
    const std::string text = doc.text.engine_text(line);
    const size_t start = std::min(static_cast<size_t>(f.fix_column - 1), text.size());
    const size_t end = std::min(std::max(static_cast<size_t>(f.fix_end_column - 1), start), text.size());
    const std::string old = text.substr(start, end - start);
    const std::string title = f.fix.empty() ? "Remove " + old
                              : old.empty() ? "Insert " + f.fix
                                            : "Write " + f.fix + " for " + old;
    Json edits = Json::array({text_edit(s, doc, line, start, end, f.fix)});
    return Json{{"title", title}, {"kind", "quickfix"}, {"edit", {{"changes", {{doc.uri, std::move(edits)}}}}}};
}

}  // namespace

Json code_actions(Server& s, Document& doc, const Json& params) {
    const Json& r = params.at("range");
    const size_t first = engine_line_of(s, doc, r.at("start").at("line"));
    const size_t last = std::min(engine_line_of(s, doc, r.at("end").at("line")), first + 1000);
    Json actions = Json::array();
    for (const Finding& f : doc.findings) {
        if (f.line < first + 1 || f.line > last + 1 || f.fix_column <= 0) continue;
        actions.push_back(finding_fix(s, doc, f));
    }
    return actions;
}

}  // namespace asm68
