# SPDX-License-Identifier: MIT
# 1,000,000 distinct labels, each on a line of its own.
awk "BEGIN { for (i = 0; i < 1000000; i++) printf \"L%d\\n\", i }" > prog.asm
