# SPDX-License-Identifier: MIT
# Bytes above 0x7F and control characters in the label, mnemonic and comment fields.
printf '\200\377\001 nop \351t\351\n \201\202\203 hi\n\376\n nop \177\033\n' > prog.asm
