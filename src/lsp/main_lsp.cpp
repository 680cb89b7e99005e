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

// Turns the command line into one CPU setting, one set of check options and a list of sources,
// then takes the sources one after another through reading, optional fixing, analysis and
// printing. Findings go to standard output; errors and notices about fixes go to standard error,
// so the two can be redirected apart. The file helpers report failure as false, and check_file
// turns errno into a message straight after, before another call can change it. Each source yields
// an exit status, and main merges these into one. In a build with ASM_LSP_SERVER, a call without
// arguments runs the language server instead.
constexpr char VERSION_TEXT[] =
    "asm68-lsp 1.03\n"
    "Copyright (c) 2026 the asm68 authors\n"
    "License: MIT. You may use, change and pass on this program; it comes with NO WARRANTY.\n";
constexpr char USAGE[] =
    "usage: asm68-lsp --check [--cpu 6800|6801] [-W no-NAME]... [--fix] SOURCE...\n"
#ifdef ASM_LSP_SERVER
    "       asm68-lsp                 (the language server, on standard input and output)\n"
#endif
    "       asm68-lsp --version | --help\n"
    "\n"
    "--check       assemble each SOURCE in memory and print the assembler's diagnostics\n"
    "              (error), the checker's warnings (warning) and hints (note) as\n"
    "              FILE:LINE:COLUMN: KIND: TEXT [RULE]; exit 0 when nothing was found, 3 when\n"
    "              something was, 1 when a file could not be read, 2 on a usage error\n"
    "--cpu 6801    the MC6801/HD6301 of vorik (the default)\n"
    "--cpu 6800    the MC6800 of halde\n"
    "              (a first line '* ... halde' or '* ... vorik' chooses for its file)\n"
    "-W no-NAME    leave out the warnings of the rule NAME (all: every rule)\n"
    "--fix         write the fixes into each SOURCE, the old text kept as SOURCE.bak\n";

// These values are promised to scripts in USAGE, so the two must change together.
constexpr int EXIT_CLEAN = 0;
constexpr int EXIT_FILE_ERROR = 1;
constexpr int EXIT_USAGE = 2;
constexpr int EXIT_FOUND = 3;

// Reads the whole file; false with errno set when it cannot be opened or read.
bool read_file(const char* name, std::string& text) {
    // The name "-" reads standard input, which is neither opened nor closed here.
    FILE* file = strcmp(name, "-") == 0 ? stdin : fopen(name, "rb");
    if (file == nullptr) return false;
    char buffer[1 << 16];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    // The stream's error flag and errno are taken before fclose, which ends the stream and may set
    // errno itself.
    const bool failed = ferror(file) != 0;
    const int error = errno;
    if (file != stdin) fclose(file);
    if (failed) {
        // EIO stands in for an errno of 0, so that the caller's message doesn't describe a
        // success.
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

// Writes text to name, the old file kept as name.bak; false with errno set on failure.
bool write_with_backup(const char* name, const std::string& old_text, const std::string& text) {
    const std::string backup = std::string(name) + ".bak";
    // The backup comes first: opening with "wb" empties a file, so the source is touched only once
    // its old text has been written and closed. An earlier .bak is overwritten.
    for (const auto& [path, bytes] : {std::pair<std::string, const std::string*>{backup, &old_text},
                                      std::pair<std::string, const std::string*>{name, &text}}) {
        FILE* file = fopen(path.c_str(), "wb");
        if (file == nullptr) return false;
        const bool ok = fwrite(bytes->data(), 1, bytes->size(), file) == bytes->size();
        // fclose stands first in the condition so that the file is closed even after a short
        // write. Its result counts too, because buffered bytes may fail to reach the disk only
        // then.
        if (fclose(file) != 0 || !ok) return false;
    }
    return true;
}

// Checks one file (and with fix, writes its fixes); returns its exit status.
int check_file(const char* name, const CpuProfile& setting, const asm68::CheckOptions& options, bool fix) {
    std::string text;
    if (!read_file(name, text)) {
        fprintf(stderr, "%s: error: %s\n", name, strerror(errno));
        return EXIT_FILE_ERROR;
    }
    // The profile is picked per file, with the command line's setting handed over as the fallback,
    // and serves both the fixing and the analysis below.
    const CpuProfile& cpu = *asm68::first_line_cpu(text, &setting);
    // Standard input has no file to write back to, so --fix has no effect on it and its findings
    // are only reported.
    if (fix && strcmp(name, "-") != 0) {
        int applied = 0;
        const std::string fixed = asm68::fix_source(text, cpu, options, &applied);
        // With no fix applied neither file is written, and a .bak from an earlier run survives.
        if (applied > 0) {
            if (!write_with_backup(name, text, fixed)) {
                fprintf(stderr, "%s: error: %s\n", name, strerror(errno));
                return EXIT_FILE_ERROR;
            }
            fprintf(stderr, "%s: %d fix%s written, the old text in %s.bak\n", name, applied,
                    applied == 1 ? "" : "es", name);
            // The analysis below then sees the fixed text, so the output and the exit status cover
            // only what the fixes left.
            text = fixed;
        }
    }
    const asm68::Analysis analysis = asm68::analyze_source(text, cpu);
    const asm68::Findings findings = asm68::check_analysis(analysis, options);
    for (const asm68::Finding& f : findings) {
        // Findings whose rule is "assembler" print without the bracketed name: "a.asm:12:3: error:
        // TEXT", against "a.asm:12:3: warning: TEXT [NAME]" for the others.
        const bool named = strcmp(f.rule, "assembler") != 0;
        printf("%s:%lu:%d: %s: %s%s%s%s\n", name, static_cast<unsigned long>(f.line), f.column,
               severity_word(f.severity), f.text.c_str(), named ? " [" : "", named ? f.rule : "", named ? "]" : "");
    }
    // One note is enough for EXIT_FOUND; severity plays no part.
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
    // No source is checked until all arguments are parsed, so a usage error leaves every file
    // untouched, options apply to sources named before them too, and the last --cpu wins.
    const CpuProfile* cpu = &CPU_MC6801;
    asm68::CheckOptions options;
    bool fix = false;
    std::vector<const char*> sources;
    for (int i = 2; i < argc; ++i) {
        const char* arg = argv[i];
        if (strcmp(arg, "--cpu") == 0 || strncmp(arg, "--cpu=", 6) == 0) {
            // In "--cpu=6800" the character at index 5 is '=' and the value starts at 6; in a bare
            // "--cpu" it is the terminating zero, and the next argument is consumed. A missing
            // value becomes "", which is refused below.
            const char* value = arg[5] == '=' ? arg + 6 : (i + 1 < argc ? argv[++i] : "");
            if (strcmp(value, "6800") == 0) {
                cpu = &CPU_MC6800;
            } else if (strcmp(value, "6801") == 0 || strcmp(value, "6301") == 0) {
                cpu = &CPU_MC6801;
            } else {
                return usage_error("--cpu takes 6800 or 6801");
            }
        } else if (strncmp(arg, "-W", 2) == 0) {
            const char* value = arg[2] != '\0' ? arg + 2 : (i + 1 < argc ? argv[++i] : "");
            if (strncmp(value, "no-", 3) != 0 || !(asm68::rule_known(value + 3) || strcmp(value + 3, "all") == 0)) {
                return usage_error("-W takes no-NAME with the name of a rule");
            }
            options.disabled.push_back(value + 3);
        } else if (strcmp(arg, "--fix") == 0) {
            fix = true;
        } else if (strcmp(arg, "--") == 0) {
            // After "--" the remaining arguments are sources, even those that start with a dash.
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
        const int one = check_file(source, *cpu, options, fix);
        // A file error replaces any status, while findings replace only a clean one: 0, 3, 1, 3 in
        // turn gives 1. Later sources are still checked after an error.
        if (one == EXIT_FILE_ERROR || (one == EXIT_FOUND && status == EXIT_CLEAN)) status = one;
    }
    // Flushing first brings out write errors still hidden in the buffer, such as a full disk, so
    // that lost output doesn't end with the status of a complete report.
    fflush(stdout);
    return ferror(stdout) ? EXIT_FILE_ERROR : status;
}
