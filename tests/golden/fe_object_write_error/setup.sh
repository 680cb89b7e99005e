# SPDX-License-Identifier: MIT
# Every write to the object file fails.
ln -s /dev/full prog.s19
