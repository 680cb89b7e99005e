# SPDX-License-Identifier: MIT
# The list file name reaches the source through a link; the file behind it (compared as
# prog.lst) must still hold the source text after the run.
ln -s prog.asm prog.lst
