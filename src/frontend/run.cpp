// SPDX-License-Identifier: MIT
// The run sequence shared by both programs.
#include "frontend/run.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/asm_context.h"
#include "core/exit_status.h"
#include "core/line_pass.h"
#include "core/symbols.h"
#include "frontend/options.h"
#include "frontend/platform.h"
#include "output/messages.h"
#include "output/srecord.h"

namespace {

inline constexpr size_t FILE_BUFFER = 1 << 16;  // stream buffer of each output file

void print_lines(FILE* out, const char* const* lines, size_t count) {
    for (size_t i = 0; i < count; ++i) fputs(lines[i], out);
}

// The file name from the prompt; an empty answer shows the source files and asks again.
std::string prompt_source_name(AsmContext& ctx) {
    std::string answer;
    for (;;) {
        fputs(PROMPT_SOURCE, ctx.console);
        fflush(ctx.console);
        if (!read_input_line(ctx.input, answer)) {
            fputs("\n", ctx.console);
            fatal(ctx, STATUS_FILE_OR_MEMORY, ctx.console, MSG_NO_SOURCE_GIVEN);
        }
        if (!answer.empty()) return answer;
        list_source_files(ctx.console);
        fputs("\n", ctx.console);
    }
}

// Options from the prompt; the end of the input counts as an empty answer.
void prompt_options(AsmContext& ctx) {
    std::string answer;
    for (;;) {
        fputs(PROMPT_OPTION, ctx.console);
        fflush(ctx.console);
        read_input_line(ctx.input, answer);
        if (options_from_answer(ctx, answer)) return;
        print_lines(ctx.console, OPTION_LIST_TEXT, std::size(OPTION_LIST_TEXT));
        options_clear(ctx);
    }
}

// Opens an output file, refusing the source itself: "w" would empty it before pass 1. The
// stream gets a buffer of FILE_BUFFER bytes (buffer, freed by release_assembly once the file
// is closed): the C library ignores a size given without a buffer, and its own few kilobytes
// cost a system call every 4 KiB of a listing of tens of megabytes.
FILE* open_output(AsmContext& ctx, const std::string& name, const char* error_format, char*& buffer) {
    if (names_same_file(ctx.source_file, name)) {
        errno = EEXIST;  // the name is taken, by the source itself
        fatal_file(ctx, error_format, name);
    }
    FILE* file = fopen(name.c_str(), "w");
    if (file == nullptr) fatal_file(ctx, error_format, name);
    buffer = static_cast<char*>(malloc(FILE_BUFFER));  // none: the library's own buffer
    setvbuf(file, buffer, _IOFBF, FILE_BUFFER);
    return file;
}

}  // namespace

int assemble_files(AsmContext& ctx) {
    assemble_pass(ctx, 1);
    ctx.error_count = 0;
    source_rewind(ctx);  // pass 2 reads the file again
    assemble_pass(ctx, 2);
    object_finish(ctx);
    if (ctx.opt_symbols) {
        if (!ctx.opt_console && ctx.opt_object_only) ctx.opt_console = 1;  // else it goes nowhere
        print_symbol_table(ctx);
    }
    snprintf(ctx.message, sizeof ctx.message, MSG_TOTAL, static_cast<int>(ctx.error_count));
    if (!ctx.opt_object_only && ctx.list_file != nullptr) fputs(ctx.message, ctx.list_file);
    fputs(ctx.message, ctx.console);
    fprintf(ctx.console, MSG_BYTES_FREE, static_cast<unsigned long>(free_memory_bytes()));
    return ctx.error_count != 0 ? STATUS_DIAGNOSTICS : STATUS_OK;
}

void run_program(const CpuProfile& cpu, int argc, char** argv) {
    static AsmContext ctx;  // lives for the whole run
    // A closed standard stream would hand its descriptor to the first file opened.
    ctx.console_closed = !reserve_standard_streams();
    ctx.console = stdout;
    ctx.input = stdin;
    const char* diagnostics_form = getenv("ASM68_DIAGNOSTICS");
    ctx.gnu_diagnostics = diagnostics_form != nullptr && strcmp(diagnostics_form, "gnu") == 0;
    run_with(ctx, cpu, argc, argv);
}

void run_with(AsmContext& ctx, const CpuProfile& cpu, int argc, char** argv) {
    ctx.cpu = &cpu;
    fprintf(ctx.console, cpu.banner, BUILD_DATE_TEXT);

    if (argc == 2 && argv[1][0] == '-' &&
        (argv[1][1] == 'h' || argv[1][1] == 'H' || argv[1][1] == '?')) {
        print_lines(ctx.console, USAGE_TEXT, std::size(USAGE_TEXT));
        asm_exit(ctx, STATUS_OK);
    }

    const std::string given = argc >= 2 ? std::string(argv[1]) : prompt_source_name(ctx);
    options_clear(ctx);
    if (argc >= 2) {
        if (!options_from_arguments(ctx, argc, argv)) {
            print_lines(ctx.console, OPTION_LIST_TEXT, std::size(OPTION_LIST_TEXT));
            asm_exit(ctx, STATUS_BAD_OPTION);
        }
    } else {
        prompt_options(ctx);
    }

    derive_file_names(ctx, given);
    fprintf(ctx.console, MSG_SOURCE_FILE, ctx.source_name.c_str());
    ctx.source_file = fopen(ctx.source_name.c_str(), "r");
    if (ctx.source_file == nullptr || is_directory(ctx.source_file)) {
        if (ctx.source_file != nullptr) errno = EISDIR;
        fatal_file(ctx, MSG_SOURCE_OPEN_ERROR, ctx.source_name);
    }
    if (!ctx.opt_list_only) {
        fprintf(ctx.console, MSG_OBJECT_FILE, ctx.object_name.c_str());
        ctx.object_file = open_output(ctx, ctx.object_name, MSG_OBJECT_OPEN_ERROR, ctx.output_buffers[0]);
    }
    object_init(ctx);
    if (!ctx.opt_object_only) {
        fprintf(ctx.console, MSG_LIST_FILE, ctx.list_name.c_str());
        ctx.list_file = open_output(ctx, ctx.list_name, MSG_LISTING_OPEN_ERROR, ctx.output_buffers[1]);
    }

    const int status = assemble_files(ctx);
    asm_exit(ctx, static_cast<ExitStatus>(status));
}
