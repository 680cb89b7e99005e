# SPDX-License-Identifier: MIT
# A carriage return is dropped, not a line end: " nop tab", "" and " nop" (no final line feed).
printf ' nop\r tab\r\n\r\n nop\r' > prog.asm
