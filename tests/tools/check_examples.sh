#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_examples.sh PROGRAM SREC_CHECK EXAMPLE.asm... [--update]
# Assembles each example with option s in a scratch folder and compares its listing and object
# file with expected/NAME.lst and expected/NAME.s19 beside it; the object must be valid
# S-records and the run must end with status 0. --update writes the outputs there instead.
set -u
program=$1
srec_check=$2
shift 2
update=0
sources=()
for arg in "$@"; do
  if [ "$arg" = --update ]; then update=1; else sources+=("$arg"); fi
done
failed=0
for source in "${sources[@]}"; do
  dir=$(cd "$(dirname "$source")" && pwd)
  base=$(basename "$source" .asm)
  work=$(mktemp -d)
  cp "$source" "$work/"
  (cd "$work" && timeout 20 "$program" "$base.asm" -s >"$work/console" 2>&1)
  status=$?
  if [ $update -eq 1 ]; then
    mkdir -p "$dir/expected"
    cp "$work/$base.lst" "$work/$base.s19" "$dir/expected/"
  else
    diff -u "$dir/expected/$base.lst" "$work/$base.lst" || { echo "$base: listing differs"; failed=1; }
    diff -u "$dir/expected/$base.s19" "$work/$base.s19" || { echo "$base: object differs"; failed=1; }
  fi
  "$srec_check" "$work/$base.s19" || { echo "$base: object is not valid S-records"; failed=1; }
  if command -v srec_info >/dev/null && ! srec_info "$work/$base.s19" >/dev/null 2>"$work/srec_info"; then
    cat "$work/srec_info"
    echo "$base: srec_info cannot read the object"
    failed=1
  fi
  [ $status -eq 0 ] || { cat "$work/console"; echo "$base: exit status $status"; failed=1; }
  rm -rf "$work"
done
exit $failed
