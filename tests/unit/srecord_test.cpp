// SPDX-License-Identifier: MIT
// S-record writer: record boundaries, checksums, the S9 record and option l.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/asm_context.h"
#include "output/srecord.h"

namespace {

// Feeds (address, byte) pairs to a fresh writer and returns the object file text.
std::string write_object(const std::vector<std::pair<uint16_t, uint8_t>>& bytes, bool list_only = false) {
    char* data = nullptr;
    size_t size = 0;
    AsmContext ctx;
    ctx.opt_list_only = list_only;
    // The stream keeps the addresses of data and size and updates them when it is flushed or
    // closed, so both are read only after fclose. The buffer then belongs to the caller, who frees
    // it.
    ctx.object_file = open_memstream(&data, &size);
    object_init(ctx);
    for (const auto& [address, byte] : bytes) object_put_byte(ctx, address, byte);
    // Writes the record still being filled, if there is one, and then the S9 record.
    object_finish(ctx);
    fclose(ctx.object_file);
    std::string text(data, size);
    free(data);
    return text;
}

// Gives the bytes consecutive addresses; from is 16 bits wide, so FFFF is followed by 0000.
std::vector<std::pair<uint16_t, uint8_t>> run(uint16_t from, std::vector<uint8_t> bytes) {
    std::vector<std::pair<uint16_t, uint8_t>> out;
    for (uint8_t b : bytes) out.emplace_back(from++, b);
    return out;
}

TEST(SRecord, Records) {
    std::vector<uint8_t> count33;
    for (int i = 0; i <= 0x20; ++i) count33.push_back(static_cast<uint8_t>(i));
    // A full record holds 32 data bytes, and its count 23 hex is 35: two address bytes, 32 data
    // bytes and the checksum. The sum of count, address and data is 303 hex; the complement of its
    // low byte 03 is FC. The 33rd byte goes into a record of its own at F020.
    std::string full = "S123F000";
    for (int i = 0; i < 32; ++i) {
        char hex[3];
        snprintf(hex, sizeof hex, "%02X", i);
        full += hex;
    }
    full += "FC\n";

    auto gap = run(0x0200, {0x01, 0x02});
    gap.emplace_back(0x0300, 0x03);
    auto back = run(0x0300, {0xAA});
    back.emplace_back(0x0100, 0xBB);

    // A record ends when the next address does not follow on, be it higher or lower. FFFF to 0000
    // does follow on, so the wrap stays in one record.
    const struct {
        const char* name;
        std::vector<std::pair<uint16_t, uint8_t>> bytes;
        std::string expected;
    } cases[] = {
        {"three bytes", run(0x0100, {0x86, 0x01, 0x39}), "S106010086013938\nS9030000FC\n"},
        {"no bytes", {}, "S9030000FC\n"},
        {"33 bytes", run(0xF000, count33), full + "S104F02020CB\nS9030000FC\n"},
        {"gap", gap, "S10502000102F5\nS104030003F5\nS9030000FC\n"},
        {"going back", back, "S1040300AA4E\nS1040100BB3F\nS9030000FC\n"},
        {"first byte at FFFF", run(0xFFFF, {0x12}), "S104FFFF12EB\nS9030000FC\n"},
        {"wrap to 0000", run(0xFFFF, {0x12, 0x34}), "S105FFFF1234B6\nS9030000FC\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(write_object(c.bytes), c.expected);
    }
}

TEST(SRecord, ListOnlyWritesNothing) {
    EXPECT_EQ(write_object(run(0x0100, {0x86, 0x01}), true), "");
}

TEST(SRecord, OtherModesDoNothing) {
    char* data = nullptr;
    size_t size = 0;
    AsmContext ctx;
    ctx.object_file = open_memstream(&data, &size);
    object_init(ctx);
    // Neither 7 nor -1 is a mode the writer knows, so the byte must reach neither the file nor the
    // record buffer.
    object_output(ctx, 7, 0x1234, 0x56);
    object_output(ctx, -1, 0x1234, 0x56);
    fclose(ctx.object_file);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(ctx.srec.byte_count, 0);
    free(data);
}

}  // namespace
