#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The benchmark's generated programs assemble without a diagnostic, and alike under both
# programs: check_generated.sh BENCH_TOOL BIN_DIR
set -u
tool=$1
bin_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for kind in realistic symbols; do
  "$tool" generate "$kind" 3000 >"$work/$kind.asm" || { echo "generator failed: $kind"; exit 1; }
  for program in vorik halde; do
    mkdir -p "$work/$program"
    cp "$work/$kind.asm" "$work/$program/prog.asm"
    (cd "$work/$program" && "$bin_dir/$program" prog.asm >console)
    rc=$?
    if [ $rc -ne 0 ] || ! grep -q 'Total error(s) =     0' "$work/$program/console"; then
      echo "$program: $kind program: exit $rc"
      grep -v '^0[0-9]*  ' "$work/$program/console" | head -5
      grep '^[0-9]\{5\}  ' "$work/$program/console" | head -5
      status=1
    fi
  done
  if ! cmp -s "$work/vorik/prog.s19" "$work/halde/prog.s19"; then
    echo "$kind program: vorik and halde object files differ"
    status=1
  fi
done
exit $status
