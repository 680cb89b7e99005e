// SPDX-License-Identifier: MIT
// port68: rewrites a 6800/6801 source written for another assembler into the language of
// vorik and halde. Options, files and the exit status.
#include <cstdio>
#include <cstring>
#include <string>

#include "cpu/cpu_profile.h"
#include "port68/port68.h"

namespace {

const char USAGE[] =
    "usage: port68 [--cpu 6800|6801] [--from DIALECT] [--keep-gaps] [-I DIR]... [-o OUT] SOURCE\n"
    "  --cpu 6801     target vorik (the default); 6800 targets halde\n"
    "  --from NAME    the source's dialect: motorola, crasm, dasm, tasm, a09, asl, asxxxx, vasm\n"
    "  --keep-gaps    DS n stays RMB n (a gap) where crasm, dasm, vasm write zeros\n"
    "  -I DIR         also look for include files in DIR\n"
    "  -o OUT         write the converted source to OUT (default: standard output)\n"
    "The report goes to standard error. Exit status: 0 all converted and assembling without\n"
    "a diagnostic, 3 lines left for a person, 1 a file or usage error.\n";

const char VERSION[] =
    "port68 " ASM68_VERSION "\n"
    "Copyright (c) 2026 the asm68 authors\n"
    "License: MIT. You may use, change and pass on this program; it comes with NO WARRANTY.\n";

int usage_error(const char* what, const char* arg) {
    std::fprintf(stderr, "port68: %s%s\n%s", what, arg, USAGE);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    PortContext ctx;
    ctx.cpu = &CPU_MC6801;
    const char* source = nullptr;
    const char* output = nullptr;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };  // option's argument
        if (!std::strcmp(a, "-h") || !std::strcmp(a, "--help")) { std::fputs(USAGE, stdout); return 0; }
        if (!std::strcmp(a, "--version")) { std::fputs(VERSION, stdout); return 0; }
        if (!std::strcmp(a, "--cpu")) {
            const char* v = value();
            if (!v) return usage_error("--cpu needs a value", "");
            if (!std::strcmp(v, "6800")) ctx.cpu = &CPU_MC6800;
            else if (!std::strcmp(v, "6801") || !std::strcmp(v, "6301") || !std::strcmp(v, "6303")) ctx.cpu = &CPU_MC6801;
            else return usage_error("unknown processor ", v);
        } else if (!std::strcmp(a, "--from")) {
            const char* v = value();
            if (!v) return usage_error("--from needs a value", "");
            ctx.dialect = dialect_find(v);
            if (!ctx.dialect) return usage_error("unknown dialect ", v);
        } else if (!std::strcmp(a, "--keep-gaps")) {
            ctx.keep_gaps = true;
        } else if (!std::strcmp(a, "-I")) {
            const char* v = value();
            if (!v) return usage_error("-I needs a folder", "");
            ctx.include_dirs.push_back(v);
        } else if (!std::strncmp(a, "-I", 2) && a[2]) {
            ctx.include_dirs.push_back(a + 2);
        } else if (!std::strcmp(a, "-o")) {
            output = value();
            if (!output) return usage_error("-o needs a file name", "");
        } else if (a[0] == '-' && a[1]) {
            return usage_error("unknown option ", a);
        } else if (source) {
            return usage_error("more than one source: ", a);
        } else {
            source = a;
        }
    }
    if (!source) return usage_error("no source file given", "");
    std::string text;
    std::string why;
    if (!read_file(source, &text, &why)) {
        std::fprintf(stderr, "port68: %s %s\n", source, why.c_str());
        return 1;
    }
    ctx.files.push_back(source);
    int status = port_source(ctx, text);
    FILE* out = stdout;
    if (output) {
        out = std::fopen(output, "wb");
        if (!out) {
            std::fprintf(stderr, "port68: cannot write %s\n", output);
            return 1;
        }
    }
    bool written = std::fwrite(ctx.out.data(), 1, ctx.out.size(), out) == ctx.out.size();
    written = (output ? std::fclose(out) == 0 : std::fflush(out) == 0) && written;
    print_report(ctx, stderr);
    if (!written) {
        std::fprintf(stderr, "port68: cannot write %s\n", output ? output : "standard output");
        return 1;
    }
    return status;
}
