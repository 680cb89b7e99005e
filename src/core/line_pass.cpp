// SPDX-License-Identifier: MIT
// The line pass: reads each source line and drives scanner, label, operation, listing, output.
#include "core/line_pass.h"

#include <cstdlib>
#include <cstring>

#include "core/ascii.h"
#include "core/asm_context.h"
#include "core/directives.h"
#include "core/encoder.h"
#include "core/exit_status.h"
#include "core/observer.h"
#include "core/scanner.h"
#include "core/symbols.h"
#include "output/diagnostics.h"
#include "output/listing.h"
#include "output/messages.h"
#include "output/srecord.h"

namespace {

inline constexpr size_t READ_BUFFER = 1 << 16;  // bytes read from the source at a time
inline constexpr int END_OF_SOURCE = -1;

// Eight bytes of text as a number whose lowest byte is the first of them.
inline uint64_t load_first_low(const unsigned char* bytes) {
    uint64_t word;
    memcpy(&word, bytes, 8);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    return word;
}

// Next raw byte of the source, or END_OF_SOURCE. A read error ends the run.
int next_raw_byte(AsmContext& ctx) {
    SourceReader& r = ctx.reader;
    if (r.pos == r.len) {
        if (r.ended) return END_OF_SOURCE;
        if (r.buffer.empty()) r.buffer.resize(READ_BUFFER);
        r.len = fread(r.buffer.data(), 1, r.buffer.size(), ctx.source_file);
        r.pos = 0;
        if (r.len == 0) {
            if (ferror(ctx.source_file)) fatal_file(ctx, MSG_SOURCE_READ_ERROR, ctx.source_name);
            r.ended = true;
            return END_OF_SOURCE;
        }
    }
    return r.buffer[r.pos++];
}

// Next byte of the source as text: CR and NUL dropped, 0x1A ends the file, and a last line
// without a line feed is given one, so that it is assembled like every other line.
int next_text_byte(AsmContext& ctx) {
    SourceReader& r = ctx.reader;
    for (;;) {
        const int byte = r.ended ? END_OF_SOURCE : next_raw_byte(ctx);
        if (byte == 0x0D || byte == 0x00) continue;
        if (byte == 0x1A) r.ended = true;
        if (byte == 0x1A || byte == END_OF_SOURCE) {
            r.ended = true;
            r.pos = r.len;
            if (r.line_open && !r.lf_supplied) {
                r.lf_supplied = true;
                r.line_open = false;
                return '\n';
            }
            return END_OF_SOURCE;
        }
        r.line_open = byte != '\n';
        return byte;
    }
}

}  // namespace

bool is_data_directive(const AsmContext& ctx) {
    return ctx.insn_class == CLASS_DIRECTIVE &&
           (ctx.opcode == DIR_FCB || ctx.opcode == DIR_FDB || ctx.opcode == DIR_FCC);
}

int instruction_bytes(const AsmContext& ctx, uint8_t bytes[3]) {
    if (ctx.insn_class == CLASS_DIRECTIVE || ctx.insn_length < 1 || ctx.insn_length > 3) return 0;
    bytes[0] = static_cast<uint8_t>(ctx.opcode);
    if (ctx.insn_length == 2) bytes[1] = static_cast<uint8_t>(ctx.operand_value & 0xFF);
    if (ctx.insn_length == 3) {
        bytes[1] = static_cast<uint8_t>(ctx.operand_value >> 8);
        bytes[2] = static_cast<uint8_t>(ctx.operand_value & 0xFF);
    }
    return ctx.insn_length;
}

// Whether the operand field is scanned: not for instructions without operand, register forms
// of the memory classes, END, or an unrecognised mnemonic.
bool takes_operand(const AsmContext& ctx) {
    switch (ctx.insn_class) {
    case CLASS_INHERENT:
    case CLASS_STACK:
    case CLASS_INVALID:
        return false;
    case CLASS_MEMORY:
    case CLASS_SHIFT_D:
        return ctx.mnemonic_text[3] != ' ';
    case CLASS_DIRECTIVE:
        return ctx.opcode != DIR_END;
    default:
        return true;
    }
}

namespace {

// Takes up to three data bytes into the hex text and the object, starting at data_address.
void list_data_bytes(AsmContext& ctx) {
    data_hex_reset(ctx);
    for (int n = 0; n < 3 && ctx.data_listed < ctx.data_count; ++n) {
        const uint8_t byte = ctx.data_bytes[ctx.data_listed++];
        data_hex_add(ctx, byte);
        object_put_byte(ctx, ctx.data_address, byte);
        ctx.data_address = static_cast<uint16_t>(ctx.data_address + 1);
    }
}

// Listing text of an instruction line, and its object bytes in pass 2.
void list_instruction(AsmContext& ctx) {
    switch (ctx.insn_length) {
    case 1: format_listing(ctx, LIST_CODE1, 0); break;
    case 2: format_listing(ctx, LIST_CODE2, 0); break;
    case 3: format_listing(ctx, LIST_CODE3, 0); break;
    default:
        if (ctx.insn_class != CLASS_INVALID) {
            format_listing(ctx, LIST_DIRECTIVE, ctx.location);  // an unusable operand: no bytes
        } else if (ctx.label_text[0] != '\0') {
            format_listing(ctx, LIST_LABEL_ONLY, 0);
        } else {
            format_listing(ctx, LIST_EMPTY, 0);
        }
        return;
    }
    if (ctx.pass != 2 || ctx.opt_list_only) return;
    uint8_t bytes[3] = {};
    const int count = instruction_bytes(ctx, bytes);  // 1 to 3 here
    const uint16_t at = ctx.location;
    object_put_byte(ctx, at, bytes[0]);
    if (count >= 2) object_put_byte(ctx, static_cast<uint16_t>(at + 1), bytes[1]);
    if (count == 3) object_put_byte(ctx, static_cast<uint16_t>(at + 2), bytes[2]);
}

// Assembles one non-comment line up to its advance; the listing text is left in message.
void assemble_line(AsmContext& ctx) {
    scan_label(ctx);
    scan_mnemonic(ctx);
    if (takes_operand(ctx)) scan_operand(ctx);
    handle_label(ctx);

    ctx.operand_ptr = 0;
    ctx.insn_length = 0;
    ctx.operand_mode = -1;
    ctx.data_count = 0;
    if (ctx.insn_class == CLASS_DIRECTIVE) {
        process_directive(ctx);
    } else {
        encode_instruction(ctx);
    }
    mark_label_defined(ctx);

    const bool data = is_data_directive(ctx);
    if (data && ctx.pass == 2) {
        ctx.data_listed = 0;
        ctx.data_address = ctx.location;
        list_data_bytes(ctx);
        format_listing(ctx, LIST_DATA, 0);
    } else if (ctx.insn_class != CLASS_DIRECTIVE) {
        list_instruction(ctx);
    }

    const int advance = !data ? ctx.insn_length : (ctx.pass == 1 ? ctx.data_count : ctx.data_listed);
    ctx.location = static_cast<uint16_t>(ctx.location + advance);
}

}  // namespace

void source_rewind(AsmContext& ctx) {
    if (fseek(ctx.source_file, 0, SEEK_SET) != 0) fatal_file(ctx, MSG_SOURCE_READ_ERROR, ctx.source_name);
    clearerr(ctx.source_file);
    SourceReader& r = ctx.reader;
    r.pos = r.len = 0;
    r.ended = r.line_open = r.lf_supplied = false;
}

bool read_source_line(AsmContext& ctx) {
    ctx.line_number = static_cast<uint16_t>(ctx.line_number + 1);
    if (ctx.line_count < LINE_FORWARD - 1) ++ctx.line_count;
    if (!ctx.line_was_cut) ++ctx.editor_line;  // the rest of a cut line is the same editor line
    int length = 0;
    // Plain bytes are taken straight from the read-ahead; a line feed ends the line there. CR,
    // NUL, the end mark, the end of the read-ahead and the end of the file take the careful
    // path below, which goes on where this one stopped.
    SourceReader& r = ctx.reader;
    bool line_fed = false;
    if (!r.ended) {
        const unsigned char* bytes = r.buffer.data();
        char* line = ctx.source_line;
        size_t pos = r.pos;  // kept here: stores into line could otherwise alias it
        const size_t room = SOURCE_LINE_MAX;
        const size_t end = r.len - pos < room ? r.len : pos + room;
        // Eight bytes at a time while none of them is one of the four: the bytes go over whole
        // and the first of the four, if any, is found where the byte loop below takes it up.
        while (end - pos >= 8) {
            const uint64_t word = load_first_low(bytes + pos);
            const uint64_t found = zero_byte_mask(word) | zero_byte_mask(word ^ (BYTE_ONES * 0x0A)) |
                                   zero_byte_mask(word ^ (BYTE_ONES * 0x0D)) |
                                   zero_byte_mask(word ^ (BYTE_ONES * 0x1A));
            memcpy(line + length, bytes + pos, 8);  // inside the line: end - pos bounds length too
            if (found != 0) {
                const int plain = __builtin_ctzll(found) / 8;
                length += plain;
                pos += static_cast<size_t>(plain);
                break;
            }
            length += 8;
            pos += 8;
        }
        while (pos < end) {
            const unsigned char byte = bytes[pos];
            if (byte <= 0x1A) {  // the control characters, among them the few that need care
                if (byte == 0x0D || byte == 0x00 || byte == 0x1A) break;
                if (byte == '\n') {
                    line[length++] = '\n';
                    ++pos;
                    line_fed = true;
                    break;
                }
            }
            line[length++] = static_cast<char>(byte);
            ++pos;
        }
        r.pos = pos;
        if (length > 0) r.line_open = !line_fed;
        // Reading ahead lets the symbol table fetch what the coming lines will look up.
        if (line_fed) symbol_look_ahead(ctx, bytes + pos, r.len - pos);
    }
    while (!line_fed && length < SOURCE_LINE_MAX) {
        const int byte = next_text_byte(ctx);
        if (byte == END_OF_SOURCE) break;
        ctx.source_line[length++] = static_cast<char>(byte);
        if (byte == '\n') break;
    }
    ctx.source_line[length] = '\0';
    ctx.line_was_cut = length == SOURCE_LINE_MAX && ctx.source_line[length - 1] != '\n';
    return length > 0;
}

void assemble_pass(AsmContext& ctx, int pass) {
    ctx.pass = pass;
    ctx.line_number = 0;
    ctx.line_count = 0;
    ctx.editor_line = 0;
    ctx.line_was_cut = false;
    ctx.location = 0;
    ctx.data_count = 0;
    ctx.data_listed = 0;
    // Every line that holds a character ends with a line feed or is a part of a longer line,
    // so a read that finds nothing is the end of the file.
    while (read_source_line(ctx)) {
        const uint16_t line_location = ctx.location;
        const bool comment = ctx.source_line[0] == '*';
        if (comment) {
            format_listing(ctx, LIST_COMMENT, 0);
        } else {
            assemble_line(ctx);
        }
        if (ctx.observer != nullptr && ctx.observer->line != nullptr) {
            ctx.observer->line(ctx.observer->data, ctx, line_location, comment);
        }
        ctx.label_text[0] = '\0';
        ctx.mnemonic_text[0] = '\0';
        ctx.operand_text[0] = '\0';
        if (pass != 2) continue;
        emit_listing_line(ctx, true);
        flush_errors(ctx);
        while (ctx.data_listed < ctx.data_count) {
            ctx.data_address = ctx.location;
            const int before = ctx.data_listed;
            list_data_bytes(ctx);
            format_listing(ctx, LIST_DATA_MORE, ctx.location);
            emit_listing_line(ctx, false);
            ctx.location = static_cast<uint16_t>(ctx.location + (ctx.data_listed - before));
        }
    }
}

void release_assembly(AsmContext& ctx) {
    symbol_release(ctx);
    for (char*& buffer : ctx.output_buffers) {
        free(buffer);
        buffer = nullptr;
    }
    for (ErrorNode* node = ctx.error_head; node != nullptr;) {
        ErrorNode* next = node->next;
        free(node->text);
        free(node);
        node = next;
    }
    ctx.error_head = nullptr;
}
