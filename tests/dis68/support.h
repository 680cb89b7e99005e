// SPDX-License-Identifier: MIT
// Helpers of the dis68 tests: images from bytes, and runs of dis68 and of the assemblers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dis68/dis.h"
#include "dis68/image.h"

namespace dis68_test {

// An image holding bytes from address on.
dis68::Image image_of(uint16_t address, const std::vector<uint8_t>& bytes);

// Adds bytes at address to image.
void image_put(dis68::Image& image, uint16_t address, const std::vector<uint8_t>& bytes);

// Disassembles image for cpu with the entries given.
dis68::DisOutcome disassemble(const dis68::Image& image, dis68::DisCpu cpu, std::vector<uint16_t> entries = {});

}  // namespace dis68_test
