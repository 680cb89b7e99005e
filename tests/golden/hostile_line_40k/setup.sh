# SPDX-License-Identifier: MIT
# One line of 40,000 characters: an FCC whose string runs on, read as 315 lines of at most 127.
{ printf " FCC /"; head -c 39993 /dev/zero | tr "\0" "A"; printf "/\n NOP\n"; } > prog.asm
