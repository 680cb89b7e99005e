// SPDX-License-Identifier: MIT
// Host services of the front end, for POSIX systems.
#include "frontend/platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

// Answers the front end's questions about the host: available memory, source files in the current
// directory, the identity of open files, and line input. The functions share no state of their
// own. reserve_standard_streams must run before other files are opened, or one of them could be
// given descriptor 0, 1 or 2.
uint32_t free_memory_bytes() {
    FILE* info = fopen("/proc/meminfo", "r");
    if (info == nullptr) return 0;
    char row[256];
    unsigned long long kilobytes = 0;
    bool found = false;
    while (fgets(row, sizeof row, info) != nullptr) {
        if (sscanf(row, "MemAvailable: %llu kB", &kilobytes) == 1) {
            found = true;
            break;
        }
    }
    fclose(info);
    if (!found) return 0;
    const unsigned long long bytes = kilobytes * 1024ull;
    // Capped because the cast alone would wrap: 8 GiB would become 0.
    return bytes > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(bytes);
}

void list_source_files(FILE* out) {
    DIR* dir = opendir(".");
    if (dir == nullptr) return;
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        const size_t length = strlen(entry->d_name);
        // The length test keeps the pointer inside names shorter than the suffix.
        if (length >= 4 && strcasecmp(entry->d_name + length - 4, ".asm") == 0) {
            names.emplace_back(entry->d_name);
        }
    }
    closedir(dir);
    std::sort(names.begin(), names.end());  // std::string compares bytes as unsigned char
    for (const std::string& name : names) fprintf(out, "%s\n", name.c_str());
}

bool names_same_file(FILE* open_file, const std::string& path) {
    struct stat open_stat, path_stat;
    if (fstat(fileno(open_file), &open_stat) != 0) return false;
    if (stat(path.c_str(), &path_stat) != 0) return false;
    // Device and inode together identify a file, so links and different spellings of a path still
    // match.
    return open_stat.st_dev == path_stat.st_dev && open_stat.st_ino == path_stat.st_ino;
}

bool is_directory(FILE* open_file) {
    struct stat st;
    return fstat(fileno(open_file), &st) == 0 && S_ISDIR(st.st_mode);
}

bool reserve_standard_streams() {
    bool console_open = true;
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        if (fd == 1) console_open = false;
        // The lower descriptors are open by now, so open() hands out fd itself.
        open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    }
    // Stays false when descriptor 1 was closed, even though /dev/null now fills it.
    return console_open;
}

bool read_input_line(FILE* in, std::string& line) {
    line.clear();
    int ch;
    while ((ch = fgetc(in)) != EOF) {
        if (ch == '\n') return true;
        line.push_back(static_cast<char>(ch));
    }
    // A last line without a line feed still counts; an empty line returned true above.
    return !line.empty();
}
