#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# compare_programs.sh BIN_DIR SOURCE...
# Sources that use only MC6800 instructions and write every indexed operand with its offset
# (and have no JSR, which vorik may assemble in its direct form) must give the same listing,
# object file and console text, banner aside, under vorik and halde. Other sources are skipped.
set -u
bin_dir=$(cd "$1" && pwd)
shift
# Mnemonics and operand forms that only the MC6801/HD6301 has, or that differ in halde.
mc6801_only='\b(LDD|STD|LSRD|ASLD|SUBD|ADDD|PSHX|PULX|ABX|MUL|XGDX|XGD|SLP|BRN|AIM|OIM|EIM|TIM|JSR)\b|(^|[ #	]),X|\b(PSH|PUL)[ 	]+X\b|\b(LSR|ASL|SUB|ADD)[ 	]+D\b'
failed=0
compared=0
for source in "$@"; do
  if grep -qiE "$mc6801_only" "$source"; then continue; fi
  work=$(mktemp -d)
  for program in vorik halde; do
    mkdir "$work/$program"
    cp "$source" "$work/$program/prog.asm"
    (cd "$work/$program" && timeout 20 "$bin_dir/$program" prog.asm -s >console 2>&1; echo "exit $?" >>console)
    sed -i '1d' "$work/$program/console"  # the banner names the program
  done
  for file in console prog.lst prog.s19; do
    if ! cmp -s "$work/vorik/$file" "$work/halde/$file"; then
      echo "$source: $file differs between vorik and halde"
      diff -u "$work/vorik/$file" "$work/halde/$file" | head -20
      failed=1
    fi
  done
  compared=$((compared + 1))
  rm -rf "$work"
done
echo "$compared sources compared"
exit $failed
