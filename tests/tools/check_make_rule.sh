#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_make_rule.sh BIN_DIR MAKEFILE
# The example Makefile: a source with diagnostics makes make fail and leaves no object file, so
# a second make fails again instead of finding the target up to date; once the source is
# mended, make builds the object and then has nothing to do.
set -u
bin_dir=$(cd "$1" && pwd)
makefile=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$makefile" Makefile
export PATH="$bin_dir:$PATH"
failed=0
fail() { echo "$*"; failed=1; }

printf '        LDAA    UNDEF\n        RTS\n' >prog.asm
make >first.out 2>&1 && fail "make succeeded on a source with diagnostics"
grep -q '^prog.asm:1:17: error: Undefined label$' first.out || fail "make output lacks the GNU form"
grep -q '^00001  Undefined label' first.out || fail "the assembler did not run after the check"
[ -e prog.s19 ] && fail "the object file of the failed run was kept"
make >second.out 2>&1 && fail "the second make took the failed object as up to date"

printf 'UNDEF   EQU     $10\n        LDAA    UNDEF\n        RTS\n' >prog.asm
make >third.out 2>&1 || { cat third.out; fail "make failed on a clean source"; }
[ "$(cat prog.s19 2>/dev/null)" = "$(printf 'S10600009610391A\nS9030000FC')" ] || fail "wrong object file"
make >fourth.out 2>&1 || fail "make failed with nothing to do"
grep -q "Nothing to be done" fourth.out || fail "make assembled an up-to-date source again"
printf '        FCB     256\n' >warn.asm
make warn.s19 >warn.out 2>&1 || { cat warn.out; fail "a warning stopped the build"; }
grep -q '^warn.asm:1:17: warning: FCB value 256' warn.out || fail "make output lacks the warning"
[ -e warn.s19 ] || fail "no object file after a warning"
rm -f warn.s19
make warn.s19 CHECK_STRICT=1 >strict.out 2>&1 && fail "CHECK_STRICT did not stop the build"
[ -e warn.s19 ] && fail "CHECK_STRICT: the assembler ran after the warning"
exit $failed
