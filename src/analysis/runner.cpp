// SPDX-License-Identifier: MIT
// The in-process runner. Every stream of the run is a memory stream of its own; the exit door
// leads back here through the observer's stop callback, which throws RunStopped. The engine
// throws nothing itself: the exception only unwinds its plain frames, so every object on the
// way (the front end's strings, a tool's recorder) is destroyed as it should be.
#include "analysis/runner.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "core/asm_context.h"
#include "core/exit_status.h"
#include "core/line_pass.h"
#include "core/observer.h"
#include "frontend/options.h"
#include "frontend/run.h"
#include "output/messages.h"
#include "output/srecord.h"

namespace asm68 {
namespace {

// How the exit door comes back to the runner.
struct RunStopped {
    int status;
    std::string text;
};

[[noreturn]] void stop_run(void* /*data*/, int status, const char* text) {
    throw RunStopped{status, text != nullptr ? text : ""};
}

// An output stream that keeps what it is given and fails every write from byte fail_at on.
struct Sink {
    std::string data;
    long fail_at = -1;
    FILE* file = nullptr;
};

ssize_t sink_write(void* cookie, const char* buffer, size_t size) {
    auto* sink = static_cast<Sink*>(cookie);
    size_t take = size;
    if (sink->fail_at >= 0) {
        const size_t room = sink->data.size() < static_cast<size_t>(sink->fail_at)
                                ? static_cast<size_t>(sink->fail_at) - sink->data.size()
                                : 0;
        if (room == 0) return -1;
        if (take > room) take = room;  // a short write: the stream records an error
    }
    sink->data.append(buffer, take);
    return static_cast<ssize_t>(take);
}

// Opens sink's stream; false when the C library has no memory for it.
bool sink_open(Sink& sink, long fail_at, bool unbuffered) {
    sink.fail_at = fail_at;
    cookie_io_functions_t io = {nullptr, sink_write, nullptr, nullptr};
    sink.file = fopencookie(&sink, "w", io);
    if (sink.file != nullptr && unbuffered) setvbuf(sink.file, nullptr, _IONBF, 0);
    return sink.file != nullptr;
}

// The source (or the prompts' input) read from memory, without a copy; the engine rewinds it
// between the passes.
struct Source {
    std::string_view bytes;
    size_t pos = 0;
};

ssize_t source_read(void* cookie, char* buffer, size_t size) {
    auto* source = static_cast<Source*>(cookie);
    const size_t take = std::min(size, source->bytes.size() - source->pos);
    memcpy(buffer, source->bytes.data() + source->pos, take);
    source->pos += take;
    return static_cast<ssize_t>(take);
}

int source_seek(void* cookie, off_t* offset, int whence) {
    auto* source = static_cast<Source*>(cookie);
    const off_t base = whence == SEEK_SET ? 0
                         : whence == SEEK_CUR ? static_cast<off_t>(source->pos)
                                              : static_cast<off_t>(source->bytes.size());
    const off_t to = base + *offset;
    if (to < 0 || to > static_cast<off_t>(source->bytes.size())) return -1;
    source->pos = static_cast<size_t>(to);
    *offset = to;
    return 0;
}

FILE* source_open(Source& source) {
    cookie_io_functions_t io = {source_read, nullptr, source_seek, nullptr};
    return fopencookie(&source, "r", io);
}

// The streams of one run, closed here unless the engine closed them (asm_close closes the
// object and list files and leaves null behind).
struct Streams {
    Sink object, listing, console, errors;
    Source source;

    ~Streams() {
        for (Sink* sink : {&object, &listing, &console, &errors}) {
            if (sink->file != nullptr) fclose(sink->file);
        }
    }
};

// Runs start() over ctx with the door leading back here; fills the status, the allocations and,
// when the door was taken, the failure text. Returns whether it was.
template <typename Start>
bool run_to_exit(AsmContext& ctx, const AsmObserver* watcher, RunResult& run, Start start) {
    AsmObserver observer = watcher != nullptr ? *watcher : AsmObserver{};
    observer.stop = stop_run;
    ctx.observer = &observer;
    bool door = true;
    try {
        run.status = start();
        door = false;
    } catch (const RunStopped& stopped) {
        run.status = stopped.status;
        run.failure = stopped.text;
    } catch (const std::bad_alloc&) {  // a tool's observer ran out of memory
        run.status = STATUS_FILE_OR_MEMORY;
        run.failure = "out of memory\n";
    }
    run.failure_line = ctx.editor_line;
    run.allocations = ctx.alloc_count;
    ctx.observer = nullptr;
    return door;
}

// Takes the text of sink, once its stream is closed.
std::string take(Sink& sink) {
    if (sink.file != nullptr) fclose(sink.file);
    sink.file = nullptr;
    return std::move(sink.data);
}

// A fresh context on the heap (it is large) once the streams are open; null, with run ended
// for want of memory, when they are not or there is no room for it.
std::unique_ptr<AsmContext> new_context(RunResult& run, bool streams_open) {
    std::unique_ptr<AsmContext> made(streams_open ? new (std::nothrow) AsmContext : nullptr);
    if (made == nullptr) {
        run.status = STATUS_FILE_OR_MEMORY;
        run.stopped = true;
        run.failure = "out of memory\n";
    }
    return made;
}

}  // namespace

RunResult run_job(const Job& job) {
    RunResult run;
    Streams streams;
    const FaultPlan& plan = job.faults;
    std::unique_ptr<AsmContext> made = new_context(
        run, sink_open(streams.object, plan.object_fail_at, plan.unbuffered) &&
                 sink_open(streams.listing, plan.list_fail_at, plan.unbuffered) &&
                 sink_open(streams.console, plan.console_fail_at, plan.unbuffered) &&
                 sink_open(streams.errors, -1, true));
    if (made == nullptr) return run;
    AsmContext& ctx = *made;
    ctx.cpu = job.cpu;
    ctx.alloc_countdown = plan.fail_allocation;
    for (char letter : job.options) option_set(ctx, letter);
    ctx.source_name = "test.asm";
    ctx.object_name = "test.s19";
    ctx.list_name = "test.lst";
    streams.source.bytes = job.source;
    ctx.source_file = source_open(streams.source);
    if (!ctx.opt_list_only) ctx.object_file = streams.object.file;
    if (!ctx.opt_object_only) ctx.list_file = streams.listing.file;
    ctx.console = streams.console.file;
    ctx.errors = streams.errors.file;

    // The door is taken here only by a hard failure: the run's own end returns.
    run.stopped = run_to_exit(ctx, job.observer, run, [&] {
        if (ctx.source_file == nullptr) fatal(ctx, STATUS_FILE_OR_MEMORY, ctx.errors, "out of memory\n");
        if (job.passes_only) {
            assemble_pass(ctx, 1);
            ctx.error_count = 0;
            source_rewind(ctx);
            assemble_pass(ctx, 2);
            return ctx.error_count != 0 ? int{STATUS_DIAGNOSTICS} : int{STATUS_OK};
        }
        object_init(ctx);
        return asm_close(ctx, assemble_files(ctx));
    });
    // asm_close closed the files it was given and left null behind; the others are still ours.
    if (!ctx.opt_list_only && ctx.object_file == nullptr) streams.object.file = nullptr;
    if (!ctx.opt_object_only && ctx.list_file == nullptr) streams.listing.file = nullptr;
    if (ctx.source_file != nullptr) fclose(ctx.source_file);
    if (job.finished != nullptr) job.finished(job.finished_data, ctx);
    release_assembly(ctx);
    run.object = take(streams.object);
    run.listing = take(streams.listing);
    run.console = take(streams.console);
    run.errors = take(streams.errors);
    return run;
}

RunResult run_program_job(const CpuProfile& cpu, const std::vector<std::string>& args,
                          std::string_view input, const FaultPlan& plan) {
    std::vector<std::string> words{cpu.program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(&word[0]);
    argv.push_back(nullptr);

    RunResult run;
    Streams streams;
    std::unique_ptr<AsmContext> made = new_context(
        run, sink_open(streams.console, plan.console_fail_at, plan.unbuffered) && sink_open(streams.errors, -1, true));
    if (made == nullptr) return run;
    AsmContext& ctx = *made;
    ctx.alloc_countdown = plan.fail_allocation;
    streams.source.bytes = input;
    ctx.input = source_open(streams.source);
    ctx.console = streams.console.file;
    ctx.errors = streams.errors.file;
    // Every end of the program takes the door; a hard failure is one with a text or a status
    // other than the two a finished run ends with.
    run_to_exit(ctx, nullptr, run, [&]() -> int {
        if (ctx.input == nullptr) fatal(ctx, STATUS_FILE_OR_MEMORY, ctx.errors, "out of memory\n");
        run_with(ctx, cpu, static_cast<int>(words.size()), argv.data());
    });
    run.stopped = !run.failure.empty() || (run.status != STATUS_OK && run.status != STATUS_DIAGNOSTICS);
    if (ctx.input != nullptr) fclose(ctx.input);
    if (ctx.source_file != nullptr) fclose(ctx.source_file);
    // A run stopped before its end leaves its output files open; the closed ones are null.
    if (ctx.object_file != nullptr) fclose(ctx.object_file);
    if (ctx.list_file != nullptr) fclose(ctx.list_file);
    release_assembly(ctx);
    run.console = take(streams.console);
    run.errors = take(streams.errors);
    return run;
}

}  // namespace asm68
