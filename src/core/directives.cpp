// SPDX-License-Identifier: MIT
// Directives: location, equates, data bytes and reserved memory.
#include "core/directives.h"

#include "core/asm_context.h"
#include "core/expression.h"
#include "output/diagnostics.h"
#include "output/listing.h"
#include "output/messages.h"

namespace {

void check_operand_end(AsmContext& ctx) {
    if (ctx.operand_text[ctx.operand_ptr] != '\0') report_error(ctx, DIAG_EXTRA_IN_OPERAND);
}

// The expression just evaluated used a symbol that is undefined or defined further down.
bool forward_reference(const AsmContext& ctx) { return ctx.forward_line > ctx.line_count; }

void add_data_byte(AsmContext& ctx, uint8_t byte) {
    // An operand field spans one line at most, so DATA_BYTES_MAX is never reached.
    if (ctx.data_count < DATA_BYTES_MAX) ctx.data_bytes[ctx.data_count++] = byte;
}

void directive_org(AsmContext& ctx) {
    ctx.location = evaluate_expression(ctx);  // '*' still reads the old location
    check_operand_end(ctx);
    if (forward_reference(ctx)) report_error(ctx, DIAG_FORWARD_ORG);
    if (ctx.label_symbol != nullptr) {
        ctx.label_symbol->value = ctx.location;
        ctx.label_symbol->flags |= SYM_ORG | SYM_DEFINED;
    }
    format_listing(ctx, LIST_DIRECTIVE, ctx.location);
}

void directive_equate(AsmContext& ctx, bool is_set) {
    const uint16_t value = evaluate_expression(ctx);
    check_operand_end(ctx);
    SymbolNode* symbol = ctx.label_symbol;
    if (symbol != nullptr) {
        symbol->value = value;
        symbol->flags |= SYM_EQUATED;
        if (is_set && !(symbol->flags & SYM_SET)) report_error(ctx, DIAG_SET_CHANGED);
        if (ctx.defined_mask & SYM_DEFINED) symbol->flags |= SYM_DEFINED;
        // Later uses count as forward references, as they did in pass 1.
        if (forward_reference(ctx)) symbol->line = LINE_FORWARD;
    } else {
        report_error(ctx, DIAG_EQU_NEEDS_LABEL);
    }
    format_listing(ctx, LIST_EQUATE, value);
}

// FCB and FDB: expressions separated by commas, one or two bytes each.
void directive_bytes(AsmContext& ctx, bool words) {
    for (;;) {
        const uint16_t value = evaluate_expression(ctx);
        if (words) add_data_byte(ctx, static_cast<uint8_t>(value >> 8));
        add_data_byte(ctx, static_cast<uint8_t>(value & 0xFF));
        if (ctx.operand_text[ctx.operand_ptr] != ',') break;
        ++ctx.operand_ptr;
    }
    check_operand_end(ctx);
}

// FCC: the first character delimits the string; no closing delimiter runs to the end.
void directive_fcc(AsmContext& ctx) {
    const char* text = ctx.operand_text;
    const char delimiter = text[ctx.operand_ptr];
    if (delimiter == '\0') return;
    ++ctx.operand_ptr;
    while (text[ctx.operand_ptr] != '\0' && text[ctx.operand_ptr] != delimiter) {
        add_data_byte(ctx, static_cast<uint8_t>(text[ctx.operand_ptr++]));
    }
    if (text[ctx.operand_ptr] == delimiter) ++ctx.operand_ptr;
}

void directive_rmb(AsmContext& ctx) {
    ctx.insn_length = evaluate_expression(ctx);
    check_operand_end(ctx);
    if (forward_reference(ctx)) report_error(ctx, DIAG_FORWARD_RMB);
    format_listing(ctx, LIST_DIRECTIVE, ctx.location);
}

}  // namespace

void process_directive(AsmContext& ctx) {
    switch (ctx.opcode) {
    case DIR_ORG: directive_org(ctx); break;
    case DIR_EQU: directive_equate(ctx, false); break;
    case DIR_SET: directive_equate(ctx, true); break;
    case DIR_FCB: directive_bytes(ctx, false); break;
    case DIR_FDB: directive_bytes(ctx, true); break;
    case DIR_FCC: directive_fcc(ctx); break;
    case DIR_RMB: directive_rmb(ctx); break;
    default:  // END, OPT, NAM: listed, nothing else
        format_listing(ctx, LIST_DIRECTIVE, ctx.location);
        break;
    }
    // Every directive but EQU and SET leaves its label defined, whatever its flags.
    if (ctx.opcode != DIR_EQU && ctx.opcode != DIR_SET && ctx.label_symbol != nullptr) {
        ctx.label_symbol->flags |= SYM_DEFINED;
    }
}
