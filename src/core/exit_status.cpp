// SPDX-License-Identifier: MIT
// The one door out of the program, write-error checks and the engine's allocator.
#include "core/exit_status.h"

#include <cstdlib>

#include "core/asm_context.h"
#include "output/messages.h"

namespace {

// Flushes stream and tells whether everything written to it so far reached its file.
bool stream_ok(FILE* stream) {
    if (stream == nullptr) return true;
    bool ok = fflush(stream) == 0;
    return !ferror(stream) && ok;
}

// Reports a failed stream once: the failure flag is cleared after the report.
void report_write_error(FILE* stream, const char* format, const std::string& name) {
    fprintf(stderr, format, name.c_str());
    clearerr(stream);
}

}  // namespace

bool asm_check_writes(AsmContext& ctx) {
    bool ok = true;
    if (!stream_ok(ctx.object_file)) {
        report_write_error(ctx.object_file, MSG_OBJECT_WRITE_ERROR, ctx.object_name);
        ok = false;
    }
    if (!stream_ok(ctx.list_file)) {
        report_write_error(ctx.list_file, MSG_LISTING_WRITE_ERROR, ctx.list_name);
        ok = false;
    }
    FILE* console = ctx.console != nullptr ? ctx.console : stdout;
    if (!stream_ok(console) || ctx.console_closed) {
        report_write_error(console, MSG_CONSOLE_WRITE_ERROR, std::string());
        ctx.console_closed = false;
        ok = false;
    }
    return ok;
}

void asm_exit(AsmContext& ctx, ExitStatus status) {
    bool ok = asm_check_writes(ctx);
    // Closing reports what the last flush could not (a full disk on close, say).
    if (ctx.object_file != nullptr && fclose(ctx.object_file) != 0 && ok) {
        fprintf(stderr, MSG_OBJECT_WRITE_ERROR, ctx.object_name.c_str());
        ok = false;
    }
    ctx.object_file = nullptr;
    if (ctx.list_file != nullptr && fclose(ctx.list_file) != 0 && ok) {
        fprintf(stderr, MSG_LISTING_WRITE_ERROR, ctx.list_name.c_str());
        ok = false;
    }
    ctx.list_file = nullptr;
    if (!ok) status = STATUS_FILE_OR_MEMORY;
#ifdef ASM_SEAMS
    if (asm_exit_hook != nullptr) asm_exit_hook(status);
#endif
    exit(status);
}

void fatal(AsmContext& ctx, ExitStatus status, FILE* stream, const char* text) {
    fputs(text, stream);
    asm_exit(ctx, status);
}

void fatal_file(AsmContext& ctx, const char* format, const std::string& name) {
    fprintf(ctx.console, format, name.c_str());
    asm_exit(ctx, STATUS_FILE_OR_MEMORY);
}

#ifdef ASM_SEAMS
ExitHook asm_exit_hook = nullptr;
#endif

void* asm_alloc(AsmContext& ctx, size_t size) {
#ifdef ASM_SEAMS
    ++ctx.alloc_count;
    if (ctx.alloc_countdown >= 0 && ctx.alloc_countdown-- == 0) return nullptr;
#else
    (void)ctx;
#endif
    return malloc(size);
}
