// SPDX-License-Identifier: MIT
// The image being disassembled: which of the 65536 addresses hold a byte, and the bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "output/image_read.h"

namespace dis68 {

struct Image {
    std::vector<uint8_t> byte = std::vector<uint8_t>(0x10000, 0);  // by address
    std::vector<uint8_t> present = std::vector<uint8_t>(0x10000, 0);  // 1: the image holds the byte
    uint32_t    count = 0;        // bytes held
    uint32_t    low = 0, high = 0;  // lowest and highest address held (when count > 0)
    ImageFormat format = IMAGE_BINARY;
    bool        has_start = false;  // the end record names a start address other than 0
    uint16_t    start = 0;
};

// Where a bad image is at fault: the text says what, line (from 1; 0: the whole file) where.
struct ImageError {
    std::string what;
    uint32_t    line = 0;
};

// Reads an image from the bytes of a file: S-records, Intel HEX or a raw binary by content. A
// binary is placed at base when has_base, else so that it ends at $FFFF. Fails on a bad record,
// an address past $FFFF, more than 64 KiB, a byte given twice with two values, or no byte.
bool image_load(std::string_view bytes, bool has_base, uint32_t base, Image& image, ImageError& error);

// True when the image holds every byte from address for length bytes (not past $FFFF).
bool image_holds(const Image& image, uint32_t address, uint32_t length);

// The 16-bit word at address, high byte first; the caller checks both bytes are held.
inline uint16_t image_word(const Image& image, uint32_t address) {
    return static_cast<uint16_t>(image.byte[address & 0xFFFF] << 8 | image.byte[(address + 1) & 0xFFFF]);
}

}  // namespace dis68
