// SPDX-License-Identifier: MIT
// asm68-lsp: the checker on the command line (--check), --version and --help.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "check/checker.h"
#include "cpu/cpu_profile.h"
#ifdef ASM_LSP_SERVER
#include "lsp/server.h"
#endif

namespace {

constexpr char VERSION_TEXT[] =
    "asm68-lsp 1.03\n"
    "Copyright (c) 2026 the asm68 authors\n"
    "License: MIT. You may use, change and pass on this program; it comes with NO WARRANTY.\n";
constexpr char USAGE[] =
    "usage: asm68-lsp --check [--cpu 6800|6801] SOURCE...\n"
#ifdef ASM_LSP_SERVER
    "       asm68-lsp                 (the language server, on standard input and output)\n"
#endif
    "       asm68-lsp --version | --help\n"
    "\n"
    "--check       assemble each SOURCE in memory and print the assembler's diagnostics\n"
    "              (error), the checker's warnings (warning) and hints (note) as\n"
    "              FILE:LINE:COLUMN: KIND: TEXT; exit 0 when nothing was found, 3 when\n"
    "              something was, 1 when a file could not be read, 2 on a usage error\n"
    "--cpu 6801    the MC6801/HD6301 of vorik (the default)\n"
    "--cpu 6800    the MC6800 of halde\n";

constexpr int EXIT_CLEAN = 0;
constexpr int EXIT_FILE_ERROR = 1;
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_FOUND = 3;

// Reads the whole file; false with errno set when it cannot be opened or read.
bool read_file(const char* name, std::string& text) {
    FILE* file = strcmp(name, "-") == 0 ? stdin : fopen(name, "rb");
    if (file == nullptr) return false;
    char buffer[1 << 16];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    const bool failed = ferror(file) != 0;
    const int error = errno;
    if (file != stdin) fclose(file);
    if (failed) {
        errno = error != 0 ? error : EIO;
        return false;
    }
    return true;
}

const char* severity_word(asm68::Severity severity) {
    switch (severity) {
    case asm68::Severity::Error: return "error";
    case asm68::Severity::Warning: return "warning";
    default: return "note";
    }
}

// Checks one file; returns its exit status.
int check_file(const char* name, const CpuProfile& cpu) {
    std::string text;
    if (!read_file(name, text)) {
        fprintf(stderr, "%s: error: %s\n", name, strerror(errno));
        return EXIT_FILE_ERROR;
    }
    const asm68::Analysis analysis = asm68::analyze_source(text, cpu);
    const asm68::Findings findings = asm68::check_analysis(analysis);
    for (const asm68::Finding& f : findings) {
        printf("%s:%lu:%d: %s: %s\n", name, static_cast<unsigned long>(f.line), f.column,
               severity_word(f.severity), f.text.c_str());
    }
    return findings.empty() ? EXIT_CLEAN : EXIT_FOUND;
}

int usage_error(const char* text) {
    fprintf(stderr, "asm68-lsp: %s\n%s", text, USAGE);
    return EXIT_USAGE;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef ASM_LSP_SERVER
    if (argc == 1) return asm68::run_language_server(0, 1);  // a language server on stdin/stdout
#endif
    if (argc == 2 && (strcmp(argv[1], "--version") == 0)) {
        fputs(VERSION_TEXT, stdout);
        return EXIT_CLEAN;
    }
    if (argc == 2 && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0)) {
        fputs(USAGE, stdout);
        return EXIT_CLEAN;
    }
    if (argc < 2 || strcmp(argv[1], "--check") != 0) {
        return usage_error(argc < 2 ? "no command given" : "unknown command");
    }
    const CpuProfile* cpu = &CPU_MC6801;
    std::vector<const char*> sources;
    for (int i = 2; i < argc; ++i) {
        const char* arg = argv[i];
        if (strcmp(arg, "--cpu") == 0 || strncmp(arg, "--cpu=", 6) == 0) {
            const char* value = arg[5] == '=' ? arg + 6 : (i + 1 < argc ? argv[++i] : "");
            if (strcmp(value, "6800") == 0) {
                cpu = &CPU_MC6800;
            } else if (strcmp(value, "6801") == 0 || strcmp(value, "6301") == 0) {
                cpu = &CPU_MC6801;
            } else {
                return usage_error("--cpu takes 6800 or 6801");
            }
        } else if (strcmp(arg, "--") == 0) {
            for (++i; i < argc; ++i) sources.push_back(argv[i]);
        } else if (arg[0] == '-' && arg[1] != '\0') {
            return usage_error("unknown option");
        } else {
            sources.push_back(arg);
        }
    }
    if (sources.empty()) return usage_error("--check needs a SOURCE");
    int status = EXIT_CLEAN;
    for (const char* source : sources) {
        const int one = check_file(source, *cpu);
        if (one == EXIT_FILE_ERROR || (one == EXIT_FOUND && status == EXIT_CLEAN)) status = one;
    }
    fflush(stdout);
    return ferror(stdout) ? EXIT_FILE_ERROR : status;
}
