// SPDX-License-Identifier: MIT
// Fuzz target of the front end: argument words or prompt answers, and a file, in a folder of
// its own. The first byte: bit 0 picks the processor, bit 1 the prompts instead of arguments,
// bit 2 whether the file is created. The rest, split at NUL bytes: the file's name, its
// contents, then the argument words (or the text on standard input). Names stay inside the
// folder, which holds a subfolder "d.x".
#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cpu/cpu_profile.h"
#include "harness.h"

namespace {

std::string folder;  // the run's folder under the system's temporary folder
inline constexpr char SUBFOLDER[] = "d.x";  // a folder with a '.' in its name

void remove_own_folder() {
    if (chdir(folder.c_str()) != 0) return;
    rmdir(SUBFOLDER);
    if (chdir("/") == 0) rmdir(folder.c_str());
}

// The folder the runs work in, made on the first call and removed at the end; every file in it
// is removed after each run.
void enter_own_folder() {
    static bool entered = false;
    if (entered) return;
    std::string name = std::filesystem::temp_directory_path() / "fuzz_front.XXXXXX";
    if (mkdtemp(&name[0]) == nullptr || chdir(name.c_str()) != 0 || mkdir(SUBFOLDER, 0700) != 0) abort();
    folder = name;
    atexit(remove_own_folder);
    entered = true;
}

void empty_folder(const std::string& path) {
    DIR* dir = opendir(path.c_str());
    if (dir == nullptr) abort();
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && name != SUBFOLDER) names.push_back(name);
    }
    closedir(dir);
    for (const std::string& name : names) unlink((path + "/" + name).c_str());
}

// A name stays inside the folder: no leading '/', and no ".." as a part of it.
std::string local(const std::string& word) {
    std::string name;
    size_t start = 0;
    while (start <= word.size()) {
        size_t end = word.find('/', start);
        if (end == std::string::npos) end = word.size();
        const std::string part = word.substr(start, end - start);
        if (start > 0 || !part.empty()) name += part == ".." ? "__" : part;
        if (end < word.size() && !name.empty()) name += '/';
        start = end + 1;
    }
    return name;
}

bool read_file(const std::string& name, std::string& text) {
    FILE* file = fopen(name.c_str(), "rb");
    if (file == nullptr) return false;
    text.clear();
    char buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    fclose(file);
    return true;
}

[[noreturn]] void fault(const std::string& what) {
    fprintf(stderr, "%s\n", what.c_str());
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    enter_own_folder();
    const uint8_t pick = data[0];
    std::vector<std::string> fields(1);
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0) {
            if (fields.size() == 40) break;
            fields.emplace_back();
        } else {
            fields.back().push_back(static_cast<char>(data[i]));
        }
    }
    while (fields.size() < 2) fields.emplace_back();
    const std::string name = local(fields[0]);
    const std::string& contents = fields[1];
    bool created = false;
    if ((pick & 4) != 0 && !name.empty()) {
        if (FILE* file = fopen(name.c_str(), "wb")) {
            fwrite(contents.data(), 1, contents.size(), file);
            created = fclose(file) == 0;
        }
    }

    const CpuProfile& cpu = (pick & 1) != 0 ? CPU_MC6800 : CPU_MC6801;
    std::vector<std::string> args;
    std::string input;
    if ((pick & 2) != 0) {
        for (size_t i = 2; i < fields.size(); ++i) input += local(fields[i]) + "\n";
    } else {
        for (size_t i = 2; i < fields.size(); ++i) args.push_back(local(fields[i]));
    }
    const RunResult run = run_program_args(cpu, args, input);

    if (run.status < 0 || run.status > 4 || run.status == 2) {
        fault("status " + std::to_string(run.status));
    }
    if (!run.errors.empty()) fault("standard error: " + run.errors);
    const bool totals = run.console.find("\nTotal error(s) = ") != std::string::npos;
    if ((run.status == 0 || run.status == 3) && !totals && run.console.find("-h -H -?") == std::string::npos) {
        fault("status " + std::to_string(run.status) + " without a total or the usage text");
    }
    std::string after;
    if (created && (!read_file(name, after) || after != contents)) fault("the source file changed: " + name);
    empty_folder(".");
    empty_folder(SUBFOLDER);
    return 0;
}
