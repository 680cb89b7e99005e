// SPDX-License-Identifier: MIT
// Directives: ORG, EQU, SET, END, OPT, NAM, FCB, FDB, FCC and RMB.
#pragma once

struct AsmContext;

// Runs the directive numbered by opcode, identically in both passes. Formats the listing text
// of every directive but FCB, FDB and FCC, whose bytes it leaves in data_bytes.
void process_directive(AsmContext& ctx);
