// SPDX-License-Identifier: MIT
// Instruction encoder: settles the final opcode, operand bytes and length of an instruction.
#pragma once

struct AsmContext;

// Encodes the scanned instruction (classes 1 to 12 and CLASS_INVALID) identically in both
// passes; reports every operand it cannot encode as written and still gives the line a length.
void encode_instruction(AsmContext& ctx);
