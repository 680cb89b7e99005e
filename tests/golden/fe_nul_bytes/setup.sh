# SPDX-License-Identifier: MIT
# NUL bytes are dropped on reading: the lines are " nop", "" and " ldaa #$10".
printf ' n\000op\n\000\n\000\000 ldaa #\000$10\n' > prog.asm
