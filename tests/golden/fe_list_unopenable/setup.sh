# SPDX-License-Identifier: MIT
# The list file cannot be opened for writing. Option l keeps the object file out of it:
# that run would leave an empty object file behind.
mkdir prog.lst
