// SPDX-License-Identifier: MIT
// The playground's entry into the engine compiled to WebAssembly: whole assembler runs over the
// in-memory file system, and the language server fed one message at a time.
#include <emscripten/emscripten.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/asm_context.h"
#include "core/line_pass.h"
#include "core/exit_status.h"
#include "core/symbols.h"
#include "cpu/cpu_profile.h"
#include "frontend/run.h"
#include "lsp/server.h"

namespace {

// Thrown by the exit door: the run is over, with this status.
struct RunEnded {
    int status;
};

[[noreturn]] void end_run(int status) { throw RunEnded{status}; }

enum Output { OUT_OBJECT, OUT_LISTING, OUT_CONSOLE, OUT_LSP, OUT_COUNT };

std::string outputs[OUT_COUNT];  // what the last call produced, read by the page
std::vector<char> input;         // the page's bytes for the next call

// The whole of a file of the in-memory file system, or "" when it is missing.
std::string read_whole(const std::string& name) {
    std::string data;
    FILE* file = fopen(name.c_str(), "rb");
    if (file == nullptr) return data;
    char buffer[1 << 15];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, file)) > 0) data.append(buffer, got);
    fclose(file);
    return data;
}

// Removes every file of the current folder (the playground's own, /pg).
void clear_folder() {
    DIR* folder = opendir(".");
    if (folder == nullptr) return;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_type == DT_REG) names.push_back(entry->d_name);
    }
    closedir(folder);
    for (const std::string& name : names) remove(name.c_str());
}


// The language server of the page: one document store for the page's life.
asm68::Server& server() {
    static asm68::Server* s = [] {
        auto* made = new asm68::Server;
        made->reader.fd = -1;
        made->out_fd = -1;  // answers are collected
        made->cpu = &CPU_MC6801;
        return made;
    }();
    return *s;
}

// The page's text as the assembler reads it: each character up to U+00FF is one byte, any other
// is '?' (the page's own rule). The JSON of a message can only carry the text as UTF-8.
std::string latin1_of(const std::string& utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (i + n > utf8.size()) n = utf8.size() - i;
        if (n == 1) {
            bytes.push_back(static_cast<char>(lead));
        } else if (n == 2 && lead < 0xC4) {  // U+0080 to U+00FF
            bytes.push_back(static_cast<char>(((lead & 0x03) << 6) | (utf8[i + 1] & 0x3F)));
        } else {
            bytes.push_back('?');
        }
        i += n;
    }
    return bytes;
}

}  // namespace

extern "C" {

// Room for size bytes of input; the page copies its bytes there before the next call.
EMSCRIPTEN_KEEPALIVE char* pg_input(int size) {
    input.assign(static_cast<size_t>(size) + 1, '\0');
    return input.data();
}

// Runs vorik (cpu 6801) or halde (6800) as "PROGRAM name options" with the first size input
// bytes written to the file name (".asm" added when it has no dot), in a folder of the
// in-memory file system; the object file, the listing and the console are then outputs 0 to 2.
// Returns the exit status. name is a plain file name; options are words such as "-s -t".
EMSCRIPTEN_KEEPALIVE int pg_assemble(int cpu, const char* name, const char* options, int size) {
    static bool ready = false;
    if (!ready) {
        mkdir("/pg", 0755);
        ready = chdir("/pg") == 0;
    }
    const CpuProfile& profile = cpu == 6800 ? CPU_MC6800 : CPU_MC6801;
    std::vector<std::string> words{cpu == 6800 ? "halde" : "vorik", name};
    std::string option_text = options;
    for (size_t at = 0; at < option_text.size();) {
        const size_t end = option_text.find(' ', at);
        const size_t stop = end == std::string::npos ? option_text.size() : end;
        if (stop > at) words.push_back(option_text.substr(at, stop - at));
        at = stop + 1;
    }

    // Old outputs must not survive a run that writes none: the folder holds this run's only.
    clear_folder();
    std::string source = words[1];
    if (source.find('.') == std::string::npos) source += ".asm";
    FILE* file = fopen(source.c_str(), "wb");
    if (file != nullptr) {
        fwrite(input.data(), 1, static_cast<size_t>(size), file);
        fclose(file);
    }
    AsmContext* ctx = new AsmContext;

    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(&word[0]);
    argv.push_back(nullptr);
    char* console_text = nullptr;
    size_t console_size = 0;
    ctx->console = open_memstream(&console_text, &console_size);
    ctx->input = stdin;  // never read: the file name is on the command line
    asm_exit_hook = end_run;
    int status = -1;
    try {
        run_with(*ctx, profile, static_cast<int>(argv.size()) - 1, argv.data());
    } catch (const RunEnded& ended) {
        status = ended.status;
    }
    asm_exit_hook = nullptr;
    if (ctx->source_file != nullptr) fclose(ctx->source_file);
    if (ctx->object_file != nullptr) fclose(ctx->object_file);
    if (ctx->list_file != nullptr) fclose(ctx->list_file);
    fclose(ctx->console);
    outputs[OUT_CONSOLE].assign(console_text != nullptr ? console_text : "", console_size);
    free(console_text);
    outputs[OUT_OBJECT] = read_whole(ctx->object_name);
    outputs[OUT_LISTING] = read_whole(ctx->list_name);
    release_assembly(*ctx);
    delete ctx;
    return status;
}

// Hands the input bytes (one JSON-RPC message body, UTF-8) to the language server, then lets
// it analyse and publish what changed; everything it wrote, framed, is output 3. A document
// the message opened or changed is turned into the assembler's bytes first, so that the
// analysis sees what the page assembles; the page counts positions in bytes (positionEncoding
// utf-8), one per character of its text.
EMSCRIPTEN_KEEPALIVE int pg_lsp(int size) {
    asm68::Server& s = server();
    s.collected.clear();
    std::map<std::string, long long> versions;
    for (const auto& entry : s.documents) versions[entry.first] = entry.second.version;
    asm68::handle_message(s, std::string(input.data(), static_cast<size_t>(size)));
    for (auto& entry : s.documents) {
        asm68::Document& doc = entry.second;
        const auto before = versions.find(entry.first);
        if (before != versions.end() && before->second == doc.version) continue;
        doc.text.set(latin1_of(doc.text.text));
        doc.dirty = true;
    }
    if (!s.exit_received) asm68::analyse_changed(s);
    outputs[OUT_LSP].swap(s.collected);
    s.collected.clear();
    return static_cast<int>(outputs[OUT_LSP].size());
}

// Where output which (0 object, 1 listing, 2 console, 3 server) starts, and its size.
EMSCRIPTEN_KEEPALIVE const char* pg_output(int which) { return outputs[which].data(); }
EMSCRIPTEN_KEEPALIVE int pg_output_size(int which) { return static_cast<int>(outputs[which].size()); }

}  // extern "C"
