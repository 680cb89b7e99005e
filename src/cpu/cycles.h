// SPDX-License-Identifier: MIT
// Execution times: the clock cycles of each opcode on each processor of the family.
#pragma once

#include <cstdint>

enum CycleColumn : int { CYCLES_MC6800 = 0, CYCLES_MC6801 = 1, CYCLES_HD6301 = 2 };

// OPCODE_CYCLES[opcode][column]: clock cycles, 0 where the processor has no such opcode.
// Branches take the same time whether taken or not.
extern const uint8_t OPCODE_CYCLES[256][3];
