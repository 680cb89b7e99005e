// SPDX-License-Identifier: MIT
// asm68-lsp as a language server: JSON-RPC over a pair of descriptors, one document store.
#pragma once

#include <map>
#include <vector>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analysis/analysis.h"
#include "check/checker.h"
#include "lsp/text.h"
#include "lsp/transport.h"

struct CpuProfile;

namespace asm68 {

using Json = nlohmann::json;

// Which of the analysis' lines an editor line became: a line of 127 characters or more is
// read as several parts, which follow each other.
struct PartRange {
    uint32_t first = 0;  // index into Analysis::lines
    uint32_t count = 0;  // 0 for a line the engine never read
};

// One open document and what the last analysis of it found.
struct Document {
    std::string  uri;
    DocumentText text;
    long long    version = 0;
    bool         dirty = true;       // changed since the last analysis
    bool         published = false;  // the diagnostics of the last analysis were sent
    bool         out_of_step = false; // a change could not be read: the text is not the editor's
    const CpuProfile* cpu = nullptr; // processor of the last analysis
    Analysis     analysis;
    Findings     findings;           // the engine's diagnostics and the checker's findings
    std::vector<PartRange> parts;    // per line of the assembler's (LF-ended), from 0
    Analysis     retired;            // the analysis before the last one, freed once published
    Findings     retired_findings;   // and its findings
    std::string  analysed_text;      // the text the analysis is of (a change inside a comment
                                     // only patches the analysis; see refresh)
};

struct Server {
    MessageReader reader;             // the client's messages
    int           out_fd = 1;         // where answers go; -1 collects them in collected
    std::string   collected;          // out_fd -1: every message written, framed
    PositionEncoding encoding = PositionEncoding::Utf16;
    bool          initialized = false;   // initialize answered
    bool          shut_down = false;     // shutdown answered: only exit is left
    bool          exit_received = false;
    const CpuProfile* cpu = nullptr;     // the processor chosen by the settings (vorik's by default)
    bool          client_configuration = false;  // the client answers workspace/configuration
    long long     next_id = 1;           // id of the next request the server sends
    std::map<std::string, Document> documents;
};

// Handles one message body (a request, a notification or the answer to one of ours).
void handle_message(Server& server, const std::string& body);

// Re-analyses every changed document and publishes its diagnostics.
void analyse_changed(Server& server);

// Writes one message body to the client (or to collected).
void send_body(Server& server, const std::string& body);
// The same for a body in two parts, written one after the other.
void send_body(Server& server, const std::string& body, const std::string& more);
// Answers request id with result, a JSON text.
void respond_text(Server& server, const Json& id, const std::string& result);

// Serves until exit or the end of the input; returns the exit status (0 after shutdown).
int serve(Server& server);
int run_language_server(int in_fd, int out_fd);

// Serves the messages of chunks (framed as a client sends them) and returns everything the
// server wrote; status takes the exit status. Between two chunks the client is quiet, so
// changed documents are analysed and published there. For the tests and the fuzz target.
std::string serve_text(const std::vector<std::string>& chunks, int* status);


// Brings the analysis of document up to date with its text (nothing when it is not dirty).
void refresh(Server& server, Document& document);

// Requests answered from the analysis (features.cpp). Each returns the result member.
Json hover(Server& server, Document& doc, const Json& params);
Json definition(Server& server, Document& doc, const Json& params);
Json references(Server& server, Document& doc, const Json& params);
Json prepare_rename(Server& server, Document& doc, const Json& params);
Json rename(Server& server, Document& doc, const Json& params, std::string* refusal);
// The whole-document answers are JSON text (json_text.h): a tree of their values costs more
// than the rest of the answer.
std::string document_symbols(Server& server, Document& doc);
Json completion(Server& server, Document& doc, const Json& params);
Json inlay_hints(Server& server, Document& doc, const Json& params);
std::string formatting(Server& server, Document& doc);
Json code_actions(Server& server, Document& doc, const Json& params);
// The formatting of the lines a range touches (a range that ends at the start of a line
// leaves that line out); none unless the whole source assembles as before.
std::string range_formatting(Server& server, Document& doc, const Json& params);
// outline.cpp: views of the whole document.
// Runs of two or more '*' lines (kind comment) and ORG sections (kind region), in client lines.
Json folding_ranges(Server& server, Document& doc);
// The names defined in every open document that hold the query (case ignored), at most 1000.
Json workspace_symbols(Server& server, const Json& params);
// Every token of the document, in the order of the legend of semantic_tokens_legend().
Json semantic_tokens(Server& server, Document& doc);
Json semantic_tokens_legend();
// On each name's first defining line: how many operands name it.
Json code_lenses(Server& server, Document& doc);

// The rule name of the unused-label hint; its diagnostics are tagged as unnecessary code.
inline constexpr char RULE_UNUSED_LABEL[] = "unused-label";

// Appends a hint for each label of code or data that no operand names, leaving out the labels
// at the vectors and those before the first bytes of a section (entry points).
void add_unused_labels(const Analysis& analysis, Findings& out);

// How many operands name each symbol (by index into the analysis' symbols).
std::vector<int> reference_counts(const Analysis& analysis);

// Positions: an LSP range over the assembler's line line (from 0) between its columns.
struct LspRange;
LspRange lsp_range(const Server& server, const Document& doc, size_t line, size_t start, size_t end);
Json range_of(const Server& server, const Document& doc, size_t line, size_t start, size_t end);

}  // namespace asm68
