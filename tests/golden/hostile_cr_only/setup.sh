# SPDX-License-Identifier: MIT
# Nothing but carriage returns, which are dropped on reading: an empty source.
head -c 4096 /dev/zero | tr "\0" "\r" > prog.asm
