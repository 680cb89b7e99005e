// SPDX-License-Identifier: MIT
// vorik: the MC6801 / HD6301 cross assembler.
#include "cpu/cpu_profile.h"
#include "frontend/run.h"

int main(int argc, char** argv) { run_program(CPU_MC6801, argc, argv); }
