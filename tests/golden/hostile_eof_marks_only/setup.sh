# SPDX-License-Identifier: MIT
# Nothing but end-of-file marks: an empty source.
head -c 4096 /dev/zero | tr "\0" "\032" > prog.asm
