# SPDX-License-Identifier: MIT
# 20,000 EQUs, each naming the next one, defined further down.
awk "BEGIN { for (i = 0; i < 20000; i++) printf \"E%d EQU E%d\\n\", i, i + 1; print \"E20000 EQU 1\" }" > prog.asm
