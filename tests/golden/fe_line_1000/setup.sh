# SPDX-License-Identifier: MIT
# A comment line of 1,000 characters is read as eight lines of at most 127 characters.
{ printf '%1000s\n' '' | tr ' ' '*'; printf ' nop\n'; } > prog.asm
