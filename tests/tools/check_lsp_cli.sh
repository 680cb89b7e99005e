#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_lsp_cli.sh LSP FIXTURE_DIR
# asm68-lsp --check: the GNU form of the fixture's findings for each processor, the exit
# statuses (0 clean, 3 found, 1 file error, 2 usage), several sources in one run, the processor
# named on a first line, silencing by comment and by -W no-NAME, --fix, --version and --help.
set -u
lsp=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
fixture=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$fixture"/*.asm "$fixture"/fix.expected "$work/"
cd "$work"
failed=0
fail() { echo "$*"; failed=1; }

# status WANTED COMMAND... : runs the command, output to out/err, and checks its exit status.
status() {
    local wanted=$1
    shift
    "$@" >out 2>err
    local got=$?
    [ "$got" = "$wanted" ] || fail "$*: exit $got, not $wanted"
}

status 3 "$lsp" --check prog.asm
diff -u "$fixture/expected_6801" out || fail "vorik findings differ"
[ -s err ] && fail "stderr is not empty"
status 3 "$lsp" --check --cpu 6800 prog.asm
diff -u "$fixture/expected_6800" out || fail "halde findings differ"
status 3 "$lsp" --check --cpu=6801 prog.asm
diff -u "$fixture/expected_6801" out || fail "--cpu=6801 differs"

status 0 "$lsp" --check clean.asm
[ -s out ] && fail "a clean source printed something"
status 3 "$lsp" --check clean.asm prog.asm
[ "$(cat out)" = "$(cat "$fixture/expected_6801")" ] || fail "two sources: output differs"
status 0 "$lsp" --check - <clean.asm

status 1 "$lsp" --check missing.asm clean.asm
[ "$(cat err)" = "missing.asm: error: No such file or directory" ] || fail "missing file: $(cat err)"
mkdir folder.asm
status 1 "$lsp" --check folder.asm prog.asm
[ "$(cat err)" = "folder.asm: error: Is a directory" ] || fail "folder: $(cat err)"
grep -q "^prog.asm:4:17: warning: " out || fail "the source after a file error was not checked"

# A first line naming halde makes the file an MC6800 source whatever --cpu says: PSHX is unknown.
status 3 "$lsp" --check --cpu 6801 first_line.asm
[ "$(cat out)" = "first_line.asm:2:9: error: opcode error" ] || fail "first line: $(cat out)"

# Silenced: the file form, the line form in the comment field and on the '*' line above; the
# last line, silenced by nothing, stays.
status 3 "$lsp" --check silenced.asm
[ "$(cut -d: -f1-3 out)" = "silenced.asm:7:17" ] || fail "silencing comments: $(cat out)"
grep -q ' \[precedence\]$' out || fail "the rule's name is not on the line: $(cat out)"
status 0 "$lsp" --check -W no-precedence silenced.asm
status 3 "$lsp" --check -Wno-all prog.asm clean.asm --cpu 6800 -W no-all
grep -v ": error: " out && fail "-W no-all left warnings"
status 2 "$lsp" --check -W no-frobnicate prog.asm
status 2 "$lsp" --check -W precedence prog.asm

# --fix writes the fixes that hold, keeps the old text as .bak, and leaves a fix that would
# give an error (CMPA #300) undone; what is left is reported.
status 3 "$lsp" --check --fix fix.asm
cmp -s fix.asm fix.expected || fail "--fix wrote: $(cat fix.asm)"
cmp -s fix.asm.bak "$fixture/fix.asm" || fail "--fix kept no backup"
[ "$(cut -d: -f1-2 out)" = "fix.asm:7" ] || fail "--fix left: $(cat out)"
grep -q "3 fixes written" err || fail "--fix says: $(cat err)"
status 3 "$lsp" --check --fix fix.asm
grep -q "fixes written" err && fail "a second --fix wrote again: $(cat err)"

# Without arguments it is the language server: an input that ends before exit is status 1.
status 1 "$lsp" </dev/null
status 2 "$lsp" --check
status 2 "$lsp" --check --cpu 6809 prog.asm
status 2 "$lsp" --frobnicate
status 0 "$lsp" --version
grep -Eq '^asm68-lsp [0-9]+\.[0-9]+$' out || fail "--version: $(cat out)"
grep -q '^License: MIT' out || fail "--version does not name the licence: $(cat out)"
status 0 "$lsp" --help
grep -q -- "--check" out || fail "--help does not show --check"
exit $failed
