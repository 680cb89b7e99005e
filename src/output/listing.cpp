// SPDX-License-Identifier: MIT
// Listing writer: formats the listing kinds into ctx.message and routes them.
#include "output/listing.h"

#include <cstring>

#include "core/asm_context.h"
#include "output/text_writers.h"

namespace {

inline constexpr int TRUNCATE_COLUMNS = 79;  // option t keeps this many columns and a line feed

// The four fields that end most listing texts: "%-8s %-7s %-16s %s" of label, mnemonic,
// operand and the comment text (the rest of the source line with its line feed).
char* put_fields(char* out, const AsmContext& ctx) {
    out = put_padded(out, ctx.label_text, 8);
    *out++ = ' ';
    out = put_padded(out, ctx.mnemonic_text, 7);
    *out++ = ' ';
    out = put_padded(out, ctx.operand_text, 16);
    *out++ = ' ';
    return put_text(out, ctx.source_line + ctx.scan_pos);
}

// Whether a listing text is written anywhere: to the list file or to the console.
bool listing_goes_out(const AsmContext& ctx) {
    return (!ctx.opt_object_only && ctx.list_file != nullptr) || ctx.opt_console;
}

}  // namespace

// Every text fits message: its variable parts come from one source line of at most 127
// characters, and the fixed columns and the paddings add fewer than 70.
void format_listing(AsmContext& ctx, ListKind kind, uint16_t address) {
    if (ctx.pass != 2) return;  // pass 1 lists nothing
    if (ctx.observer != nullptr && kind != LIST_DATA_MORE) {  // the tools learn it from the analysis
        const bool shown = kind != LIST_COMMENT && kind != LIST_EQUATE && kind != LIST_EMPTY;
        ctx.listed_address = !shown ? -1 : kind == LIST_DIRECTIVE ? address : ctx.location;
    }
    if (!listing_goes_out(ctx)) return;  // nothing would read the text
    char* out = ctx.message;
    const unsigned line = ctx.line_number;  // "%05u": above 32767 the counter shows unsigned
    const unsigned op = static_cast<unsigned>(ctx.opcode) & 0xFF;
    const unsigned hi = ctx.operand_value >> 8;
    const unsigned lo = ctx.operand_value & 0xFF;
    switch (kind) {
    case LIST_COMMENT:  // "%05u                %s": line, source line
        out = put_decimal5(out, line);
        out = put_blanks(out, 16);
        out = put_text(out, ctx.source_line);
        break;
    case LIST_DIRECTIVE:  // "%05u %04X           " fields: line, address
        out = put_decimal5(out, line);
        *out++ = ' ';
        out = put_hex4(out, address);
        out = put_blanks(out, 11);
        out = put_fields(out, ctx);
        break;
    case LIST_EQUATE:  // "%05u      %04X      " fields: line, value
        out = put_decimal5(out, line);
        out = put_blanks(out, 6);
        out = put_hex4(out, address);
        out = put_blanks(out, 6);
        out = put_fields(out, ctx);
        break;
    case LIST_DATA:  // "%05u %04X %-9s " fields: line, location, data hex text
        out = put_decimal5(out, line);
        *out++ = ' ';
        out = put_hex4(out, ctx.location);
        *out++ = ' ';
        out = put_padded(out, ctx.data_hex_text, 9);
        *out++ = ' ';
        out = put_fields(out, ctx);
        break;
    case LIST_DATA_MORE:  // "      %04X %-9s\n": address, data hex text
        out = put_blanks(out, 6);
        out = put_hex4(out, address);
        *out++ = ' ';
        out = put_padded(out, ctx.data_hex_text, 9);
        *out++ = '\n';
        break;
    case LIST_CODE1:  // "%05u %04X %02X        " fields: line, location, opcode
        out = put_decimal5(out, line);
        *out++ = ' ';
        out = put_hex4(out, ctx.location);
        *out++ = ' ';
        out = put_hex2(out, op);
        out = put_blanks(out, 8);
        out = put_fields(out, ctx);
        break;
    case LIST_CODE2:  // "%05u %04X %02X %02X     " fields: line, location, opcode, low byte
        out = put_decimal5(out, line);
        *out++ = ' ';
        out = put_hex4(out, ctx.location);
        *out++ = ' ';
        out = put_hex2(out, op);
        *out++ = ' ';
        out = put_hex2(out, lo);
        out = put_blanks(out, 5);
        out = put_fields(out, ctx);
        break;
    case LIST_CODE3:  // "%05u %04X %02X %02X %02X  " fields: line, location, opcode, high, low
        out = put_decimal5(out, line);
        *out++ = ' ';
        out = put_hex4(out, ctx.location);
        *out++ = ' ';
        out = put_hex2(out, op);
        *out++ = ' ';
        out = put_hex2(out, hi);
        *out++ = ' ';
        out = put_hex2(out, lo);
        out = put_blanks(out, 2);
        out = put_fields(out, ctx);
        break;
    case LIST_LABEL_ONLY:  // "%05u %04X           %-8s\n": line, location, label
        out = put_decimal5(out, line);
        *out++ = ' ';
        out = put_hex4(out, ctx.location);
        out = put_blanks(out, 11);
        out = put_padded(out, ctx.label_text, 8);
        *out++ = '\n';
        break;
    case LIST_EMPTY:  // "%05u\n": line
        out = put_decimal5(out, line);
        *out++ = '\n';
        break;
    }
    *out = '\0';
}

void data_hex_reset(AsmContext& ctx) {
    ctx.data_hex_ptr = 0;
    ctx.data_hex_text[0] = '\0';
}

void data_hex_add(AsmContext& ctx, uint8_t byte) {
    if (ctx.data_hex_ptr + 3 >= static_cast<int>(sizeof ctx.data_hex_text)) return;  // three bytes fit
    char* out = put_hex2(ctx.data_hex_text + ctx.data_hex_ptr, byte);  // "%02X "
    out[0] = ' ';
    out[1] = '\0';
    ctx.data_hex_ptr += 3;
}

void emit_listing_line(AsmContext& ctx, bool main_line) {
    if (!listing_goes_out(ctx)) return;
    size_t length = strlen(ctx.message);
    if (main_line && ctx.opt_truncate && length > TRUNCATE_COLUMNS) {
        ctx.message[TRUNCATE_COLUMNS] = '\n';
        ctx.message[TRUNCATE_COLUMNS + 1] = '\0';
        length = TRUNCATE_COLUMNS + 1;
    }
    if (!ctx.opt_object_only && ctx.list_file != nullptr) fwrite(ctx.message, 1, length, ctx.list_file);
    if (ctx.opt_console) fwrite(ctx.message, 1, length, ctx.console);
}
