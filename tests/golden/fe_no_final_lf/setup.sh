# SPDX-License-Identifier: MIT
# The last line has no line feed; it is assembled and listed all the same.
printf ' nop\n tab' > prog.asm
