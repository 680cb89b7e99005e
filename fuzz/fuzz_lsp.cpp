// SPDX-License-Identifier: MIT
// Fuzz target of the language server: the input is the client's message stream. When the first
// byte is odd, a session that opens a document comes first, so that most inputs reach the
// answers; a line "\x01" in the stream is a moment where the client waits (changed documents
// are analysed there). Beside not crashing, everything the server writes must be framed JSON-RPC.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "lsp/server.h"
#include "lsp/transport.h"

namespace {

std::string frame(const std::string& body) {
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

const char PRELUDE_INIT[] = R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{"capabilities":{"general":{"positionEncodings":["utf-8","utf-16"]}}}})";
const char PRELUDE_OPEN[] = R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"file:///f.asm","languageId":"asm68","version":1,"text":"BUF EQU $20\nL LDAA BUF+2*3\n BRA L\n"}}})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string stream;
    if ((data[0] & 1) != 0) stream = frame(PRELUDE_INIT) + frame(PRELUDE_OPEN);
    stream.append(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<std::string> chunks;
    size_t from = 0;
    for (size_t at = stream.find("\n\x01\n"); at != std::string::npos; at = stream.find("\n\x01\n", from)) {
        chunks.push_back(stream.substr(from, at - from));
        from = at + 3;
    }
    chunks.push_back(stream.substr(from));
    int status = -1;
    const std::string out = asm68::serve_text(chunks, &status);
    MessageReader reader;
    reader.fd = -1;
    reader.buffer = out;
    std::string body;
    for (;;) {
        const ReadResult r = read_message(reader, body);
        if (r == ReadResult::End) break;
        const asm68::Json message = r == ReadResult::Message ? asm68::Json::parse(body, nullptr, false) : asm68::Json();
        if (!message.is_object() || message.value("jsonrpc", "") != "2.0") {
            fprintf(stderr, "the server wrote a message that is not JSON-RPC: %.200s\n", body.c_str());
            abort();
        }
    }
    if (status != 0 && status != 1) abort();
    return 0;
}
