// SPDX-License-Identifier: MIT
// halde: the MC6800 cross assembler.
#include "cpu/cpu_profile.h"
#include "frontend/run.h"

int main(int argc, char** argv) { run_program(CPU_MC6800, argc, argv); }
