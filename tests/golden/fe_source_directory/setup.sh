# SPDX-License-Identifier: MIT
# A folder where the source should be: it cannot be read as a source file.
mkdir prog.asm
