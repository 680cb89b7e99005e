# SPDX-License-Identifier: MIT
# The object file cannot be opened for writing: nothing is assembled.
mkdir prog.s19
