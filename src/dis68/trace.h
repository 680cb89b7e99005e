// SPDX-License-Identifier: MIT
// The tracer: code found by following the flow of control from entry points.
#pragma once

#include <cstdint>
#include <vector>

#include "dis68/program.h"

namespace dis68 {

// One instruction of the flow graph and where control goes after it. This face is all a
// reader of the graph needs: node addresses and successor addresses.
struct FlowNode {
    uint16_t address;
    uint8_t  length;
    std::vector<uint16_t> successors;  // inside the image; calls list the callee and the return
};

// Traces from address as far as the flow goes: every branch, BSR, JSR and JMP with a known
// target is followed; a path ends after RTS, RTI, JMP and BRA, at a byte that is no
// instruction, at data and at the end of the image. Records the instructions and the
// references in p, and the entry with its origin.
void trace_entry(Program& p, uint16_t address, EntryOrigin origin);

// Traces from a guessed address only when the whole flow from it is sound: no byte that is no
// instruction, no path off the image or into data, no instruction across one already found.
// Returns whether it was taken.
// With to_end, a path may run to the end of the image's run (a fragment of a program).
bool trace_guess(Program& p, uint16_t address, EntryOrigin origin, bool to_end = false);

// The vectors of the processor the image holds, with their names, from the top down.
struct Vector {
    uint16_t    address;
    const char* name;
};
std::vector<Vector> trace_vectors(const Program& p);

// The instructions found, in address order, with their successors.
std::vector<FlowNode> trace_nodes(const Program& p);

}  // namespace dis68
