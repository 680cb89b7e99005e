// SPDX-License-Identifier: MIT
// The language server in memory: the wire, positions, the protocol's life, and its answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "cpu/cpu_profile.h"
#include "cpu/cycles.h"
#include "lsp/server.h"
#include "lsp/text.h"
#include "lsp/transport.h"

using asm68::Json;

namespace {

std::string frame(const std::string& body) {
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}
std::string frame(const char* body) { return frame(std::string(body)); }
std::string frame(const Json& message) { return frame(message.dump()); }

std::vector<Json> messages_of(const std::string& output) {
    std::vector<Json> out;
    MessageReader reader;
    reader.fd = -1;
    reader.buffer = output;
    std::string body;
    while (read_message(reader, body) == ReadResult::Message) out.push_back(Json::parse(body));
    return out;
}

const std::string URI = "file:///prog.asm";

Json request(int id, const std::string& method, Json params = Json::object()) {
    return Json{{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}
Json notification(const std::string& method, Json params = Json::object()) {
    return Json{{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}
Json open(const std::string& text, int version = 1) {
    return notification("textDocument/didOpen",
                        {{"textDocument", {{"uri", URI}, {"languageId", "asm68"}, {"version", version}, {"text", text}}}});
}
Json at(int line, int character) {
    return Json{{"textDocument", {{"uri", URI}}}, {"position", {{"line", line}, {"character", character}}}};
}

// A session: initialize, the messages, shutdown and exit; the server's messages by id, and
// every notification in order.
struct Session {
    std::vector<Json> all;
    int status = -1;
    Json answer(int id) const {
        for (const Json& m : all) {
            if (m.contains("id") && m["id"] == id) return m;
        }
        return Json();
    }
    std::vector<Json> published() const {
        std::vector<Json> out;
        for (const Json& m : all) {
            if (m.value("method", "") == "textDocument/publishDiagnostics") out.push_back(m["params"]);
        }
        return out;
    }
};

Session run(const std::vector<Json>& messages, Json capabilities = Json::object(), bool shutdown = true) {
    std::string input = frame(request(0, "initialize", {{"capabilities", capabilities}}));
    input += frame(notification("initialized"));
    for (const Json& m : messages) input += frame(m);
    std::string end;
    if (shutdown) end += frame(request(9999, "shutdown"));
    end += frame(notification("exit"));
    Session s;
    s.all = messages_of(asm68::serve_text({input, end}, &s.status));
    return s;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

// Framing: what a reader makes of damaged, oversized and back-to-back messages.
TEST(LspTransport, FramesAndDamage) {
    struct Case {
        const char* name;
        std::string input;
        std::vector<std::string> expected;  // "M:body", "bad", "large", then the end
    };
    const std::string big = "Content-Length: 99999999999999999999\r\n\r\n";
    const Case cases[] = {
        {"two back to back", frame("{}") + frame("[1]"), {"M:{}", "M:[1]"}},
        {"any case, other headers",
         "content-length: 2\r\nContent-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\n{}", {"M:{}"}},
        {"bare line feeds", "Content-Length: 2\n\n{}", {"M:{}"}},
        {"no length, then a good one", "Content-Type: x\r\n\r\n{}" + frame("{}"), {"bad", "M:{}"}},
        {"garbage first", "hello world" + frame("{}"), {"bad", "M:{}"}},
        {"length not a number", "Content-Length: 1x\r\n\r\n{}" + frame("{}"), {"bad", "M:{}"}},
        // One answer for an oversized message: its body is skipped whole, and an absurd
        // length, whose body never comes, is looked past to the next header.
        {"huge length is skipped", big + "{}" + frame("[2]"), {"large", "M:[2]"}},
        {"a 34 MiB body is skipped", "Content-Length: 35651584\r\n\r\n" + std::string(35651584, 'x') + frame("[4]"),
         {"large", "M:[4]"}},
        {"body cut short", "Content-Length: 10\r\n\r\n{}", {}},
        {"length too short", "Content-Length: 1\r\n\r\n{}" + frame("[3]"), {"M:{", "bad", "M:[3]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageReader reader;
        reader.fd = -1;
        reader.buffer = c.input;
        std::vector<std::string> got;
        std::string body;
        for (int guard = 0; guard < 20; ++guard) {
            const ReadResult r = read_message(reader, body);
            if (r == ReadResult::End) break;
            got.push_back(r == ReadResult::Message ? "M:" + body : r == ReadResult::TooLarge ? "large" : "bad");
        }
        EXPECT_EQ(got, c.expected);
    }
}

// Columns: bytes of the line against the client's UTF-16, UTF-8 and UTF-32 characters.
TEST(LspText, ColumnsInEveryEncoding) {
    DocumentText doc;
    doc.set("* caf\xC3\xA9 \xF0\x9F\x98\x80 x\r\n\tLDAA #1\nlast");
    ASSERT_EQ(doc.line_count(), 3u);
    EXPECT_EQ(doc.line(0), "* caf\xC3\xA9 \xF0\x9F\x98\x80 x");
    struct Case {
        size_t line, byte;
        uint32_t utf16, utf8, utf32;
    };
    const Case cases[] = {
        {0, 5, 5, 5, 5},     // before the é
        {0, 7, 6, 7, 6},     // after it: two bytes, one character
        {0, 12, 9, 12, 8},   // after the emoji: four bytes, two UTF-16 units
        {0, 99, 11, 14, 10}, // past the end: the end of the line, the CR not counted
        {1, 1, 1, 1, 1},     // a tab is one character
    };
    const PositionEncoding encodings[] = {PositionEncoding::Utf16, PositionEncoding::Utf8, PositionEncoding::Utf32};
    for (const Case& c : cases) {
        const uint32_t expected[] = {c.utf16, c.utf8, c.utf32};
        for (int e = 0; e < 3; ++e) {
            SCOPED_TRACE(std::to_string(c.line) + ":" + std::to_string(c.byte) + " encoding " + std::to_string(e));
            const uint32_t ch = character_at(doc, c.line, c.byte, encodings[e]);
            EXPECT_EQ(ch, expected[e]);
            const size_t byte = std::min(c.byte, doc.line(c.line).size());
            EXPECT_EQ(offset_at(doc, static_cast<uint32_t>(c.line), ch, encodings[e]) - doc.line_starts[c.line], byte);
        }
    }
    // Inside a surrogate pair or a sequence: the character's start; a line past the end: the end.
    EXPECT_EQ(offset_at(doc, 0, 8, PositionEncoding::Utf16), 8u);
    EXPECT_EQ(offset_at(doc, 7, 0, PositionEncoding::Utf16), doc.text.size());

    apply_edit(doc, 1, 1, 2, 2, "STAA\nne", PositionEncoding::Utf16);
    EXPECT_EQ(doc.text, "* caf\xC3\xA9 \xF0\x9F\x98\x80 x\r\n\tSTAA\nnest");
    EXPECT_EQ(doc.line_count(), 3u);
}

// The client's lines (LF, CRLF, lone CR) against the assembler's (LF; CR and NUL dropped):
// the assembler's columns land on the bytes it kept, and back.
TEST(LspText, TheAssemblersLinesAndColumns) {
    DocumentText doc;
    const char text[] = "AB\rCD\r\nE\0F\n\nG";
    doc.set(std::string(text, sizeof text - 1));
    EXPECT_EQ(doc.line_count(), 5u);  // AB | CD | E\0F | (empty) | G
    EXPECT_EQ(doc.line(1), "CD");
    ASSERT_EQ(doc.engine_line_count(), 4u);  // AB\rCD | E\0F | (empty) | G
    EXPECT_EQ(doc.engine_text(0), "ABCD");
    EXPECT_EQ(doc.engine_width(1), 2u);
    struct Case {
        size_t line, column, offset;
    };
    const Case cases[] = {
        {0, 0, 0}, {0, 2, 3},  // C comes after the lone CR
        {0, 4, 5},             // the end of the line: before its CRLF
        {1, 1, 9},             // F after the NUL
        {2, 0, 11}, {3, 0, 12}, {3, 9, 13}, {7, 0, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.line) + ":" + std::to_string(c.column));
        EXPECT_EQ(engine_offset(doc, c.line, c.column), c.offset);
        if (c.line >= doc.engine_line_count() || c.column > doc.engine_width(c.line)) continue;
        size_t line = 99, column = 99;
        engine_position(doc, c.offset, &line, &column);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(column, c.column);
    }
    const TextPosition p = position_at(doc, 3, PositionEncoding::Utf16);
    EXPECT_EQ(p.line, 1u);
    EXPECT_EQ(p.character, 0u);
}

// An edit applied to a document gives the same lines, the same assembler's lines and the same
// dropped bytes as the edited text read afresh: every edit of a few short texts that hold the
// line ends of both readings (LF, CRLF, a lone CR), a NUL and UTF-8, with replacements that
// do and do not bring such bytes.
TEST(LspText, AnEditReadsAsTheEditedTextReadAfresh) {
    const std::string texts[] = {
        "AB\r\nC\xC3\xA9\rD\n\nE", std::string("x\0y\nz\r\n", 8), "\r\r\n\n", "one line",
    };
    const std::string replacements[] = {"", "q", "\xE2\x82\xAC", "\n", "\r", "a\r\nb", std::string("\0", 1)};
    for (const std::string& text : texts) {
        for (size_t from = 0; from <= text.size(); ++from) {
            for (size_t to = from; to <= text.size(); ++to) {
                for (const std::string& replacement : replacements) {
                    DocumentText doc;
                    doc.set(text);
                    // The positions of the two offsets in bytes, as a UTF-8 client gives them.
                    const TextPosition a = position_at(doc, from, PositionEncoding::Utf8);
                    const TextPosition b = position_at(doc, to, PositionEncoding::Utf8);
                    apply_edit(doc, a.line, a.character, b.line, b.character, replacement, PositionEncoding::Utf8);
                    DocumentText fresh;
                    fresh.set(doc.text);
                    SCOPED_TRACE(Json(text).dump() + " [" + std::to_string(from) + "," + std::to_string(to) + ") <- " +
                                 Json(replacement).dump());
                    EXPECT_EQ(doc.line_starts, fresh.line_starts);
                    EXPECT_EQ(doc.engine_starts, fresh.engine_starts);
                    EXPECT_EQ(doc.engine_dropped, fresh.engine_dropped);
                }
            }
        }
    }
}

// The protocol's life: what is refused before initialize, after shutdown, and for nonsense.
TEST(LspProtocol, LifeAndErrors) {
    std::string input = frame(request(1, "textDocument/hover", at(0, 0)));
    input += frame(request(2, "initialize", {{"capabilities", Json::object()}}));
    input += frame(request(3, "initialize", {{"capabilities", Json::object()}}));
    input += frame(std::string("{not json"));
    input += frame(std::string("[1,2]"));
    input += frame(Json{{"jsonrpc", "2.0"}, {"id", Json::array()}, {"method", "shutdown"}});
    input += frame(request(4, "no/such/method"));
    input += frame(request(5, "textDocument/hover", at(0, 0)));  // never opened
    input += frame(notification("textDocument/didChange",
                                {{"textDocument", {{"uri", "file:///other"}, {"version", 2}}},
                                 {"contentChanges", Json::array({Json{{"text", "x"}}})}}));
    input += frame(open(" NOP\n"));
    input += frame(request(6, "textDocument/hover", {{"textDocument", {{"uri", URI}}}, {"position", "here"}}));
    input += frame(request(7, "textDocument/hover", at(400, 99999)));
    input += frame(request(8, "shutdown"));
    input += frame(request(10, "textDocument/hover", at(0, 1)));
    input += frame(notification("exit"));
    int status = -1;
    const std::vector<Json> out = messages_of(asm68::serve_text({input}, &status));
    auto code = [&](const Json& id) {
        for (const Json& m : out) {
            if (m.contains("id") && m["id"] == id && m.contains("error")) return m["error"]["code"].get<int>();
        }
        return 0;
    };
    EXPECT_EQ(code(1), -32002);
    EXPECT_EQ(code(3), -32600);
    EXPECT_EQ(code(4), -32601);
    EXPECT_EQ(code(5), -32602);
    EXPECT_EQ(code(6), -32602);
    EXPECT_EQ(code(7), 0);   // out of range: an empty answer
    EXPECT_EQ(code(10), -32600);
    int nulls = 0;
    for (const Json& m : out) {
        if (m.contains("id") && m["id"].is_null()) ++nulls;  // the parse error, the array, the bad id
    }
    EXPECT_EQ(nulls, 3);
    EXPECT_EQ(status, 0);

    // Without shutdown, exit ends with status 1; so does the end of the input.
    int without = -1;
    asm68::serve_text({frame(request(1, "initialize", Json::object())) + frame(notification("exit"))}, &without);
    EXPECT_EQ(without, 1);
    asm68::serve_text({frame(request(1, "initialize", Json::object()))}, &without);
    EXPECT_EQ(without, 1);
}

// A burst of changes is analysed once: one publication, for the latest version, at the
// right UTF-16 columns.
TEST(LspDiagnostics, BurstIsCoalescedAndColumnsAreUtf16) {
    std::vector<Json> messages = {open(" NOP\n")};
    for (int v = 2; v <= 201; ++v) {
        messages.push_back(notification(
            "textDocument/didChange",
            {{"textDocument", {{"uri", URI}, {"version", v}}},
             {"contentChanges", Json::array({Json{{"range", {{"start", {{"line", 0}, {"character", 0}}},
                                                            {"end", {{"line", 0}, {"character", 0}}}}},
                                                  {"text", v == 201 ? "* \xC3\xA9\xC3\xA9\nBUF EQU $20\n\tSTAA\tBUF+2*3\n" : "*\n"}}})}}));
    }
    const Session s = run(messages);
    const std::vector<Json> published = s.published();
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0]["version"], 201);
    bool precedence = false;
    for (const Json& d : published[0]["diagnostics"]) {
        if (d["code"] == "precedence") {
            precedence = true;
            EXPECT_EQ(d["severity"], 2);
            EXPECT_EQ(d["range"]["start"]["line"], 2);
            EXPECT_EQ(d["range"]["start"]["character"], 6);  // after two tabs and STAA
        }
    }
    EXPECT_TRUE(precedence) << published[0].dump();
}

// A long list is written in two halves side by side: every diagnostic once, in line order, and
// past 5,000 the note of how many are left out (the manual's limit).
TEST(LspDiagnostics, LongListsArePublishedWholeAndInOrder) {
    for (const int lines : {1500, 6000}) {
        std::string text;
        for (int i = 0; i < lines; ++i) text += " BADOP\n";
        const Session s = run({open(text)});
        const std::vector<Json> published = s.published();
        ASSERT_EQ(published.size(), 1u);
        const Json& list = published[0]["diagnostics"];
        const int shown = std::min(lines, 5000);
        ASSERT_EQ(list.size(), static_cast<size_t>(shown + (lines > shown ? 1 : 0))) << lines;
        for (int i = 0; i < shown; ++i) {
            ASSERT_EQ(list[static_cast<size_t>(i)]["range"]["start"]["line"], i) << lines;
            ASSERT_EQ(list[static_cast<size_t>(i)]["message"], "opcode error") << lines;
        }
        if (lines > shown) {
            const Json& more = list.back();
            EXPECT_EQ(more["code"], "more");
            EXPECT_EQ(more["severity"], 4);
            EXPECT_EQ(more["range"]["start"]["line"], 5000);
            EXPECT_EQ(more["message"], "1000 further diagnostics and warnings from this line on are not shown");
        }
        EXPECT_EQ(published[0]["uri"], URI);
        EXPECT_EQ(published[0]["version"], 1);
    }
}

// A line of 127 characters or more is read as two: what the second part raises is placed at
// its true column, counted in UTF-16 after a two-byte character in the first part.
TEST(LspDiagnostics, CutLinesKeepTheirColumns) {
    const std::string first = " NOP comment \xC3\xA9" + std::string(112, 'x');  // 127 bytes, 126 characters
    ASSERT_EQ(first.size(), 127u);
    const Session s = run({open(first + "9Z\n NOP\n")});
    const std::vector<Json> published = s.published();
    ASSERT_EQ(published.size(), 1u);
    bool invalid_label = false, long_line = false;
    for (const Json& d : published[0]["diagnostics"]) {
        EXPECT_EQ(d["range"]["start"]["line"], 0) << d.dump();
        if (d["message"] == "invalid label") {
            invalid_label = true;
            EXPECT_EQ(d["range"]["start"]["character"], 126) << d.dump();
        }
        if (d["code"] == "long-line") long_line = true;
    }
    EXPECT_TRUE(invalid_label) << published[0].dump();
    EXPECT_TRUE(long_line) << published[0].dump();
}

// Hover, definition, references and rename over one program; the processor from the first line.
TEST(LspAnswers, SymbolsAndInstructions) {
    const std::string program =
        "BUF     EQU     $20\n"
        "START   LDAA    VAR\n"
        "        LDAB    BUF\n"
        "        BRA     START\n"
        "VAR     FCB     5\n"
        "OTHER   NOP\n";
    const Session s = run({open(program),
                           request(1, "textDocument/hover", at(2, 17)),
                           request(2, "textDocument/hover", at(1, 9)),
                           request(3, "textDocument/definition", at(3, 17)),
                           request(4, "textDocument/references", at(1, 2)),
                           request(5, "textDocument/rename", [] { Json p = at(4, 1); p["newName"] = "other"; return p; }()),
                           request(6, "textDocument/rename", [] { Json p = at(4, 1); p["newName"] = "9LIVES"; return p; }()),
                           request(7, "textDocument/rename", [] { Json p = at(4, 1); p["newName"] = "COUNTER"; return p; }()),
                           request(8, "textDocument/hover", at(1, 2))});
    const std::string buf = s.answer(1)["result"]["contents"]["value"];
    EXPECT_NE(buf.find("$0020"), std::string::npos) << buf;
    EXPECT_NE(buf.find("(32, `%0000000000100000`)"), std::string::npos) << buf;
    EXPECT_NE(buf.find("EQU, defined on line 1"), std::string::npos) << buf;
    const std::string ldaa = s.answer(2)["result"]["contents"]["value"];
    EXPECT_NE(ldaa.find("`B6 00 07`"), std::string::npos) << ldaa;
    EXPECT_NE(ldaa.find("forward reference"), std::string::npos) << ldaa;
    EXPECT_NE(ldaa.find("4 cycles on the MC6801, 4 on the HD6301"), std::string::npos) << ldaa;
    EXPECT_EQ(s.answer(3)["result"]["range"]["start"]["line"], 1);
    EXPECT_EQ(s.answer(4)["result"].size(), 2u);  // the label and the branch
    EXPECT_EQ(s.answer(5)["error"]["code"], -32803);  // OTHER exists, case ignored
    EXPECT_EQ(s.answer(6)["error"]["code"], -32803);
    const Json edits = s.answer(7)["result"]["changes"][URI];
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[0]["range"]["start"]["line"], 1);
    EXPECT_EQ(edits[1]["range"]["start"]["line"], 4);
    const std::string label = s.answer(8)["result"]["contents"]["value"];
    EXPECT_NE(label.find("**START** = `$0000`"), std::string::npos) << label;

    const Session halde = run({open("* for halde\n        LDAA    ,X\n        LDAA    $10\n"),
                               request(1, "textDocument/hover", at(2, 9)),
                               request(2, "textDocument/codeAction",
                                       {{"textDocument", {{"uri", URI}}},
                                        {"range", {{"start", {{"line", 1}, {"character", 0}}}, {"end", {{"line", 1}, {"character", 0}}}}},
                                        {"context", {{"diagnostics", Json::array()}}}})});
    const std::string direct = halde.answer(1)["result"]["contents"]["value"];
    EXPECT_NE(direct.find("3 cycles on the MC6800"), std::string::npos) << direct;
    const Json actions = halde.answer(2)["result"];
    ASSERT_EQ(actions.size(), 1u) << actions.dump();
    EXPECT_EQ(actions[0]["edit"]["changes"][URI][0]["newText"], "0");
}

// Completion offers the chosen processor's mnemonics in the mnemonic field, labels after it.
TEST(LspAnswers, CompletionFollowsTheProcessorAndTheField) {
    auto labels = [](const Json& items) {
        std::vector<std::string> out;
        for (const Json& i : items["items"]) out.push_back(i["label"]);
        return out;
    };
    auto has = [](const std::vector<std::string>& v, const char* x) { return std::find(v.begin(), v.end(), x) != v.end(); };
    const Session vorik = run({open("LOOP    NOP\n        \n        BRA  L\n"), request(1, "textDocument/completion", at(1, 8)),
                               request(2, "textDocument/completion", at(2, 14))});
    const std::vector<std::string> mnemonics = labels(vorik.answer(1)["result"]);
    EXPECT_TRUE(has(mnemonics, "LDAA"));
    EXPECT_TRUE(has(mnemonics, "LDA B"));
    EXPECT_TRUE(has(mnemonics, "LDD"));
    EXPECT_TRUE(has(mnemonics, "XGDX"));
    EXPECT_TRUE(has(mnemonics, "FCB"));
    EXPECT_FALSE(has(mnemonics, "LOOP"));
    EXPECT_EQ(labels(vorik.answer(2)["result"]), std::vector<std::string>{"LOOP"});
    const Session halde = run({open("* halde\n        LD\n"), request(1, "textDocument/completion", at(1, 10))});
    EXPECT_EQ(labels(halde.answer(1)["result"]),
              (std::vector<std::string>{"LDS", "LDX", "LDAA", "LDA A", "LDAB", "LDA B"}));
    const std::vector<std::string> mc6800 = labels(halde.answer(1)["result"]);
    EXPECT_FALSE(has(mc6800, "LDD"));
}

// Formatting aligns the fields and changes nothing the assembler makes of the source: every
// example, formatted and assembled again, gives the same bytes at the same places.
TEST(LspAnswers, FormattingKeepsEveryByte) {
    const char* examples[] = {"hello_serial", "checksum", "vectors", "acia_hexdump"};
    for (const char* name : examples) {
        SCOPED_TRACE(name);
        const std::string source = read_file(std::string(ASM_SOURCE_DIR) + "/examples/" + name + ".asm");
        ASSERT_FALSE(source.empty());
        const Session s = run({open(source), request(1, "textDocument/formatting",
                                                     {{"textDocument", {{"uri", URI}}}, {"options", {{"tabSize", 8}, {"insertSpaces", true}}}})});
        const Json edits = s.answer(1)["result"];
        DocumentText doc;
        doc.set(source);
        for (auto e = edits.rbegin(); e != edits.rend(); ++e) {
            const Json& r = (*e)["range"];
            apply_edit(doc, r["start"]["line"], r["start"]["character"], r["end"]["line"], r["end"]["character"],
                       (*e)["newText"], PositionEncoding::Utf16);
        }
        const CpuProfile& cpu = std::string(name) == "acia_hexdump" ? CPU_MC6800 : CPU_MC6801;
        const asm68::Analysis before = asm68::analyze_source(source, cpu);
        const asm68::Analysis after = asm68::analyze_source(doc.text, cpu);
        ASSERT_EQ(before.lines.size(), after.lines.size());
        for (size_t i = 0; i < before.lines.size(); ++i) {
            const auto b1 = before.bytes(before.lines[i]), b2 = after.bytes(after.lines[i]);
            EXPECT_EQ(std::vector<uint8_t>(b1.begin(), b1.end()), std::vector<uint8_t>(b2.begin(), b2.end())) << i;
            EXPECT_EQ(before.lines[i].location, after.lines[i].location) << i;
            const auto d1 = before.diagnostics(before.lines[i]), d2 = after.diagnostics(after.lines[i]);
            EXPECT_EQ(std::vector<std::string>(d1.begin(), d1.end()), std::vector<std::string>(d2.begin(), d2.end())) << i;
        }
        for (size_t i = 0; i < doc.line_count(); ++i) EXPECT_LT(doc.line(i).size(), 127u);
        // Every instruction, once formatted, has its mnemonic in column 10 of the listing.
        for (const asm68::LineFact& line : after.lines) {
            if (!line.comment && line.mnemonic.size > 0 && line.label.size < 9) {
                EXPECT_EQ(line.mnemonic_col, 9) << after.text(line);
            }
        }
    }
}

// Every opcode that the examples assemble has a time on its processor.
TEST(LspAnswers, CyclesCoverTheExamples) {
    for (const char* name : {"hello_serial", "checksum", "vectors", "acia_hexdump"}) {
        const bool mc6800 = std::string(name) == "acia_hexdump";
        const asm68::Analysis a = asm68::analyze_source(
            read_file(std::string(ASM_SOURCE_DIR) + "/examples/" + name + ".asm"), mc6800 ? CPU_MC6800 : CPU_MC6801);
        for (const asm68::LineFact& line : a.lines) {
            if (line.comment || line.insn_class <= 0 || line.bytes.size == 0) continue;
            EXPECT_NE(OPCODE_CYCLES[a.bytes(line)[0]][mc6800 ? CYCLES_MC6800 : CYCLES_MC6801], 0) << name << ": " << a.text(line);
        }
    }
}

// The check that formatting runs keeps, of each line, what tells two results apart, the same
// as the full analysis has it; and the full analysis counts every symbol term of pass 2 once.
TEST(LspAnswers, ResultsOnlyAnalysisKeepsWhatItPromises) {
    for (const char* name : {"hello_serial", "checksum", "vectors", "acia_hexdump"}) {
        SCOPED_TRACE(name);
        const CpuProfile& cpu = std::string(name) == "acia_hexdump" ? CPU_MC6800 : CPU_MC6801;
        const std::string source = read_file(std::string(ASM_SOURCE_DIR) + "/examples/" + name + ".asm");
        const asm68::Analysis full = asm68::analyze_source(source, cpu);
        const asm68::Analysis results = asm68::analyze_results(source, cpu);
        ASSERT_FALSE(full.failed);
        EXPECT_FALSE(results.failed);
        EXPECT_EQ(results.error_count, full.error_count);
        EXPECT_EQ(results.status, full.status);
        ASSERT_EQ(results.lines.size(), full.lines.size());
        for (size_t i = 0; i < full.lines.size(); ++i) {
            const asm68::LineFact& x = full.lines[i];
            const asm68::LineFact& y = results.lines[i];
            EXPECT_EQ(y.editor_line, x.editor_line);
            EXPECT_EQ(y.location, x.location);
            EXPECT_EQ(y.advance, x.advance);
            const auto xb = full.bytes(x), yb = results.bytes(y);
            EXPECT_EQ(std::vector<uint8_t>(yb.begin(), yb.end()), std::vector<uint8_t>(xb.begin(), xb.end()));
            const auto xd = full.diagnostics(x), yd = results.diagnostics(y);
            EXPECT_EQ(std::vector<std::string>(yd.begin(), yd.end()), std::vector<std::string>(xd.begin(), xd.end()));
        }
        std::vector<uint32_t> counted(full.symbols.size(), 0);
        for (const asm68::TermFact& term : full.term_pool) {
            if (term.symbol && term.node >= 0) ++counted[static_cast<size_t>(term.node)];
        }
        for (size_t i = 0; i < full.symbols.size(); ++i) EXPECT_EQ(full.symbols[i].references, counted[i]) << full.symbols[i].name;
    }
}
