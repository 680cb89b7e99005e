// SPDX-License-Identifier: MIT
// The one door out of the program, write-error checks and the engine's allocator.
#include "core/exit_status.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "core/asm_context.h"
#include "core/observer.h"
#include "output/messages.h"

namespace {

// Flushes stream and tells whether everything written to it so far reached its file.
bool stream_ok(FILE* stream) {
    if (stream == nullptr) return true;
    bool ok = fflush(stream) == 0;
    return !ferror(stream) && ok;
}

// With ASM68_DIAGNOSTICS=gnu, a file the program cannot open, read or write is also given in the
// form editors read, with the system's reason: "prog.asm: error: No such file or directory";
// the console is named "standard output".
void report_gnu_file_error(const AsmContext& ctx, const std::string& name, int error) {
    if (!ctx.gnu_diagnostics) return;
    fprintf(ctx.errors, "%s: error: %s\n", name.empty() ? "standard output" : name.c_str(),
            error != 0 ? strerror(error) : "Input/output error");
}

// Reports a failed stream once: the failure flag is cleared after the report.
void report_write_error(const AsmContext& ctx, FILE* stream, const char* format, const std::string& name) {
    const int error = errno;
    fprintf(ctx.errors, format, name.c_str());
    report_gnu_file_error(ctx, name, error);
    clearerr(stream);
}

}  // namespace

bool asm_check_writes(AsmContext& ctx) {
    bool ok = true;
    if (!stream_ok(ctx.object_file)) {
        report_write_error(ctx, ctx.object_file, MSG_OBJECT_WRITE_ERROR, ctx.object_name);
        ok = false;
    }
    if (!stream_ok(ctx.list_file)) {
        report_write_error(ctx, ctx.list_file, MSG_LISTING_WRITE_ERROR, ctx.list_name);
        ok = false;
    }
    FILE* console = ctx.console != nullptr ? ctx.console : stdout;
    if (!stream_ok(console) || ctx.console_closed) {
        report_write_error(ctx, console, MSG_CONSOLE_WRITE_ERROR, std::string());
        ctx.console_closed = false;
        ok = false;
    }
    return ok;
}

int asm_close(AsmContext& ctx, int status) {
    bool ok = asm_check_writes(ctx);
    // Closing reports what the last flush could not (a full disk on close, say).
    if (ctx.object_file != nullptr && fclose(ctx.object_file) != 0 && ok) {
        fprintf(ctx.errors, MSG_OBJECT_WRITE_ERROR, ctx.object_name.c_str());
        ok = false;
    }
    ctx.object_file = nullptr;
    if (ctx.list_file != nullptr && fclose(ctx.list_file) != 0 && ok) {
        fprintf(ctx.errors, MSG_LISTING_WRITE_ERROR, ctx.list_name.c_str());
        ok = false;
    }
    ctx.list_file = nullptr;
    return ok ? status : STATUS_FILE_OR_MEMORY;
}

namespace {

// The door itself: text is what the run printed last ("" at a plain end). A tool that runs
// the engine inside its own process takes the exit through its observer.
[[noreturn]] void leave(AsmContext& ctx, int status, const char* text) {
    status = asm_close(ctx, status);
    if (ctx.observer != nullptr && ctx.observer->stop != nullptr) {
        ctx.observer->stop(ctx.observer->data, status, text);
    }
    exit(status);
}

}  // namespace

void asm_exit(AsmContext& ctx, ExitStatus status) { leave(ctx, status, ""); }

void fatal(AsmContext& ctx, ExitStatus status, FILE* stream, const char* text) {
    fputs(text, stream);
    leave(ctx, status, text);
}

void fatal_file(AsmContext& ctx, const char* format, const std::string& name) {
    const int error = errno;
    fprintf(ctx.console, format, name.c_str());
    report_gnu_file_error(ctx, name, error);
    snprintf(ctx.message, sizeof ctx.message, format, name.c_str());
    leave(ctx, STATUS_FILE_OR_MEMORY, ctx.message);
}

void* asm_alloc(AsmContext& ctx, size_t size) {
    ++ctx.alloc_count;
    if (ctx.alloc_countdown >= 0 && ctx.alloc_countdown-- == 0) return nullptr;
    return malloc(size);
}
