# SPDX-License-Identifier: MIT
# 0x1A in mid-line ends the file; " tab" is completed with a line feed, the rest is never read.
printf ' nop\n tab\032 nop\n nop\n' > prog.asm
