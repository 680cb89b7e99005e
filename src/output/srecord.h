// SPDX-License-Identifier: MIT
// S-record object writer: S1 records of up to 32 consecutive bytes, then the S9 end record.
#pragma once

#include <cstdint>

struct AsmContext;

enum ObjectMode : int {
    OBJECT_PUT_BYTE = 0,  // append one byte at an address
    OBJECT_FINISH   = 1,  // write the pending record and the S9 record
};

// Resets the writer: no record written, an empty record pending at 0xFFFF.
void object_init(AsmContext& ctx);

// The writer's one entry point; any mode other than the two above does nothing.
void object_output(AsmContext& ctx, int mode, uint16_t address, uint16_t byte);

// Appends the low 8 bits of byte at address; a gap or a full record starts a new record.
inline void object_put_byte(AsmContext& ctx, uint16_t address, uint16_t byte) {
    object_output(ctx, OBJECT_PUT_BYTE, address, byte);
}

// Writes the pending record and "S9030000FC".
inline void object_finish(AsmContext& ctx) { object_output(ctx, OBJECT_FINISH, 0, 0); }
