// SPDX-License-Identifier: MIT
// Diagnostics queue: report_error queues and counts, flush_errors prints below the listing line.
#include "output/diagnostics.h"

#include <cstdlib>
#include <cstring>

#include "core/asm_context.h"
#include "core/exit_status.h"
#include "output/messages.h"
#include "output/text_writers.h"

void report_error(AsmContext& ctx, const char* text) {
    if (ctx.pass != 2) return;  // pass 1 finds every condition again in pass 2
    auto* node = static_cast<ErrorNode*>(asm_alloc(ctx, sizeof(ErrorNode)));
    if (node == nullptr) fatal(ctx, STATUS_FILE_OR_MEMORY, ctx.errors, MSG_NODE_OVERFLOW);
    const size_t size = strlen(text) + 1;
    auto* copy = static_cast<char*>(asm_alloc(ctx, size));
    if (copy == nullptr) {
        free(node);  // not queued yet: nothing else would ever free it
        fatal(ctx, STATUS_FILE_OR_MEMORY, ctx.errors, MSG_STRING_OVERFLOW);
    }
    memcpy(copy, text, size);
    node->text = copy;
    node->next = nullptr;
    // A line raises a handful of diagnostics at most, so the walk to the end stays short.
    ErrorNode** link = &ctx.error_head;
    while (*link != nullptr) link = &(*link)->next;
    *link = node;
    if (ctx.error_count < INT32_MAX) ++ctx.error_count;
}

void flush_errors(AsmContext& ctx) {
    if (ctx.pass != 2) return;
    ErrorNode* node = ctx.error_head;
    while (node != nullptr) {
        // message holds "%05u  %s" of the line number and the text; the list file and a
        // console listing take the text alone.
        char* text = put_blanks(put_decimal5(ctx.message, ctx.line_number), 2);
        const size_t text_length = strlen(node->text);
        memcpy(text, node->text, text_length + 1);
        if (!ctx.opt_object_only && ctx.list_file != nullptr) fwrite(text, 1, text_length, ctx.list_file);
        if (ctx.opt_console) {
            fwrite(text, 1, text_length, ctx.console);
        } else {
            fwrite(ctx.message, 1, static_cast<size_t>(text - ctx.message) + text_length, ctx.console);
        }
        if (ctx.gnu_diagnostics) {
            // The form editors and build tools read: file, line as the editor counts it, text.
            const bool fed = text_length > 0 && node->text[text_length - 1] == '\n';
            const int shown = static_cast<int>(fed ? text_length - 1 : text_length);
            fprintf(ctx.errors, "%s:%lu: error: %.*s\n", ctx.source_name.c_str(),
                    static_cast<unsigned long>(ctx.editor_line), shown, node->text);
        }
        ErrorNode* next = node->next;
        free(node->text);
        free(node);
        node = next;
    }
    ctx.error_head = nullptr;
}
