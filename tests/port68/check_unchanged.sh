#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_unchanged.sh PORT68 VORIK SOURCE...
# A source that vorik assembles without a diagnostic must come out of port68 (no options)
# with status 0 and assemble to the same object file. Sources with diagnostics are skipped.
set -u
port68=$1
vorik=$2
shift 2
failed=0
checked=0
for source in "$@"; do
  work=$(mktemp -d)
  cp "$source" "$work/prog.asm"
  if (cd "$work" && timeout 20 "$vorik" prog.asm >console 2>&1); then
    checked=$((checked + 1))
    (cd "$work" && "$port68" prog.asm -o conv.asm 2>report)
    status=$?
    [ $status -eq 0 ] || { echo "$source: port68 ended with status $status"; cat "$work/report"; failed=1; }
    (cd "$work" && timeout 20 "$vorik" conv.asm >console2 2>&1)
    if ! cmp -s "$work/prog.s19" "$work/conv.s19"; then
      echo "$source: the converted source assembles to other bytes"
      diff "$work/prog.asm" "$work/conv.asm" | head -10
      failed=1
    fi
  fi
  rm -rf "$work"
done
echo "$checked sources checked"
exit $failed
