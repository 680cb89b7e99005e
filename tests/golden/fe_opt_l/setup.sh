# SPDX-License-Identifier: MIT
# An object file from an earlier run: option l must leave it alone.
printf 'S1040100FFFB\nS9030000FC\n' > prog.s19
