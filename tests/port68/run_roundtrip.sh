#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# run_roundtrip.sh PORT68 BIN_DIR CASE_DIR...
# Each case holds source.asm in another assembler's dialect (with its include files), ours.asm,
# the same program written by hand in our language, and args, the port68 options. port68 must
# convert the source with status 0, and the converted source must assemble without a
# diagnostic to the same object file as ours.asm (halde for --cpu 6800, else vorik).
set -u
port68=$1
bin_dir=$(cd "$2" && pwd)
shift 2
failed=0
for case_dir in "$@"; do
  name=$(basename "$case_dir")
  work=$(mktemp -d)
  cp -r "$case_dir"/. "$work/"
  args=$(cat "$case_dir/args")
  program=vorik
  case " $args " in *" --cpu 6800 "*) program=halde ;; esac
  (cd "$work" && "$port68" $args source.asm -o converted.asm 2>report)
  status=$?
  if [ $status -ne 0 ]; then
    echo "$name: port68 ended with status $status"; cat "$work/report"; failed=1
  fi
  for source in converted ours; do
    (cd "$work" && "$bin_dir/$program" $source.asm >$source.console 2>&1)
    if [ $? -ne 0 ]; then
      echo "$name: $program reports diagnostics for $source.asm"; grep -E '^[0-9]{5} ' "$work/$source.console"; failed=1
    fi
  done
  if ! cmp -s "$work/converted.s19" "$work/ours.s19"; then
    echo "$name: the converted source gives other bytes than ours.asm"
    diff "$work/ours.s19" "$work/converted.s19" | head -10
    failed=1
  fi
  rm -rf "$work"
done
[ $failed -eq 0 ] && echo "$# round trips passed"
exit $failed
