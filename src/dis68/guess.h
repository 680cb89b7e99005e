// SPDX-License-Identifier: MIT
// What stops the flow, recognised: the SWI function byte, address tables, entries guessed from
// address-like words and immediates and from the byte after a routine's end.
#pragma once

#include "dis68/program.h"

namespace dis68 {

// Sets p.swi_takes_byte when the SWI handler reads the byte at the stacked return address
// (TSX, then LDX 5,X among its first instructions). Called before the trace.
void guess_swi(Program& p);

// Finds address tables and guessed entries until nothing more is found; each guess is traced
// only when all its flow is sound (trace_guess).
void guess_more_code(Program& p);

}  // namespace dis68
