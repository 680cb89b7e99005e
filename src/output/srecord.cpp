// SPDX-License-Identifier: MIT
// S-record object writer: collects consecutive bytes into one pending S1 record.
#include "output/srecord.h"

#include <cstring>

#include "core/asm_context.h"
#include "output/text_writers.h"

namespace {

inline constexpr int RECORD_BYTES = 32;  // data bytes of a full S1 record

// Writes the pending record when it holds a byte, then opens an empty one at next_address.
void srec_flush(AsmContext& ctx) {
    SRecordState& s = ctx.srec;
    if (s.byte_count > 0) {
        s.hex_text[s.hex_pos] = '\0';
        const unsigned length = s.byte_count + 3u;  // address, data and checksum bytes
        const unsigned sum = (length + (s.record_address >> 8) + (s.record_address & 0xFF) +
                              s.byte_sum) & 0xFF;
        if (!ctx.opt_list_only && ctx.object_file != nullptr) {
            // "S1%02X%04X%s%02X\n": length, address, data digits, checksum
            char record[2 + 2 + 4 + sizeof s.hex_text + 2 + 1];
            char* out = record;
            *out++ = 'S';
            *out++ = '1';
            out = put_hex2(out, length);
            out = put_hex4(out, s.record_address);
            memcpy(out, s.hex_text, s.hex_pos);
            out = put_hex2(out + s.hex_pos, sum ^ 0xFF);
            *out++ = '\n';
            fwrite(record, 1, static_cast<size_t>(out - record), ctx.object_file);
        }
    }
    s.record_address = s.next_address;
    s.byte_count = 0;
    s.byte_sum = 0;
    s.hex_pos = 0;
    s.hex_text[0] = '\0';
}

}  // namespace

void object_init(AsmContext& ctx) { ctx.srec = SRecordState{}; }

void object_output(AsmContext& ctx, int mode, uint16_t address, uint16_t byte) {
    SRecordState& s = ctx.srec;
    if (mode == OBJECT_PUT_BYTE) {
        const uint8_t b = byte & 0xFF;
        if (address != s.next_address || s.byte_count >= RECORD_BYTES) {
            s.next_address = address;
            srec_flush(ctx);
        }
        put_hex2(s.hex_text + s.hex_pos, b);  // "%02X"
        s.hex_text[s.hex_pos + 2] = '\0';
        s.hex_pos += 2;
        ++s.byte_count;
        s.byte_sum = static_cast<uint8_t>(s.byte_sum + b);
        s.next_address = static_cast<uint16_t>(s.next_address + 1);
    } else if (mode == OBJECT_FINISH) {
        srec_flush(ctx);
        if (!ctx.opt_list_only && ctx.object_file != nullptr) fputs("S9030000FC\n", ctx.object_file);
    }
}
