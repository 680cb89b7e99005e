// SPDX-License-Identifier: MIT
// A document edited at random in one server answers as a fresh server given the same text.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cpu/cpu_profile.h"
#include "lsp/server.h"
#include "lsp/transport.h"

using asm68::Json;

namespace {

const std::string URI = "file:///edited.asm";

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Everything the server wrote since the last call, as messages.
std::vector<Json> take_messages(asm68::Server& s) {
    std::vector<Json> out;
    MessageReader reader;
    reader.fd = -1;
    reader.buffer = std::move(s.collected);
    s.collected.clear();
    std::string body;
    while (read_message(reader, body) == ReadResult::Message) out.push_back(Json::parse(body));
    return out;
}

void send(asm68::Server& s, const Json& message) { asm68::handle_message(s, message.dump()); }

// A server that counts positions in bytes (UTF-8), so that the test's own copy of the text
// can place an edit without a second reading of UTF-16.
void start(asm68::Server& s) {
    s.reader.fd = -1;
    s.out_fd = -1;
    s.cpu = &CPU_MC6801;
    send(s, {{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"},
             {"params", {{"capabilities", {{"general", {{"positionEncodings", {"utf-8"}}}}}}}}});
    send(s, {{"jsonrpc", "2.0"}, {"method", "initialized"}, {"params", Json::object()}});
}

// The byte offsets where the client's lines start: after each LF, CRLF or lone CR.
std::vector<size_t> client_line_starts(const std::string& text) {
    std::vector<size_t> starts{0};
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            starts.push_back(i + 1);
        }
    }
    return starts;
}

Json position_of(const std::vector<size_t>& starts, size_t offset) {
    size_t line = 0;
    while (line + 1 < starts.size() && starts[line + 1] <= offset) ++line;
    return Json{{"line", line}, {"character", offset - starts[line]}};
}

// The diagnostics of the last publication, the hover at each position and the outline.
struct Answers {
    Json diagnostics;
    std::vector<Json> hovers;
    Json symbols;
};

Answers ask(asm68::Server& s, const std::vector<Json>& positions) {
    asm68::analyse_changed(s);
    Answers a;
    for (const Json& m : take_messages(s)) {
        if (m.value("method", "") == "textDocument/publishDiagnostics") a.diagnostics = m["params"];
    }
    int id = 100;
    for (const Json& p : positions) {
        send(s, {{"jsonrpc", "2.0"}, {"id", id++}, {"method", "textDocument/hover"},
                 {"params", {{"textDocument", {{"uri", URI}}}, {"position", p}}}});
        const std::vector<Json> answer = take_messages(s);
        a.hovers.push_back(answer.empty() ? Json() : answer.back());
    }
    send(s, {{"jsonrpc", "2.0"}, {"id", id}, {"method", "textDocument/documentSymbol"},
             {"params", {{"textDocument", {{"uri", URI}}}}}});
    const std::vector<Json> answer = take_messages(s);
    a.symbols = answer.empty() ? Json() : answer.back();
    return a;
}

void open_text(asm68::Server& s, const std::string& text, int version) {
    send(s, {{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"},
             {"params", {{"textDocument", {{"uri", URI}, {"languageId", "asm68"}, {"version", version}, {"text", text}}}}}});
}

}  // namespace

// Single edits next to a comment that look harmless and are not: each must give what a
// fresh server gives for the result.
TEST(LspRandomEdits, EditsBesideACommentAnswerAsAFreshServer) {
    const std::string text = "* vorik\n\tORG\t$100\nA\tNOP\t\tsays A\nB\tLDAA\t#1\tsays B\n"
                             "* a comment line\n\tFCC\t/x y/\tnote\n\tJMP\tB\n";
    struct Case {
        const char* name;
        std::string find;   // the text edited starts here
        size_t      skip;   // bytes of find before the edit
        size_t      cut;    // bytes replaced
        std::string piece;  // their replacement
    };
    const Case cases[] = {
        {"the end mark in a comment", "says A", 2, 0, "\x1A"},
        {"a line feed in a comment", "says A", 2, 0, "\n\tNOP"},
        {"a CR in a comment line", "a comment", 2, 0, "\rX\tNOP"},
        {"the blank before a comment", "\tsays B", 0, 1, ""},
        {"the comment's first character", "says B", 0, 1, "+"},
        {"the '*' of a comment line", "* a comment", 0, 1, " "},
        {"the first line names the processor", "vorik", 0, 5, "halde"},
        {"a comment after an FCC string", "note", 1, 0, "/"},
        {"a line grown past 127 characters", "says B", 4, 0, std::string(120, 'z') + "\tRTS"},
        {"a real comment change", "says B", 4, 0, " and more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t from = text.find(c.find) + c.skip;
        ASSERT_NE(text.find(c.find), std::string::npos);
        std::string after = text;
        after.replace(from, c.cut, c.piece);
        const std::vector<size_t> starts = client_line_starts(text);
        const std::vector<size_t> later = client_line_starts(after);
        const std::vector<Json> positions = {position_of(later, after.find("JMP") + 5),
                                             position_of(later, after.find("B\tLDAA"))};
        asm68::Server edited;
        start(edited);
        open_text(edited, text, 1);
        ask(edited, positions);
        send(edited, {{"jsonrpc", "2.0"}, {"method", "textDocument/didChange"},
                      {"params", {{"textDocument", {{"uri", URI}, {"version", 2}}},
                                  {"contentChanges", {{{"range", {{"start", position_of(starts, from)},
                                                                  {"end", position_of(starts, from + c.cut)}}},
                                                       {"text", c.piece}}}}}}});
        const Answers got = ask(edited, positions);
        asm68::Server fresh;
        start(fresh);
        open_text(fresh, after, 2);
        const Answers want = ask(fresh, positions);
        EXPECT_EQ(edited.documents.at(URI).text.text, after);
        EXPECT_EQ(got.diagnostics, want.diagnostics);
        EXPECT_EQ(got.hovers, want.hovers);
        EXPECT_EQ(got.symbols, want.symbols);
    }
}

// Edits of every kind (a key, a word, a line, a cut across lines, a CR, a change of the
// first line that names the processor) land anywhere in a program with labels, equates,
// sections and diagnostics; after each one the edited server's diagnostics (the engine's and
// the checker's), its hovers and its outline must be those of a server that only ever saw
// the result.
TEST(LspRandomEdits, EditedServerAnswersAsAFreshOne) {
    std::string text = read_file(std::string(ASM_SOURCE_DIR) + "/examples/checksum.asm") +
                       read_file(std::string(ASM_SOURCE_DIR) + "/examples/acia_hexdump.asm") +
                       "\tLDAA\tUNDEF\nDUP\tNOP\nDUP\tNOP\n\tFCC\t\"text\"\tcomment\n";
    ASSERT_GT(text.size(), 1000u);
    const char* const pieces[] = {
        "*", " ", "\t", "A", "0", "$", "#", ",", "\"", "\n", "\r\n", "\r", "\tNOP\n", "LOOP",
        "\tBNE\tLOOP\n", "X\tEQU\t$10\n", "\tORG\t$2000\n", "\tFCB\t1,2\n", "\tFCC\t\"ab\"\n",
        "; note", "\xC3\xA9", "* halde\n", "LDAB", "+1", "\tRMB\t3\n", "\tEND\n",
    };
    std::mt19937 random(20270101);
    asm68::Server edited;
    start(edited);
    send(edited, {{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"},
                  {"params", {{"textDocument", {{"uri", URI}, {"languageId", "asm68"}, {"version", 1}, {"text", text}}}}}});
    for (int step = 0; step < 1000; ++step) {
        const std::vector<size_t> starts = client_line_starts(text);
        // An edit over a few bytes (often none: an insertion) at a random place; a range that
        // would split a CRLF or a UTF-8 sequence is widened so both copies agree on its bytes.
        // Every other edit stays on one line, away from its first column: most of them land in
        // comments, where the server may patch its analysis instead of running it again.
        size_t from = random() % (text.size() + 1);
        size_t to = std::min(text.size(), from + (random() % 3 == 0 ? random() % 40 : 0));
        if (step % 2 == 0 && starts.size() > 2) {
            const size_t line = 1 + random() % (starts.size() - 2);
            const size_t width = starts[line + 1] - 1 - starts[line];
            from = starts[line] + (width > 1 ? 1 + random() % width : 0);
            to = std::min(starts[line + 1] - 1, from + random() % 3);
        }
        auto widen = [&](size_t& at, bool back) {
            while (at > 0 && at < text.size() &&
                   ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80 || (text[at] == '\n' && text[at - 1] == '\r'))) {
                at += back ? -1 : 1;
            }
        };
        widen(from, true);
        widen(to, false);
        std::string piece = random() % 4 == 0 ? "" : pieces[random() % (sizeof pieces / sizeof *pieces)];
        if (step % 2 == 0 && random() % 2 == 0) piece = std::string(1, "abcXYZ09 \t;*'\"/"[random() % 16]);
        const Json range{{"start", position_of(starts, from)}, {"end", position_of(starts, to)}};
        text.replace(from, to - from, piece);
        send(edited, {{"jsonrpc", "2.0"}, {"method", "textDocument/didChange"},
                      {"params", {{"textDocument", {{"uri", URI}, {"version", step + 2}}},
                                  {"contentChanges", {{{"range", range}, {"text", piece}}}}}}});
        // Hovers at a few places, the same in both servers: near the edit and anywhere.
        const std::vector<size_t> after = client_line_starts(text);
        std::vector<Json> positions;
        for (int i = 0; i < 4; ++i) {
            const size_t at = i < 2 ? std::min(text.size(), from + random() % 12) : random() % (text.size() + 1);
            positions.push_back(position_of(after, at));
        }
        const Answers got = ask(edited, positions);
        asm68::Server fresh;
        start(fresh);
        send(fresh, {{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"},
                     {"params", {{"textDocument", {{"uri", URI}, {"languageId", "asm68"}, {"version", step + 2}, {"text", text}}}}}});
        const Answers want = ask(fresh, positions);
        ASSERT_EQ(edited.documents.at(URI).text.text, text) << "step " << step;
        ASSERT_EQ(got.diagnostics, want.diagnostics) << "step " << step;
        ASSERT_FALSE(want.diagnostics.is_null()) << "step " << step;
        ASSERT_EQ(got.hovers, want.hovers) << "step " << step << " at " << Json(positions).dump();
        ASSERT_EQ(got.symbols, want.symbols) << "step " << step;
    }
}
