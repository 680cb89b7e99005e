#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_generated.sh PORT68 BENCH_TOOL VORIK
# The benchmark generator writes the same program in our syntax and in crasm's. port68 --from
# crasm on the crasm one, and port68 without a dialect on ours, must both give sources that
# vorik assembles without a diagnostic to the object file of ours.
set -u
port68=$1
tool=$2
vorik=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for kind in realistic symbols; do
  for seed in 1 2; do
    dir="$work/$kind$seed"
    mkdir "$dir"
    "$tool" generate "$kind" 3000 motorola "$seed" >"$dir/ours.asm" || { echo "generator failed"; exit 1; }
    "$tool" generate "$kind" 3000 crasm "$seed" >"$dir/crasm.asm" || { echo "generator failed"; exit 1; }
    (cd "$dir" && "$port68" --from crasm crasm.asm -o from_crasm.asm 2>report1 &&
                  "$port68" ours.asm -o from_ours.asm 2>report2) ||
      { echo "$kind $seed: port68 did not convert everything"; cat "$dir"/report*; status=1; continue; }
    for source in ours from_crasm from_ours; do
      (cd "$dir" && "$vorik" $source.asm >$source.console) ||
        { echo "$kind $seed: $source.asm has diagnostics"; grep '^[0-9]\{5\}  ' "$dir/$source.console" | head -5; status=1; }
    done
    for source in from_crasm from_ours; do
      cmp -s "$dir/ours.s19" "$dir/$source.s19" || { echo "$kind $seed: $source.s19 differs"; status=1; }
    done
  done
done
[ $status -eq 0 ] && echo "generated programs converted alike"
exit $status
