// SPDX-License-Identifier: MIT
// The round trip: the source assembled in memory by the engine and compared with the image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dis68/decode.h"
#include "dis68/image.h"

namespace dis68 {

struct Verdict {
    bool     same = false;               // every byte and every gap as in the image
    std::vector<uint32_t> bad_lines;     // source lines with a diagnostic
    bool     has_difference = false;
    uint32_t difference = 0;             // the first address that differs
    std::string what;                    // the first fault in words
};

// Assembles source with the assembler of cpu (option o: object only) and compares the object
// with image address by address.
Verdict verify_source(const Image& image, DisCpu cpu, const std::string& source);

}  // namespace dis68
