// Listing writer: formats the listing kinds into ctx.message and routes them.
#include "output/listing.h"

#include <cstring>

#include "core/asm_context.h"

namespace {

inline constexpr int TRUNCATE_COLUMNS = 79;  // option t keeps this many columns and a line feed

}  // namespace

void format_listing(AsmContext& ctx, ListKind kind, uint16_t address) {
    if (ctx.pass != 2) return;  // pass 1 lists nothing
    char* out = ctx.message;
    const size_t size = sizeof ctx.message;
    const unsigned line = ctx.line_number;  // "%05u": above 32767 the counter shows unsigned
    const char* label = ctx.label_text;
    const char* mnemonic = ctx.mnemonic_text;
    const char* operand = ctx.operand_text;
    const char* comment = ctx.source_line + ctx.scan_pos;
    const unsigned op = static_cast<unsigned>(ctx.opcode) & 0xFF;
    const unsigned hi = ctx.operand_value >> 8;
    const unsigned lo = ctx.operand_value & 0xFF;
    switch (kind) {
    case LIST_COMMENT:
        snprintf(out, size, "%05u                %s", line, ctx.source_line);
        break;
    case LIST_DIRECTIVE:
        snprintf(out, size, "%05u %04X           %-8s %-7s %-16s %s", line, address, label,
                 mnemonic, operand, comment);
        break;
    case LIST_EQUATE:
        snprintf(out, size, "%05u      %04X      %-8s %-7s %-16s %s", line, address, label,
                 mnemonic, operand, comment);
        break;
    case LIST_DATA:
        snprintf(out, size, "%05u %04X %-9s %-8s %-7s %-16s %s", line, ctx.location,
                 ctx.data_hex_text, label, mnemonic, operand, comment);
        break;
    case LIST_DATA_MORE:
        snprintf(out, size, "      %04X %-9s\n", address, ctx.data_hex_text);
        break;
    case LIST_CODE1:
        snprintf(out, size, "%05u %04X %02X        %-8s %-7s %-16s %s", line, ctx.location, op,
                 label, mnemonic, operand, comment);
        break;
    case LIST_CODE2:
        snprintf(out, size, "%05u %04X %02X %02X     %-8s %-7s %-16s %s", line, ctx.location, op,
                 lo, label, mnemonic, operand, comment);
        break;
    case LIST_CODE3:
        snprintf(out, size, "%05u %04X %02X %02X %02X  %-8s %-7s %-16s %s", line, ctx.location,
                 op, hi, lo, label, mnemonic, operand, comment);
        break;
    case LIST_LABEL_ONLY:
        snprintf(out, size, "%05u %04X           %-8s\n", line, ctx.location, label);
        break;
    case LIST_EMPTY:
        snprintf(out, size, "%05u\n", line);
        break;
    }
}

void data_hex_reset(AsmContext& ctx) {
    ctx.data_hex_ptr = 0;
    ctx.data_hex_text[0] = '\0';
}

void data_hex_add(AsmContext& ctx, uint8_t byte) {
    if (ctx.data_hex_ptr + 3 >= static_cast<int>(sizeof ctx.data_hex_text)) return;  // three bytes fit
    snprintf(ctx.data_hex_text + ctx.data_hex_ptr, sizeof ctx.data_hex_text - ctx.data_hex_ptr,
             "%02X ", byte);
    ctx.data_hex_ptr += 3;
}

void emit_listing_line(AsmContext& ctx, bool main_line) {
    if (main_line && ctx.opt_truncate && strlen(ctx.message) > TRUNCATE_COLUMNS) {
        ctx.message[TRUNCATE_COLUMNS] = '\n';
        ctx.message[TRUNCATE_COLUMNS + 1] = '\0';
    }
    if (!ctx.opt_object_only && ctx.list_file != nullptr) fputs(ctx.message, ctx.list_file);
    if (ctx.opt_console) fputs(ctx.message, ctx.console);
}
