# SPDX-License-Identifier: MIT
# A line of 130 characters: " nop " and 122 x, then "abc", which is read as a line of its own.
{ printf ' nop %s' "$(printf '%122s' '' | tr ' ' x)"; printf 'abc\n tab\n'; } > prog.asm
