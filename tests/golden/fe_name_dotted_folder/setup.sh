# SPDX-License-Identifier: MIT
# sub.d names this folder, so the files written through it are checked here.
ln -s . sub.d
