# SPDX-License-Identifier: MIT
# 70,000 lines that each raise "opcode error": more lines than the five-digit line number shows.
yes " NOPE" | head -n 70000 > prog.asm
