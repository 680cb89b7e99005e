// SPDX-License-Identifier: MIT
// Loading an image file into the 64 KiB address space, with the faults that make it unusable.
#include "dis68/image.h"

#include <cstdio>

namespace dis68 {
namespace {

// Turns the records that image_read finds in a file into the flat 64 KiB Image. image_load places
// each record, stores its bytes one by one and refuses clashes, then derives the lowest and
// highest address held. It adds to the Image it is given, so that must be a fresh one, and after a
// failure it may be partly filled. Faults go through fail, which records line and text and returns
// false for the caller to pass on.
bool fail(ImageError& error, uint32_t line, const std::string& what) {
    error.line = line;
    error.what = what;
    return false;
}

std::string hex4(uint32_t value) {
    char text[16];
    snprintf(text, sizeof text, "$%04X", value);
    return text;
}

}  // namespace

bool image_holds(const Image& image, uint32_t address, uint32_t length) {
    // One byte at $FFFF passes, two do not: the range never wraps to $0000, unlike image_word.
    if (address + length > 0x10000) return false;
    for (uint32_t i = 0; i < length; ++i) {
        if (!image.present[address + i]) return false;
    }
    return true;
}

bool image_load(std::string_view bytes, bool has_base, uint32_t base, Image& image, ImageError& error) {
    const ImageRead read = image_read(bytes, has_base ? base : 0);
    if (!read.ok) return fail(error, read.error_line, read.error);
    image.format = read.format;
    image.has_start = read.ended && read.entry != 0 && read.entry <= 0xFFFF;
    image.start = static_cast<uint16_t>(read.entry);
    std::vector<uint32_t> line_of(0x10000, 0);  // the record that gave each byte, for a clash
    uint32_t total = 0;
    for (const ImageRecord& record : read.records) {
        total += static_cast<uint32_t>(record.data.size());
        // Counts repeated bytes too. A binary is left to its own size test below, which has no
        // line to name.
        if (total > 0x10000 && read.format != IMAGE_BINARY) {
            return fail(error, record.line, "more than 65536 data bytes, more than the address space holds");
        }
        uint32_t address = record.address;
        if (read.format == IMAGE_BINARY) {
            if (record.data.size() > 0x10000) {
                return fail(error, 0, std::to_string(record.data.size()) + " bytes, more than the 65536 of the address space");
            }
            // 8192 bytes without a base start at $E000, so the last one lands on $FFFF.
            if (!has_base) address = static_cast<uint32_t>(0x10000 - record.data.size());
            if (address + record.data.size() > 0x10000) {
                return fail(error, 0, std::to_string(record.data.size()) + " bytes at " + hex4(address) + " run past $FFFF");
            }
        } else if (address > 0xFFFF) {
            return fail(error, record.line, "an address past $FFFF");
        }
        for (uint8_t value : record.data) {
            // The same value given twice is accepted, and count grows only for an address not yet
            // held.
            if (image.present[address] && image.byte[address] != value) {
                return fail(error, record.line, "a second value for " + hex4(address) + " (the first from line " +
                                                    std::to_string(line_of[address]) + ")");
            }
            if (!image.present[address]) ++image.count;
            image.present[address] = 1;
            image.byte[address] = value;
            line_of[address] = record.line;
            address = (address + 1) & 0xFFFF;  // as the assemblers do, past $FFFF at $0000
        }
    }
    // Must come before the two scans: they stop only at a byte held and would leave the array
    // without one.
    if (image.count == 0) return fail(error, 0, "no data bytes in the image");
    image.low = 0;
    while (!image.present[image.low]) ++image.low;
    image.high = 0xFFFF;
    while (!image.present[image.high]) --image.high;
    return true;
}

}  // namespace dis68
