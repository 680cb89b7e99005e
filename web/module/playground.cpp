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

#include "analysis/runner.h"
#include "cpu/cpu_profile.h"
#include "lsp/server.h"

namespace {

enum Output { OUT_OBJECT, OUT_LISTING, OUT_CONSOLE, OUT_LSP, OUT_COUNT };

std::string outputs[OUT_COUNT];  // what the last call produced, read by the page
std::vector<char> input;         // the page's bytes for the next call (a message, a name)
// The program's bytes, written once by the page for each change: the assembler reads them,
// and so may the language server's next analysis, without a second copy from the page.
std::string program;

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

// The names of the files of the current folder (the playground's own, /pg).
std::vector<std::string> folder_files() {
    std::vector<std::string> names;
    DIR* folder = opendir(".");
    if (folder == nullptr) return names;
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_type == DT_REG) names.push_back(entry->d_name);
    }
    closedir(folder);
    return names;
}

// The whole of the file of the current folder whose name ends in extension, or "".
std::string read_output(const std::string& extension) {
    for (const std::string& name : folder_files()) {
        if (name.size() > extension.size() &&
            name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
            return read_whole(name);
        }
    }
    return "";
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

// Room for a program of size bytes, the old one's bytes dropped (the page writes every byte).
EMSCRIPTEN_KEEPALIVE char* pg_source(int size) {
    program.resize(static_cast<size_t>(size));
    return &program[0];
}

// Replaces removed bytes of the program from at with the first size input bytes: an edit of
// the page, so that a key does not bring the whole program again. -1, and nothing changed,
// when those bytes are not all in the program.
EMSCRIPTEN_KEEPALIVE int pg_edit(int at, int removed, int size) {
    if (at < 0 || removed < 0 || size < 0 || static_cast<size_t>(at) + static_cast<size_t>(removed) > program.size()) {
        return -1;
    }
    program.replace(static_cast<size_t>(at), static_cast<size_t>(removed), input.data(), static_cast<size_t>(size));
    return 0;
}

// Runs vorik (cpu 6801) or halde (6800) as "PROGRAM name options" with the program's bytes
// (pg_source) written to the file name (".asm" added when it has no dot), in a folder of the
// in-memory file system; the object file, the listing and the console are then outputs 0 to 2.
// Returns the exit status. name is a plain file name; options are words such as "-s -t".
EMSCRIPTEN_KEEPALIVE int pg_assemble(int cpu, const char* name, const char* options) {
    static bool ready = false;
    if (!ready) {
        mkdir("/pg", 0755);
        ready = chdir("/pg") == 0;
    }
    const CpuProfile& profile = cpu == 6800 ? CPU_MC6800 : CPU_MC6801;
    std::vector<std::string> words{name};
    std::string option_text = options;
    for (size_t at = 0; at < option_text.size();) {
        const size_t end = option_text.find(' ', at);
        const size_t stop = end == std::string::npos ? option_text.size() : end;
        if (stop > at) words.push_back(option_text.substr(at, stop - at));
        at = stop + 1;
    }

    // Old outputs must not survive a run that writes none: the folder holds this run's only.
    for (const std::string& old : folder_files()) remove(old.c_str());
    std::string source = words[0];
    if (source.find('.') == std::string::npos) source += ".asm";
    FILE* file = fopen(source.c_str(), "wb");
    if (file != nullptr) {
        fwrite(program.data(), 1, program.size(), file);
        fclose(file);
    }
    const asm68::RunResult run = asm68::run_program_job(profile, words, "");
    outputs[OUT_CONSOLE] = run.console;
    outputs[OUT_OBJECT] = read_output(".s19");
    outputs[OUT_LISTING] = read_output(".lst");
    return run.status;
}

// Hands the input bytes (one JSON-RPC message body, UTF-8) to the language server, then lets
// it analyse and publish what changed; everything it wrote, framed, is output 3. A document
// the message opened or changed is turned into the assembler's bytes first, so that the
// analysis sees what the page assembles; the page counts positions in bytes (positionEncoding
// utf-8), one per character of its text. With from_source, the message is a change whose
// text is left empty, and the text it gives is the program's bytes (pg_source) as they are:
// the page's text does not travel as JSON, nor is it converted again.
EMSCRIPTEN_KEEPALIVE int pg_lsp(int size, int from_source) {
    asm68::Server& s = server();
    s.collected.clear();
    std::map<std::string, long long> versions;
    for (const auto& entry : s.documents) versions[entry.first] = entry.second.version;
    asm68::handle_message(s, std::string(input.data(), static_cast<size_t>(size)));
    for (auto& entry : s.documents) {
        asm68::Document& doc = entry.second;
        const auto before = versions.find(entry.first);
        if (before != versions.end() && before->second == doc.version) continue;
        doc.text.set(from_source != 0 ? program : latin1_of(doc.text.text));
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
