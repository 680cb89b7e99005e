// SPDX-License-Identifier: MIT
// Random 6801 programs in crasm's and in dasm's dialect, for the differential run of port68.
#pragma once

#include <cstdint>
#include <string>

// Writes one program for peer ("crasm" or "dasm") from seed: labels and local labels,
// macros with arguments, repeats (dasm), conditionals, expressions with precedence and every
// radix form, data and fill directives, counted names, forward references, every addressing
// mode. The same seed gives the same program.
std::string generate_program(const std::string& peer, uint64_t seed);
