// SPDX-License-Identifier: MIT
// Names: a label for every address in the image that something jumps to, calls or uses, an
// EQU for every address outside it, the vectors' and the MC6801's register names.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "dis68/program.h"

namespace dis68 {

struct Names {
    std::map<uint16_t, std::string> label;  // addresses in the image that start a line
    std::map<uint16_t, std::string> equ;    // addresses outside the image, defined at the top
};

// Chooses the names of p: the info file's and the vectors' first, then the MC6801's internal
// registers ($00-$1F, not with the MC6800), then L and four hex digits inside the image and
// M and four hex digits outside it.
Names names_assign(const Program& p);

// The name of the internal register of the MC6801 at address, or nullptr.
const char* names_register(uint16_t address);

// True when text can be a label that every reference finds: a letter or _ first, then
// letters, digits, _, . and $, at most 16 characters, and no register letter alone.
bool names_valid(const std::string& text);

}  // namespace dis68
