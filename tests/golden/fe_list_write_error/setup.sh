# SPDX-License-Identifier: MIT
# Every write to the list file fails.
ln -s /dev/full prog.lst
