// SPDX-License-Identifier: MIT
// The server's life: initialize to exit, the document store, diagnostics after each burst of changes.
#include "lsp/server.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstddef>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "check/beside.h"
#include "core/asm_context.h"
#include "cpu/cpu_profile.h"
#include "lsp/features.h"
#include "lsp/json_text.h"

namespace asm68 {
namespace {

// JSON-RPC and LSP error codes.
constexpr int PARSE_ERROR = -32700;
constexpr int INVALID_REQUEST = -32600;
constexpr int METHOD_NOT_FOUND = -32601;
constexpr int INVALID_PARAMS = -32602;
constexpr int SERVER_NOT_INITIALIZED = -32002;
constexpr int REQUEST_FAILED = -32803;

// Nesting of arrays and objects that a message may have; the protocol's deepest are a few tens.
constexpr int JSON_DEPTH_MAX = 256;

Json position_json(TextPosition p) { return Json{{"line", p.line}, {"character", p.character}}; }

}  // namespace

void send_body(Server& s, const std::string& body) { send_body(s, body, std::string()); }

void send_body(Server& s, const std::string& body, const std::string& more) {
    if (s.out_fd < 0) {
        s.collected += "Content-Length: " + std::to_string(body.size() + more.size()) + "\r\n\r\n" + body + more;
        return;
    }
    write_message(s.out_fd, body, more);
}

namespace {

void send(Server& s, const Json& message) {
    send_body(s, message.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void respond(Server& s, const Json& id, Json result) {
    send(s, Json{{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
}

// Takes id as JSON so that callers can pass nullptr, which is sent as null when no request id
// could be read.
void respond_error(Server& s, const Json& id, int code, const std::string& text) {
    send(s, Json{{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", text}}}});
}

void notify(Server& s, const char* method, Json params) {
    send(s, Json{{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
}

// "6800", "mc6800", "halde" and the like; nullptr for anything else.
const CpuProfile* cpu_named(const Json& value) {
    // handle_response reaches this outside handle_message's try block, so a non-string has to be
    // turned away here instead of letting get throw.
    if (!value.is_string()) return nullptr;
    std::string name = value.get<std::string>();
    // The cast to unsigned char matters: std::tolower is undefined for the negative values a plain
    // char can hold.
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (name == "6800" || name == "mc6800" || name == "halde") return &CPU_MC6800;
    if (name == "6801" || name == "mc6801" || name == "6301" || name == "hd6301" || name == "vorik") {
        return &CPU_MC6801;
    }
    return nullptr;
}

// Only sets the flags; the work is done by the next refresh of each document, from a request or
// from analyse_changed.
void mark_all_dirty(Server& s) {
    for (auto& entry : s.documents) entry.second.dirty = true;
}

// The cpu member of a settings object ({"cpu": "6800"}), when it names a processor.
void take_settings(Server& s, const Json& settings) {
    if (!settings.is_object() || !settings.contains("cpu")) return;
    const CpuProfile* cpu = cpu_named(settings["cpu"]);
    // An unknown name keeps the current processor, and naming the same one again does not cause
    // every open document to be analysed anew.
    if (cpu != nullptr && cpu != s.cpu) {
        s.cpu = cpu;
        mark_all_dirty(s);
    }
}

// Sends a request and returns at once. The client's answer arrives later as an ordinary message
// and ends up in handle_response.
void ask_configuration(Server& s) {
    if (!s.client_configuration) return;
    send(s, Json{{"jsonrpc", "2.0"},
                 {"id", s.next_id++},
                 {"method", "workspace/configuration"},
                 {"params", {{"items", Json::array({Json{{"section", "asm68"}}})}}}});
}

// Appends the diagnostic of f: {"code","message","range","severity","source"[,"tags"]}; source
// is the program's name as JSON text, the same for every diagnostic of a publication.
void diagnostic_text(const Server& s, const Document& doc, const Finding& f, std::string_view source,
                     std::string& out) {
    const size_t line = f.line > 0 ? f.line - 1 : 0;
    const size_t start = f.column > 0 ? static_cast<size_t>(f.column - 1) : 0;
    const size_t end = f.end_column > f.column ? static_cast<size_t>(f.end_column - 1) : start;
    char severity = '1';
    if (f.severity == Severity::Warning) severity = '2';
    if (f.severity == Severity::Note) severity = '4';
    const LspRange range = lsp_range(s, doc, line, start, end);
    const bool unnecessary = std::strcmp(f.rule, RULE_UNUSED_LABEL) == 0;  // tagged Unnecessary (1)
    out += "{\"code\":";
    json_string(out, f.rule);
    out += ",\"message\":";
    json_string(out, f.text);
    out += ",\"range\":";
    json_range(out, range);
    out += ",\"severity\":";
    out += severity;
    out += ",\"source\":";
    out += source;
    if (unnecessary) out += ",\"tags\":[1]";
    out += '}';
}

// An editor shows a few thousand diagnostics at most; a source with more (a binary file, a
// million faulty lines) gets the first ones and a note of how many were left out.
constexpr size_t PUBLISHED_MAX = 5000;

// What a diagnostic takes in a publication, give or take: enough room is kept at once, so the
// megabyte of a large publication is not copied as it grows.
constexpr size_t DIAGNOSTIC_SIZE = 320;

// Findings from which a publication's diagnostics are written in two halves, one beside the
// other on the helper thread.
constexpr size_t PUBLISHED_HALVES = 1000;

// Appends the diagnostics of findings [from, to), each after a comma but the very first.
void diagnostic_texts(const Server& s, const Document& doc, size_t from, size_t to, std::string_view source,
                      std::string& out) {
    for (size_t i = from; i < to; ++i) {
        if (i > 0) out += ',';
        diagnostic_text(s, doc, doc.findings[i], source, out);
    }
}

void publish(Server& s, Document& doc) {
    // The findings are of a text the editor no longer has: none are shown.
    const size_t total = doc.out_of_step ? 0 : doc.findings.size();
    const size_t shown = std::min(total, PUBLISHED_MAX);
    std::string source;
    if (doc.cpu != nullptr) json_string(source, doc.cpu->program);
    std::string body;
    std::string rest;  // the second half, when there are two
    const size_t half = shown >= PUBLISHED_HALVES ? shown / 2 : shown;
    Beside second(half < shown, [&] {
        rest.reserve(64 + DIAGNOSTIC_SIZE * (shown - half + 1));
        diagnostic_texts(s, doc, half, shown, source, rest);
    });
    body.reserve(256 + DIAGNOSTIC_SIZE * (half + 1));
    body += "{\"jsonrpc\":\"2.0\",\"method\":\"textDocument/publishDiagnostics\",\"params\":{\"diagnostics\":[";
    diagnostic_texts(s, doc, 0, half, source, body);
    second.wait();
    std::string& tail = half < shown ? rest : body;
    if (total > shown) {
        Finding more = doc.findings[shown];
        more.severity = Severity::Note;
        more.rule = "more";
        more.text = std::to_string(total - PUBLISHED_MAX) +
                    " further diagnostics and warnings from this line on are not shown";
        tail += ',';
        diagnostic_text(s, doc, more, source, tail);
    }
    tail += "],\"uri\":";
    json_string(tail, doc.uri);
    tail += ",\"version\":";
    json_number(tail, doc.version);
    tail += "}}";
    send_body(s, body, rest);  // rest is empty when one half was written
}

// Returns nullptr for malformed params as well as for a document that is not open. The contains
// checks must come first, because operator[] on a const Json is undefined for a missing key.
Document* find_document(Server& s, const Json& params) {
    if (!params.is_object() || !params.contains("textDocument")) return nullptr;
    const Json& id = params["textDocument"];
    if (!id.is_object() || !id.contains("uri") || !id["uri"].is_string()) return nullptr;
    auto it = s.documents.find(id["uri"].get<std::string>());
    return it == s.documents.end() ? nullptr : &it->second;
}

// The first of the client's position encodings that the server knows; UTF-16 without any.
PositionEncoding negotiate_encoding(const Json& params, const char** name) {
    *name = "utf-16";
    const Json* list = nullptr;
    if (params.contains("capabilities") && params["capabilities"].is_object()) {
        const Json& caps = params["capabilities"];
        if (caps.contains("general") && caps["general"].is_object() &&
            caps["general"].contains("positionEncodings")) {
            list = &caps["general"]["positionEncodings"];
        }
    }
    if (list == nullptr || !list->is_array()) return PositionEncoding::Utf16;
    // The client lists its encodings by preference, so its order decides: utf-8 before utf-16
    // selects utf-8. Unknown names and non-strings are passed over. The name and the returned
    // value have to agree, since one is announced to the client and the other is used for every
    // conversion.
    for (const Json& item : *list) {
        if (!item.is_string()) continue;
        const std::string e = item.get<std::string>();
        if (e == "utf-16") return PositionEncoding::Utf16;
        if (e == "utf-8") {
            *name = "utf-8";
            return PositionEncoding::Utf8;
        }
        if (e == "utf-32") {
            *name = "utf-32";
            return PositionEncoding::Utf32;
        }
    }
    return PositionEncoding::Utf16;
}

Json initialize(Server& s, const Json& params) {
    const char* encoding_name = "utf-16";
    s.encoding = negotiate_encoding(params, &encoding_name);
    if (params.contains("initializationOptions")) take_settings(s, params["initializationOptions"]);
    const Json caps = params.value("capabilities", Json::object());
    if (caps.is_object() && caps.contains("workspace") && caps["workspace"].is_object()) {
        s.client_configuration = caps["workspace"].value("configuration", false) == true;
    }
    s.initialized = true;
    Json capabilities = {
        {"positionEncoding", encoding_name},
        {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
        {"hoverProvider", true},
        {"definitionProvider", true},
        {"referencesProvider", true},
        {"renameProvider", {{"prepareProvider", true}}},
        {"documentSymbolProvider", true},
        {"completionProvider", {{"triggerCharacters", Json::array()}}},
        {"documentFormattingProvider", true},
        {"codeActionProvider", {{"codeActionKinds", Json::array({"quickfix"})}}},
        {"inlayHintProvider", true},
        {"documentRangeFormattingProvider", true},
        {"foldingRangeProvider", true},
        {"workspaceSymbolProvider", true},
        {"semanticTokensProvider", {{"legend", semantic_tokens_legend()}, {"full", true}}},
        {"codeLensProvider", {{"resolveProvider", false}}},
    };
    return Json{{"capabilities", capabilities},
                {"serverInfo", {{"name", "asm68-lsp"}, {"version", "1.03"}}}};
}

void open_document(Server& s, const Json& params) {
    const Json& item = params.at("textDocument");
    Document doc;
    doc.uri = item.at("uri").get<std::string>();
    if (item.contains("version") && item["version"].is_number_integer()) doc.version = item["version"].get<long long>();
    doc.text.set(item.at("text").get<std::string>());
    doc.dirty = true;
    s.documents[doc.uri] = std::move(doc);
}

// One entry of didChange, checked before any entry is applied.
struct TextChange {
    bool        whole = true;  // no range: the document's new text
    uint32_t    start_line = 0, start_character = 0, end_line = 0, end_character = 0;
    std::string text;
};

// The entries of a didChange; false when any of them is not one (nothing is applied then).
bool read_changes(const Json& params, std::vector<TextChange>* out) {
    if (!params.contains("contentChanges") || !params["contentChanges"].is_array()) return false;
    for (const Json& entry : params["contentChanges"]) {
        if (!entry.is_object() || !entry.contains("text") || !entry["text"].is_string()) return false;
        TextChange change;
        change.text = entry["text"].get<std::string>();
        if (entry.contains("range")) {
            const Json& r = entry["range"];
            const Json* start = r.is_object() && r.contains("start") ? &r["start"] : nullptr;
            const Json* end = r.is_object() && r.contains("end") ? &r["end"] : nullptr;
            if (start == nullptr || end == nullptr || !read_position(*start, &change.start_line, &change.start_character) ||
                !read_position(*end, &change.end_line, &change.end_character)) {
                return false;
            }
            change.whole = false;
        }
        out->push_back(std::move(change));
    }
    return true;
}

// A change the server cannot read leaves it without the editor's text: the document is out
// of step (no answers, no diagnostics) until a change brings the whole text again.
void change_document(Server& s, Document& doc, const Json& params) {
    std::vector<TextChange> changes;
    doc.dirty = true;
    if (!read_changes(params, &changes)) {
        doc.out_of_step = true;
        doc.published = false;  // its diagnostics are taken back
        notify(s, "window/logMessage",
               {{"type", 1},
                {"message", "asm68-lsp: a change to " + doc.uri.substr(0, 200) +
                                " could not be read; the document waits for its whole text (reopen it)"}});
        return;
    }
    size_t first = 0;
    if (doc.out_of_step) {
        // Only a whole text can bring the document back; the edits before it have no base.
        first = changes.size();
        for (size_t i = changes.size(); i-- > 0;) {
            if (changes[i].whole) {
                first = i;
                break;
            }
        }
        if (first == changes.size()) return;
        doc.out_of_step = false;
    }
    for (size_t i = first; i < changes.size(); ++i) {
        TextChange& change = changes[i];
        if (change.whole) {
            doc.text.set(std::move(change.text));
        } else {
            apply_edit(doc.text, change.start_line, change.start_character, change.end_line, change.end_character,
                       change.text, s.encoding);
        }
    }
    const Json& id = params.at("textDocument");
    if (id.contains("version") && id["version"].is_number_integer()) doc.version = id["version"].get<long long>();
}

void handle_notification(Server& s, const std::string& method, const Json& params) {
    // Comes before the state check below, because exit has to work before initialize and after
    // shutdown too.
    if (method == "exit") {
        s.exit_received = true;
        return;
    }
    if (!s.initialized || s.shut_down) return;
    if (method == "initialized") {
        // The first moment for a request of the server's own: the client has by now received the
        // answer to initialize.
        ask_configuration(s);
    } else if (method == "textDocument/didOpen") {
        open_document(s, params);
    } else if (method == "textDocument/didChange") {
        if (Document* doc = find_document(s, params)) change_document(s, *doc, params);
    } else if (method == "textDocument/didClose") {
        if (Document* doc = find_document(s, params)) {
            // Publishing an empty list takes the document's diagnostics off the client's screen.
            // It must happen before the erase, which destroys doc.
            doc->findings.clear();
            publish(s, *doc);
            s.documents.erase(doc->uri);
        }
    } else if (method == "workspace/didChangeConfiguration") {
        const Json settings = params.value("settings", Json());
        // Some clients push the settings in the notification, others only say that something
        // changed. Without an asm68 section the settings are asked for instead.
        if (settings.is_object() && settings.contains("asm68")) {
            take_settings(s, settings["asm68"]);
        } else {
            ask_configuration(s);
        }
    }
    // Everything else ($/cancelRequest, $/setTrace, unknown methods) needs nothing.
}

void handle_request(Server& s, const Json& id, const std::string& method, const Json& params) {
    if (method == "initialize") {
        if (s.initialized) {
            respond_error(s, id, INVALID_REQUEST, "initialize was already called");
        } else {
            respond(s, id, initialize(s, params));
        }
        return;
    }
    if (!s.initialized) {
        respond_error(s, id, SERVER_NOT_INITIALIZED, "the server is not initialized yet");
        return;
    }
    if (s.shut_down) {
        respond_error(s, id, INVALID_REQUEST, "the server has shut down");
        return;
    }
    if (method == "workspace/symbol") {
        respond(s, id, workspace_symbols(s, params));
        return;
    }
    if (method == "shutdown") {
        analyse_changed(s);  // the diagnostics of the last changes come before the answer
        s.shut_down = true;
        respond(s, id, nullptr);
        return;
    }
    static const char* const DOCUMENT_METHODS[] = {
        "textDocument/hover",        "textDocument/definition",     "textDocument/references",
        "textDocument/prepareRename", "textDocument/rename",        "textDocument/documentSymbol",
        "textDocument/completion",   "textDocument/inlayHint",      "textDocument/formatting",
        "textDocument/codeAction",   "textDocument/rangeFormatting", "textDocument/foldingRange",
        "textDocument/semanticTokens/full", "textDocument/codeLens",
    };
    bool known = false;
    for (const char* m : DOCUMENT_METHODS) known = known || method == m;
    if (!known) {
        respond_error(s, id, METHOD_NOT_FOUND, "unknown method " + method.substr(0, 80));
        return;
    }
    Document* doc = find_document(s, params);
    if (doc == nullptr) {
        respond_error(s, id, INVALID_PARAMS, "the document is not open");
        return;
    }
    if (doc->out_of_step) {
        respond_error(s, id, REQUEST_FAILED, "a change to the document could not be read: it waits for its whole text");
        return;
    }
    refresh(s, *doc);
    Json result;
    if (method == "textDocument/hover") result = hover(s, *doc, params);
    else if (method == "textDocument/definition") result = definition(s, *doc, params);
    else if (method == "textDocument/references") result = references(s, *doc, params);
    else if (method == "textDocument/prepareRename") result = prepare_rename(s, *doc, params);
    else if (method == "textDocument/rename") {
        std::string refusal;
        result = rename(s, *doc, params, &refusal);
        if (!refusal.empty()) {
            respond_error(s, id, REQUEST_FAILED, refusal);
            return;
        }
    }
    else if (method == "textDocument/documentSymbol") return respond_text(s, id, document_symbols(s, *doc));
    else if (method == "textDocument/completion") result = completion(s, *doc, params);
    else if (method == "textDocument/inlayHint") result = inlay_hints(s, *doc, params);
    else if (method == "textDocument/formatting") return respond_text(s, id, formatting(s, *doc));
    else if (method == "textDocument/rangeFormatting") return respond_text(s, id, range_formatting(s, *doc, params));
    else if (method == "textDocument/foldingRange") result = folding_ranges(s, *doc);
    else if (method == "textDocument/semanticTokens/full") result = semantic_tokens(s, *doc);
    else if (method == "textDocument/codeLens") result = code_lenses(s, *doc);
    else result = code_actions(s, *doc, params);
    respond(s, id, std::move(result));
}

// The answer to a request of ours: only workspace/configuration asks anything.
void handle_response(Server& s, const Json& message) {
    if (!message.contains("result") || !message["result"].is_array()) return;
    const Json& result = message["result"];
    // ask_configuration requests a single item, so the first element is the asm68 section. A
    // client without such settings may answer null, which take_settings ignores.
    if (!result.empty()) take_settings(s, result[0]);
}

// Null and fractional numbers are refused.
bool is_valid_id(const Json& id) { return id.is_number_integer() || id.is_string(); }

}  // namespace


namespace {

// Bytes whose change the engine may see wherever they stand: a line end, the bytes it drops
// and its end-of-file mark.
bool reader_byte(char ch) { return ch == '\n' || ch == '\r' || ch == '\0' || ch == '\x1A'; }

// Compared a block at a time, which memcmp does many bytes at once, then byte by byte.
constexpr size_t COMPARED_BLOCK = 256;

// How many bytes a and b have in common from their start, n at most.
size_t common_start(const char* a, const char* b, size_t n) {
    size_t at = 0;
    while (n - at >= COMPARED_BLOCK && memcmp(a + at, b + at, COMPARED_BLOCK) == 0) at += COMPARED_BLOCK;
    while (at < n && a[at] == b[at]) ++at;
    return at;
}

// How many bytes the texts that end at a_end and b_end have in common at their end, n at most.
size_t common_end(const char* a_end, const char* b_end, size_t n) {
    size_t at = 0;
    while (n - at >= COMPARED_BLOCK &&
           memcmp(a_end - at - COMPARED_BLOCK, b_end - at - COMPARED_BLOCK, COMPARED_BLOCK) == 0) {
        at += COMPARED_BLOCK;
    }
    while (at < n && a_end[-1 - static_cast<ptrdiff_t>(at)] == b_end[-1 - static_cast<ptrdiff_t>(at)]) ++at;
    return at;
}

// A change that stays inside the comment of one line assembles exactly as before: the fields,
// sizes, values and diagnostics of every line are the old ones, and only that line's text is
// new. When the text differs from the analysed one in that way alone, the analysis is patched
// instead of run again; true then. Anything less certain (a line end, a CR, a line near the
// length where the engine cuts it, the first line, which may name the processor) takes the
// full run.
bool patch_comment_change(Document& doc, const CpuProfile* cpu) {
    const std::string& before = doc.analysed_text;
    const std::string& after = doc.text.text;
    if (doc.analysis.failed || cpu != doc.cpu || doc.analysis.lines.empty()) return false;
    const size_t shorter = std::min(before.size(), after.size());
    const size_t from = common_start(before.data(), after.data(), shorter);  // first byte that differs
    // Bytes equal at the end, not reaching back before from.
    const size_t tail = common_end(before.data() + before.size(), after.data() + after.size(), shorter - from);
    if (from == before.size() && from == after.size()) return true;  // the same text
    for (size_t i = from; i < before.size() - tail; ++i) {
        if (reader_byte(before[i])) return false;
    }
    for (size_t i = from; i < after.size() - tail; ++i) {
        if (reader_byte(after[i])) return false;
    }
    // No line end changed: the line numbers are the old ones.
    const DocumentText& text = doc.text;
    const auto next = std::upper_bound(text.engine_starts.begin(), text.engine_starts.end(), from);
    const size_t line = static_cast<size_t>(next - text.engine_starts.begin()) - 1;
    if (line == 0 || line >= doc.parts.size() || doc.parts[line].count != 1 || text.engine_has_dropped(line)) return false;
    const std::string_view now = text.engine_line(line);
    const size_t old_width = now.size() + (before.size() - after.size());  // as unsigned arithmetic wraps back
    constexpr size_t WIDTH_MAX = SOURCE_LINE_MAX - 8;  // well inside the engine's 127
    if (now.size() > WIDTH_MAX || old_width > WIDTH_MAX) return false;
    LineFact& part = doc.analysis.lines[doc.parts[line].first];
    if (part.cut || part.part != 0 || part.offset != 0) return false;
    const size_t column = from - text.engine_starts[line];
    if (part.comment) {
        if (column < 1) return false;  // the '*' itself
    } else {
        // After the comment's first character: the operand ended before the blanks in front of it.
        const size_t comment_col = static_cast<size_t>(part.comment_col);
        if (comment_col >= old_width || column <= comment_col) return false;
    }
    analysis_replace_text(doc.analysis, part, now);
    return true;
}

}  // namespace

void refresh(Server& s, Document& doc) {
    if (!doc.dirty) return;
    const CpuProfile* cpu = first_line_cpu(doc.text.engine_line(0), s.cpu);
    if (patch_comment_change(doc, cpu)) {
        doc.analysed_text = doc.text.text;
        doc.retired_findings = std::move(doc.findings);
        doc.findings = check_analysis(doc.analysis);
        add_unused_labels(doc.analysis, doc.findings);
        doc.dirty = false;
        doc.published = false;
        return;
    }
    doc.cpu = cpu;
    // The old analysis and findings are freed after the new diagnostics are out: freeing is slow.
    doc.retired = std::move(doc.analysis);
    doc.analysis = analyze_source(doc.text.text, *doc.cpu);
    doc.analysed_text = doc.text.text;
    doc.retired_findings = std::move(doc.findings);
    doc.findings = check_analysis(doc.analysis);
    add_unused_labels(doc.analysis, doc.findings);
    if (doc.analysis.failed) {
        Finding f;
        f.line = doc.analysis.failure_line > 0 ? doc.analysis.failure_line : 1;
        f.severity = Severity::Error;
        f.rule = "assembler";
        f.text = "the analysis stopped here: " + doc.analysis.failure;
        doc.findings.push_back(f);
    }
    doc.parts.assign(doc.text.engine_line_count(), PartRange());
    for (size_t i = 0; i < doc.analysis.lines.size(); ++i) {
        const uint32_t line = doc.analysis.lines[i].editor_line;
        if (line < 1 || line > doc.parts.size()) continue;
        PartRange& range = doc.parts[line - 1];
        if (range.count == 0) range.first = static_cast<uint32_t>(i);
        ++range.count;
    }
    doc.dirty = false;
    doc.published = false;
}

void analyse_changed(Server& s) {
    for (auto& entry : s.documents) {
        Document& doc = entry.second;
        if (doc.published && (!doc.dirty || doc.out_of_step)) continue;
        if (!doc.out_of_step) refresh(s, doc);  // its text is not the editor's: nothing to assemble
        publish(s, doc);
        doc.published = true;
        doc.retired = Analysis();
        doc.retired_findings = Findings();
    }
}

LspRange lsp_range(const Server& s, const Document& doc, size_t line, size_t start, size_t end) {
    const DocumentText& text = doc.text;
    size_t from = engine_offset(text, line, start);
    size_t to = from;
    if (end > start && line < text.engine_line_count()) {
        // The end is just after the last column inside: a dropped byte after it stays outside.
        const size_t line_end = text.engine_starts[line] + text.engine_line(line).size();
        to = std::max(from, std::min(engine_offset(text, line, end - 1) + 1, line_end));
    }
    if (line < text.engine_line_count() && text.line_starts.size() == text.engine_starts.size()) {
        // Without a lone CR the client's lines are the assembler's: no search for the line.
        const size_t start_of_line = text.engine_starts[line];
        return LspRange{TextPosition{static_cast<uint32_t>(line), character_at(text, line, from - start_of_line, s.encoding)},
                        TextPosition{static_cast<uint32_t>(line), character_at(text, line, to - start_of_line, s.encoding)}};
    }
    return LspRange{position_at(text, from, s.encoding), position_at(text, to, s.encoding)};
}

Json range_of(const Server& s, const Document& doc, size_t line, size_t start, size_t end) {
    const LspRange r = lsp_range(s, doc, line, start, end);
    return Json{{"start", position_json(r.start)}, {"end", position_json(r.end)}};
}

void respond_text(Server& s, const Json& id, const std::string& result) {
    // The members in the order the library prints an object's: id, jsonrpc, result.
    std::string body = "{\"id\":";
    body += id.dump(-1, ' ', false, Json::error_handler_t::replace);
    body.reserve(body.size() + result.size() + 32);
    body += ",\"jsonrpc\":\"2.0\",\"result\":";
    body += result;
    body += '}';
    send_body(s, body);
}

void handle_message(Server& s, const std::string& body) {
    // Arrays and objects deeper than this are dropped while parsing, so a hostile message
    // costs neither stack nor memory; the message is then refused.
    bool too_deep = false;
    const Json::parser_callback_t limit = [&too_deep](int depth, Json::parse_event_t event, Json&) {
        if (depth >= JSON_DEPTH_MAX &&
            (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start)) {
            too_deep = true;
            return false;
        }
        return true;
    };
    const Json message = Json::parse(body, limit, false);
    if (message.is_discarded()) {
        respond_error(s, nullptr, PARSE_ERROR, "the message is not JSON");
        return;
    }
    if (!message.is_object()) {
        respond_error(s, nullptr, INVALID_REQUEST, "the message is not a JSON-RPC object");
        return;
    }
    const bool has_id = message.contains("id");
    const bool has_method = message.contains("method") && message["method"].is_string();
    if (!has_method) {
        if (has_id && (message.contains("result") || message.contains("error"))) {
            handle_response(s, message);
        } else {
            respond_error(s, has_id && is_valid_id(message["id"]) ? message["id"] : Json(), INVALID_REQUEST,
                          "the message has no method");
        }
        return;
    }
    if (has_id && !is_valid_id(message["id"])) {
        respond_error(s, nullptr, INVALID_REQUEST, "the id is neither a number nor a string");
        return;
    }
    if (too_deep) {
        if (has_id) {
            respond_error(s, message["id"], INVALID_PARAMS,
                          "the params nest deeper than " + std::to_string(JSON_DEPTH_MAX) + " levels");
        }
        return;
    }
    const std::string method = message["method"].get<std::string>();
    static const Json NO_PARAMS = Json::object();
    const Json& params = message.contains("params") ? message["params"] : NO_PARAMS;
    try {
        if (has_id) {
            handle_request(s, message["id"], method, params);
        } else {
            handle_notification(s, method, params);
        }
    } catch (const std::bad_alloc&) {
        if (has_id) respond_error(s, message["id"], REQUEST_FAILED, "out of memory");
    } catch (const std::exception& e) {
        if (has_id) {
            respond_error(s, message["id"], INVALID_PARAMS, std::string("invalid params: ") + e.what());
        } else {
            notify(s, "window/logMessage",
                   {{"type", 1}, {"message", "asm68-lsp: " + method.substr(0, 80) + " ignored: " + e.what()}});
        }
    }
}

int serve(Server& s) {
    std::string body;
    while (!s.exit_received) {
        // A burst of changes is taken whole before anything is analysed: only the latest
        // text of a document is assembled and published.
        if (!input_waiting(s.reader)) analyse_changed(s);
        const ReadResult r = read_message(s.reader, body);
        if (r == ReadResult::End) break;
        if (r == ReadResult::TooLarge) {
            respond_error(s, nullptr, INVALID_REQUEST, "the message is larger than 32 MiB: skipped");
        } else if (r == ReadResult::BadHeader) {
            respond_error(s, nullptr, PARSE_ERROR, "a message without a usable Content-Length: skipped");
        } else {
            handle_message(s, body);
        }
    }
    if (!s.exit_received && !s.shut_down) analyse_changed(s);
    return s.exit_received && s.shut_down ? 0 : 1;
}

int run_language_server(int in_fd, int out_fd) {
    std::signal(SIGPIPE, SIG_IGN);  // a client gone away ends the loop at the next read
    Server s;
    s.reader.fd = in_fd;
    s.out_fd = out_fd;
    s.cpu = &CPU_MC6801;
    widen_pipe(out_fd);
#if defined(__GLIBC__)
    // Each change frees an analysis of megabytes and makes the next one: kept in the heap
    // instead of handed back to the system, its pages are not faulted in again every time.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
    return serve(s);
}

std::string serve_text(const std::vector<std::string>& chunks, int* status) {
    // One Server lives through all chunks, so documents opened in one are still open in the next.
    Server s;
    s.reader.fd = -1;
    s.out_fd = -1;
    s.cpu = &CPU_MC6801;
    // Stays 1 when there are no chunks; otherwise the last call of serve decides.
    int result = 1;
    for (const std::string& chunk : chunks) {
        if (s.exit_received) break;
        s.reader.buffer.append(chunk);
        // The previous serve ran until its input ended. Clearing the mark lets the reader take up
        // the bytes just appended.
        s.reader.ended = false;
        result = serve(s);
    }
    if (status != nullptr) *status = result;
    return s.collected;
}

}  // namespace asm68
