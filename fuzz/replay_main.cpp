// SPDX-License-Identifier: MIT
// Runs a fuzz target's entry over files, without libFuzzer: each argument is a file or a
// folder whose files are run in name order. Ends with status 0 when every input passed (a
// failing input aborts).
#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

bool is_folder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void run_file(const std::string& path) {
    FILE* file = fopen(path.c_str(), "rb");
    if (file == nullptr) {
        fprintf(stderr, "cannot read %s\n", path.c_str());
        exit(1);
    }
    std::vector<uint8_t> data;
    uint8_t buffer[4096];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, file)) > 0) data.insert(data.end(), buffer, buffer + got);
    fclose(file);
    fprintf(stderr, "%s\n", path.c_str());
    LLVMFuzzerTestOneInput(data.data(), data.size());
}

}  // namespace

int main(int argc, char** argv) {
    // Whole paths first: a target may change the current folder.
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        char whole[PATH_MAX];
        paths.push_back(realpath(argv[i], whole) != nullptr ? whole : argv[i]);
    }
    size_t count = 0;
    for (const std::string& path : paths) {
        if (!is_folder(path)) {
            run_file(path);
            ++count;
            continue;
        }
        std::vector<std::string> names;
        if (DIR* dir = opendir(path.c_str())) {
            while (const dirent* entry = readdir(dir)) {
                if (entry->d_name[0] != '.') names.push_back(entry->d_name);
            }
            closedir(dir);
        }
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            run_file(path + "/" + name);
            ++count;
        }
    }
    printf("%zu inputs passed\n", count);
    return 0;
}
