// SPDX-License-Identifier: MIT
// Diagnostics queue: source errors of pass 2, printed below the listing line that raised them.
#pragma once

struct AsmContext;

// Queues a copy of text and counts it; does nothing outside pass 2. text may be ctx.message.
void report_error(AsmContext& ctx, const char* text);

// Prints the queued diagnostics in order (list file, and console with or without the line
// number), frees them and empties the queue; does nothing outside pass 2.
void flush_errors(AsmContext& ctx);
