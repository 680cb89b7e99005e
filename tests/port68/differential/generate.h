// SPDX-License-Identifier: MIT
// Random programs for the differential run of port68: 6801 programs in crasm's and in dasm's
// dialect, and data-only programs in the ASxxxx family's.
#pragma once

#include <cstdint>
#include <string>

// Writes one program for peer ("crasm" or "dasm") from seed: labels and local labels,
// macros with arguments, repeats (dasm), conditionals, expressions with precedence and every
// radix form, data and fill directives, counted names, forward references, every addressing
// mode. The same seed gives the same program.
std::string generate_program(const std::string& peer, uint64_t seed);

// Writes one data-only program in the ASxxxx family's syntax from seed: every number form,
// character constants, operators with their precedence, '.', assignments, data and text
// directives, reserved space, n$ labels in their blocks, forward references, conditionals and
// macros. The same seed gives the same program.
std::string generate_asxxxx(uint64_t seed);
