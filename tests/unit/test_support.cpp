// Runs both passes over a source held in memory, with memory streams for every output.
#include "test_support.h"

#include <cstdio>
#include <cstdlib>
#include <regex>

#include "core/asm_context.h"
#include "core/line_pass.h"
#include "frontend/options.h"
#include "frontend/run.h"
#include "output/srecord.h"

namespace {

struct MemoryStream {
    char*  data = nullptr;
    size_t size = 0;
    FILE*  file = nullptr;
    MemoryStream() { file = open_memstream(&data, &size); }
    std::string take() {
        fclose(file);
        std::string text(data, size);
        free(data);
        return text;
    }
};

void release_symbols(AsmContext& ctx) {
    for (SymbolNode* node = ctx.symbol_head; node != nullptr;) {
        SymbolNode* next = node->next;
        free(node);
        node = next;
    }
    free(ctx.symbol_index.slots);
}

}  // namespace

AsmRun assemble_text(const CpuProfile& cpu, const std::string& source, const std::string& options) {
    AsmContext ctx;
    ctx.cpu = &cpu;
    for (char letter : options) option_set(ctx, letter);
    ctx.source_name = "test.asm";
    ctx.object_name = "test.s19";
    ctx.list_name = "test.lst";
    ctx.source_file = tmpfile();
    fwrite(source.data(), 1, source.size(), ctx.source_file);
    rewind(ctx.source_file);
    MemoryStream listing, object, console;
    if (!ctx.opt_list_only) ctx.object_file = object.file;
    if (!ctx.opt_object_only) ctx.list_file = listing.file;
    ctx.console = console.file;
    object_init(ctx);
    AsmRun run;
    run.status = assemble_files(ctx);
    fclose(ctx.source_file);
    run.listing = listing.take();
    run.object = object.take();
    run.console = std::regex_replace(console.take(), std::regex("\t\t\t[0-9]+ bytes free"), "\t\t\t# bytes free");
    release_symbols(ctx);
    return run;
}

std::string listing_of_last_line(const std::string& listing) {
    std::string body = listing.substr(0, listing.rfind("\nTotal error(s)"));
    // Drop the empty line that precedes the total, then find the start of the last source line:
    // the last line that begins with five digits.
    if (!body.empty() && body.back() == '\n') body.pop_back();
    size_t pos = body.size();
    while (pos > 0) {
        const size_t start = body.rfind('\n', pos - 1);
        const size_t begin = start == std::string::npos ? 0 : start + 1;
        if (body.size() - begin >= 5 && std::isdigit(static_cast<unsigned char>(body[begin])) &&
            std::isdigit(static_cast<unsigned char>(body[begin + 4]))) {
            return body.substr(begin) + "\n";
        }
        if (start == std::string::npos) break;
        pos = start;
    }
    return body;
}
