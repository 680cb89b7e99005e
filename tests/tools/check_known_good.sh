#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_known_good.sh LSP SOURCE_ROOT EXPECTED [--update]
# The checker on known-good code: every example and every golden source whose run ends without
# a diagnostic (exit 0). What it finds there must be exactly EXPECTED, each line of which has
# been read and found true; a new finding is either a false alarm to mend or a true one to add.
set -u
lsp=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
root=$(cd "$2" && pwd)
expected=$3
cd "$root"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for source in examples/*.asm; do
    cpu=6801
    head -n 1 "$source" | grep -q halde && cpu=6800
    "$lsp" --check --cpu $cpu "$source" >>"$out"
done
for case_dir in tests/golden/*/; do
    source=${case_dir}prog.asm
    [ -f "$source" ] && [ -f "${case_dir}expected/console" ] || continue
    tail -n 1 "${case_dir}expected/console" | grep -qx "exit 0" || continue
    cpu=6801
    read -r program _ <"${case_dir}cmd"
    [ "$program" = halde ] && cpu=6800
    "$lsp" --check --cpu $cpu "$source" >>"$out"
done
if [ "${4:-}" = --update ]; then
    cp "$out" "$expected"
    exit 0
fi
diff -u "$expected" "$out" || { echo "the findings on known-good code changed"; exit 1; }
echo "$(wc -l <"$out") findings on known-good code, as expected"
