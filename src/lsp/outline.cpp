// SPDX-License-Identifier: MIT
// The language server's views of a whole document: folding, workspace symbols, semantic
// tokens, reference counts and the unused-label hint, all read from the analysis.
#include <algorithm>
#include <cctype>

#include "analysis/flow.h"
#include "core/asm_context.h"
#include "cpu/cpu_profile.h"
#include "lsp/features.h"
#include "lsp/server.h"

namespace asm68 {
namespace {

// The client's line where the assembler's line starts, and where it ends.
uint32_t first_client_line(const Document& doc, size_t line) {
    return position_at(doc.text, engine_offset(doc.text, line, 0), PositionEncoding::Utf8).line;
}
uint32_t last_client_line(const Document& doc, size_t line) {
    const size_t end = line < doc.text.engine_line_count()
                           ? doc.text.engine_starts[line] + doc.text.engine_line(line).size()
                           : doc.text.text.size();
    return position_at(doc.text, end, PositionEncoding::Utf8).line;
}

// Whether the assembler's line is one '*' comment line, read in one part.
bool comment_line(const Document& doc, size_t line) {
    if (line >= doc.parts.size() || doc.parts[line].count != 1) return false;
    return doc.analysis.lines[doc.parts[line].first].comment;
}

bool org_line(const LineFact& part) {
    return !part.comment && part.part == 0 && part.insn_class == CLASS_DIRECTIVE && part.opcode == DIR_ORG;
}

// Symbol kinds of the protocol (SymbolKind) for the defining line of a symbol.
int symbol_kind(const SymbolFact& sym) {
    if (sym.flags & SYM_SET) return 13;      // Variable
    if (sym.flags & SYM_EQUATED) return 14;  // Constant
    if (sym.flags & SYM_ORG) return 3;       // Namespace: the label of an ORG
    return 12;                               // Function: a label of code or data
}

}  // namespace

Json folding_ranges(Server& /*s*/, Document& doc) {
    Json result = Json::array();
    const size_t count = doc.parts.size();
    // Runs of two or more comment lines.
    for (size_t line = 0; line < count;) {
        if (!comment_line(doc, line)) {
            ++line;
            continue;
        }
        size_t end = line;
        while (end + 1 < count && comment_line(doc, end + 1)) ++end;
        const uint32_t first = first_client_line(doc, line), last = last_client_line(doc, end);
        if (last > first) result.push_back(Json{{"startLine", first}, {"endLine", last}, {"kind", "comment"}});
        line = end + 1;
    }
    // Each ORG section: from its ORG line to the last line with a statement before the next one.
    std::vector<size_t> orgs;
    for (const LineFact& part : doc.analysis.lines) {
        if (org_line(part) && part.editor_line >= 1) orgs.push_back(part.editor_line - 1);
    }
    for (size_t i = 0; i < orgs.size(); ++i) {
        size_t end = i + 1 < orgs.size() ? orgs[i + 1] : count;
        while (end > orgs[i] + 1 && (comment_line(doc, end - 1) || doc.text.engine_width(end - 1) == 0)) --end;
        if (end == 0) continue;
        const uint32_t first = first_client_line(doc, orgs[i]), last = last_client_line(doc, end - 1);
        if (last > first) result.push_back(Json{{"startLine", first}, {"endLine", last}, {"kind", "region"}});
    }
    return result;
}

Json workspace_symbols(Server& s, const Json& params) {
    std::string query;
    if (params.is_object() && params.contains("query") && params["query"].is_string()) {
        query = upper_text(params["query"].get<std::string>());
    }
    constexpr size_t WORKSPACE_SYMBOLS_MAX = 1000;  // an editor lists the first ones
    Json result = Json::array();
    for (auto& entry : s.documents) {
        Document& doc = entry.second;
        if (doc.out_of_step) continue;
        refresh(s, doc);
        for (const LineFact& part : doc.analysis.lines) {
            if (part.comment || part.part != 0 || part.label_node < 0 || part.label.size == 0) continue;
            const SymbolFact& sym = doc.analysis.symbols[static_cast<size_t>(part.label_node)];
            if (sym.editor_line != part.editor_line) continue;  // a name defined again: its first line
            if (!query.empty() && upper_text(sym.name).find(query) == std::string::npos) continue;
            if (result.size() == WORKSPACE_SYMBOLS_MAX) return result;
            const size_t line = part.editor_line - 1;
            result.push_back(Json{{"name", sym.name},
                                  {"kind", symbol_kind(sym)},
                                  {"containerName", hex(sym.value, 4)},
                                  {"location", {{"uri", doc.uri}, {"range", range_of(s, doc, line, 0, part.label.size)}}}});
        }
    }
    return result;
}

// The legend, in the order of the token types' numbers below (documented in the manual).
const char* const SEMANTIC_TOKEN_TYPES[] = {"function", "variable", "enumMember", "keyword",
                                            "macro",    "number",   "string",     "comment"};
const char* const SEMANTIC_TOKEN_MODIFIERS[] = {"declaration", "readonly"};

namespace {

enum TokenType { TOKEN_LABEL, TOKEN_SET, TOKEN_EQU, TOKEN_INSTRUCTION, TOKEN_DIRECTIVE, TOKEN_NUMBER,
                 TOKEN_STRING, TOKEN_COMMENT };
constexpr int MOD_DECLARATION = 1;
constexpr int MOD_READONLY = 2;

struct Token {
    size_t start, end;  // the assembler's columns in its line
    int    type;
    int    modifiers;
};

int symbol_token(const SymbolFact& sym, int* modifiers) {
    if (sym.flags & SYM_SET) return TOKEN_SET;
    if (sym.flags & SYM_EQUATED) {
        *modifiers |= MOD_READONLY;
        return TOKEN_EQU;
    }
    return TOKEN_LABEL;
}

// The tokens of one part of a line, in the order of their columns.
void part_tokens(const Analysis& a, const LineFact& part, std::vector<Token>& out) {
    const std::string_view text = a.text(part);
    const size_t end = static_cast<size_t>(part.offset) + text.size();
    if (part.comment) {
        out.push_back({static_cast<size_t>(part.offset), end, TOKEN_COMMENT, 0});
        return;
    }
    if (part.part == 0 && part.label.size > 0 && part.label_node >= 0) {
        int modifiers = MOD_DECLARATION;
        const int type = symbol_token(a.symbols[static_cast<size_t>(part.label_node)], &modifiers);
        out.push_back({0, part.label.size, type, modifiers});
    }
    if (part.mnemonic.size > 0 && part.insn_class != CLASS_INVALID) {
        const size_t at = static_cast<size_t>(part.mnemonic_col);
        const int type = part.insn_class == CLASS_DIRECTIVE ? TOKEN_DIRECTIVE : TOKEN_INSTRUCTION;
        out.push_back({at, at + written_mnemonic(a, part).size(), type, 0});
    }
    if (part.insn_class == CLASS_DIRECTIVE && part.opcode == DIR_FCC && part.operand.size > 0) {
        const size_t at = static_cast<size_t>(part.operand_col);
        out.push_back({at, at + part.operand.size, TOKEN_STRING, 0});
    } else {
        for (const TermFact& term : a.terms(part)) {
            const std::string_view written = a.text(term);
            if (written.empty() || term.end <= term.start) continue;
            int modifiers = 0;
            int type = TOKEN_NUMBER;
            if (term.symbol) {
                if (term.node < 0) continue;
                type = symbol_token(a.symbols[static_cast<size_t>(term.node)], &modifiers);
            } else if (written[0] == '\'') {
                type = TOKEN_STRING;
            } else if (written == "*") {
                continue;  // the location counter
            }
            out.push_back({static_cast<size_t>(term.start), static_cast<size_t>(term.end), type, modifiers});
        }
    }
    // The comment field: what follows the fields, its leading blanks left out.
    size_t at = static_cast<size_t>(std::max(part.comment_col, part.offset)) - static_cast<size_t>(part.offset);
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    if (part.mnemonic.size > 0 && at < text.size()) {
        out.push_back({static_cast<size_t>(part.offset) + at, end, TOKEN_COMMENT, 0});
    }
}

}  // namespace

Json semantic_tokens(Server& s, Document& doc) {
    const DocumentText& text = doc.text;
    std::vector<uint32_t> data;
    data.reserve(doc.analysis.lines.size() * 15);
    std::vector<Token> tokens;
    uint32_t previous_line = 0, previous_character = 0;
    for (size_t line = 0; line < doc.parts.size(); ++line) {
        const PartRange range = doc.parts[line];
        if (range.count == 0) continue;
        tokens.clear();
        for (uint32_t i = range.first; i < range.first + range.count; ++i) part_tokens(doc.analysis, doc.analysis.lines[i], tokens);
        std::stable_sort(tokens.begin(), tokens.end(), [](const Token& x, const Token& y) { return x.start < y.start; });
        // Most lines are ASCII without a dropped byte: there the columns are the characters
        // of one client line, found once.
        const std::string_view bytes = text.engine_line(line);
        const bool plain = !text.engine_has_dropped(line) &&
                           std::all_of(bytes.begin(), bytes.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
        const uint32_t plain_line = plain ? position_at(text, text.engine_starts[line], s.encoding).line : 0;
        size_t covered = 0;  // tokens never overlap: a later one inside an earlier one is dropped
        for (const Token& t : tokens) {
            if (t.start < covered || t.end <= t.start) continue;
            covered = t.end;
            TextPosition from, to;
            if (plain) {
                from = {plain_line, static_cast<uint32_t>(std::min(t.start, bytes.size()))};
                to = {plain_line, static_cast<uint32_t>(std::min(t.end, bytes.size()))};
            } else {
                from = position_at(text, engine_offset(text, line, t.start), s.encoding);
                const size_t line_end = text.engine_starts[line] + bytes.size();
                to = position_at(text, std::min(engine_offset(text, line, t.end - 1) + 1, line_end), s.encoding);
            }
            if (to.line != from.line || to.character <= from.character) continue;  // across a lone CR
            data.push_back(from.line - previous_line);
            data.push_back(from.line == previous_line ? from.character - previous_character : from.character);
            data.push_back(to.character - from.character);
            data.push_back(static_cast<uint32_t>(t.type));
            data.push_back(static_cast<uint32_t>(t.modifiers));
            previous_line = from.line;
            previous_character = from.character;
        }
    }
    return Json{{"data", std::move(data)}};
}

Json semantic_tokens_legend() {
    return Json{{"tokenTypes", SEMANTIC_TOKEN_TYPES}, {"tokenModifiers", SEMANTIC_TOKEN_MODIFIERS}};
}

std::vector<int> reference_counts(const Analysis& a) {
    // Counted as the analysis resolved the terms' symbols.
    std::vector<int> counts(a.symbols.size(), 0);
    for (size_t i = 0; i < a.symbols.size(); ++i) counts[i] = static_cast<int>(a.symbols[i].references);
    return counts;
}

Json code_lenses(Server& s, Document& doc) {
    const std::vector<int> counts = reference_counts(doc.analysis);
    Json result = Json::array();
    for (const LineFact& part : doc.analysis.lines) {
        if (part.comment || part.part != 0 || part.label_node < 0 || part.label.size == 0) continue;
        const SymbolFact& sym = doc.analysis.symbols[static_cast<size_t>(part.label_node)];
        if (sym.editor_line != part.editor_line) continue;
        const int n = counts[static_cast<size_t>(part.label_node)];
        const std::string title = n == 0 ? "no references" : n == 1 ? "1 reference" : std::to_string(n) + " references";
        // An empty command: the count is shown, and a click does nothing.
        result.push_back(Json{{"range", range_of(s, doc, part.editor_line - 1, 0, part.label.size)},
                              {"command", {{"title", title}, {"command", ""}}}});
    }
    return result;
}

void add_unused_labels(const Analysis& a, Findings& out) {
    if (a.failed) return;
    // The vectors: the hardware reads them, no operand names them.
    const unsigned vectors = flow_vector_base(*a.cpu);
    std::vector<const LineFact*> unused;  // found first, so that out grows once
    bool section_start = true;  // no line with bytes since the last ORG (or the start)
    for (const LineFact& part : a.lines) {
        if (part.comment) continue;
        if (org_line(part)) {
            section_start = true;
            continue;
        }
        // A label before the first bytes of a section is where a reset or a loader enters.
        const bool entry = section_start;
        if (part.bytes.size > 0 || part.advance > 0) section_start = false;
        if (part.part != 0 || part.label_node < 0 || part.label.size == 0 || entry) continue;
        const SymbolFact& sym = a.symbols[static_cast<size_t>(part.label_node)];
        if ((sym.flags & (SYM_EQUATED | SYM_SET | SYM_ORG)) != 0 || (sym.flags & SYM_DEFINED) == 0) continue;
        if (sym.editor_line != part.editor_line || sym.references != 0) continue;
        if (part.location >= vectors) continue;
        unused.push_back(&part);
    }
    static const char PREFIX[] = "unused label: no operand names ";
    out.reserve(out.size() + unused.size());
    for (const LineFact* part : unused) {
        const std::string& name = a.symbols[static_cast<size_t>(part->label_node)].name;
        out.emplace_back();
        Finding& f = out.back();
        f.line = part->editor_line;
        f.column = 1;
        f.end_column = static_cast<int>(part->label.size) + 1;
        f.severity = Severity::Note;
        f.rule = RULE_UNUSED_LABEL;
        f.text.reserve(sizeof PREFIX - 1 + name.size());
        f.text.append(PREFIX, sizeof PREFIX - 1).append(name);
    }
}

}  // namespace asm68
