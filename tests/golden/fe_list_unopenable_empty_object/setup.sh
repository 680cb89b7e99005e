# SPDX-License-Identifier: MIT
# The list file cannot be opened: its name is taken by a folder.
mkdir prog.lst
