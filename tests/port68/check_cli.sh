#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_cli.sh PORT68: the command line of port68, its output streams and exit statuses.
set -u
port68=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
# expect STATUS DESCRIPTION COMMAND...: runs the command, compares its exit status
expect() {
  local want=$1 what=$2
  shift 2
  "$@" >out 2>err
  local got=$?
  if [ "$got" -ne "$want" ]; then
    echo "$what: status $got, expected $want"; cat err; failed=1
  fi
}
printf ' DB 1\n' >prog.a68
mkdir inc
printf 'PORT EQU $10\n' >inc/defs.inc
printf ' INCLUDE defs.inc\n LDAA PORT\n' >uses.a68
printf ' FROB 1\n' >bad.a68

expect 0 "help" "$port68" --help
grep -q '^usage: port68' out || { echo "help: no usage on standard output"; failed=1; }
expect 1 "no source" "$port68"
grep -q '^usage: port68' err || { echo "no source: no usage on standard error"; failed=1; }
expect 1 "unknown option" "$port68" -x prog.a68
expect 1 "unknown dialect" "$port68" --from nasm prog.a68
expect 1 "unknown processor" "$port68" --cpu 6809 prog.a68
expect 1 "two sources" "$port68" prog.a68 prog.a68
expect 1 "missing source" "$port68" nothere.a68
grep -q 'nothere.a68 cannot be read' err || { echo "missing source: no message"; failed=1; }
expect 1 "a device as source" "$port68" /dev/zero
grep -q 'is not a regular file' err || { echo "device source: no message"; failed=1; }

expect 0 "to standard output" "$port68" prog.a68
[ "$(cat out)" = " FCB 1" ] || { echo "standard output holds: $(cat out)"; failed=1; }
grep -q 'data directives made FCB/FDB' err || { echo "no report on standard error"; failed=1; }
expect 0 "to a file" "$port68" prog.a68 -o conv.asm
[ "$(cat conv.asm)" = " FCB 1" ] && [ ! -s out ] || { echo "-o: output misplaced"; failed=1; }
expect 1 "unwritable output" "$port68" prog.a68 -o nodir/conv.asm

expect 1 "include not found" "$port68" uses.a68
expect 0 "include with -I" "$port68" -I inc uses.a68
expect 0 "include with -Idir" "$port68" -Iinc uses.a68
expect 3 "a line left for a person" "$port68" bad.a68
grep -q 'bad.a68:1: unknown mnemonic FROB' err || { echo "no reason in the report"; failed=1; }
[ "$(cat out)" = "* FROB 1" ] || { echo "the line is not kept as a comment"; failed=1; }

# DS n: the zero bytes crasm writes, or with --keep-gaps the gap
printf ' * = $100\n ds 2\n' >gap.a68
expect 0 "zeros" "$port68" --from crasm gap.a68
grep -q 'FCB 0,0' out || { echo "DS without --keep-gaps: $(cat out)"; failed=1; }
expect 0 "gaps" "$port68" --from crasm --keep-gaps gap.a68
grep -q 'RMB 2' out || { echo "DS with --keep-gaps: $(cat out)"; failed=1; }

# what the assembly of the converted source reports, against the source line, per processor
printf ' NOP\n JMP NOWHERE\n' >jump.a68
expect 3 "rejected by halde" "$port68" --cpu 6800 jump.a68
grep -q 'jump.a68:2: halde reports "Undefined label" on: JMP NOWHERE' err || { echo "no halde diagnostic in the report"; cat err; failed=1; }

[ $failed -eq 0 ] && echo "command line checks passed"
exit $failed
