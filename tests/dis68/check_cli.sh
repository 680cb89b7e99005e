#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_cli.sh DIS68 VORIK
# dis68 as a user runs it: the three image formats, the round trip of an example through
# vorik, bad input (file and place named, status 1, nothing written), the info file written
# and read back to the same source, and a bad line in it.
set -u
dis68=$(realpath "$1")
vorik=$(realpath "$2")
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# The round trip of an example, from S-records: the output assembles to the same object.
cp "$source_dir/examples/vectors.asm" .
"$vorik" vectors.asm -o >/dev/null || fail "vectors.asm does not assemble"
"$dis68" vectors.s19 -o back.asm 2>report || fail "dis68 vectors.s19: status $? $(cat report)"
cp vectors.s19 original.s19
"$vorik" back.asm -o >/dev/null || fail "back.asm does not assemble"
cmp -s back.s19 original.s19 || fail "back.asm assembles to other records"
grep -q '^RESET ' back.asm || fail "no RESET label: $(head -20 back.asm)"
grep -q 'FDB     RESET           RESET vector' back.asm || fail "no RESET vector line"

# The manual's worked example shows the first and the last lines of this source.
manual_block() {  # the text block after the line $1 of the manual's dis68 chapter
    awk -v after="$1" '/^## Disassembling an image/ { on = 1 } on && $0 == after { take = 1; next }
        take && /^```text$/ { inside = 1; next } inside && /^```$/ { exit } inside { print }' "$source_dir/docs/manual.md"
}
diff <(manual_block "The source starts:") <(head -"$(manual_block "The source starts:" | wc -l)" back.asm) >/dev/null ||
    fail "the manual's first lines differ from the output"
diff <(manual_block "and ends with the vectors:") <(tail -4 back.asm) >/dev/null ||
    fail "the manual's last lines differ from the output"
sed -n 1p report | grep -qF "$(grep -A2 '^\$ dis68 vectors.s19' "$source_dir/docs/manual.md" | sed -n 2p)" ||
    fail "the manual's report line differs: $(cat report)"

# Intel HEX and a raw binary (placed at --base, or to end at $FFFF) read the same bytes.
printf ':030000008601393D\n:00000001FF\n' >prog.hex
"$dis68" --cpu 6800 prog.hex -o hex.asm 2>report || fail "Intel HEX: $(cat report)"
grep -q 'LDAA    #\$01' hex.asm || fail "Intel HEX: $(cat hex.asm)"
printf '\x86\x01\x39' >prog.bin
"$dis68" --base 0 prog.bin -o bin.asm 2>report || fail "binary: $(cat report)"
diff <(grep -v '^\*' hex.asm) <(grep -v '^\*' bin.asm) >/dev/null || fail "binary and Intel HEX differ"
"$dis68" prog.bin -o top.asm 2>report || fail "binary at the top: $(cat report)"
grep -q 'ORG     \$FFFD' top.asm || fail "a binary without --base does not end at \$FFFF"
grep -q 'placed to end at \$FFFF' report || fail "the placement is not reported"

# Bad input: a clear error naming the file and the place, status 1, no output file.
printf 'S1050100860172\nS10501008601\n' >cut.s19
printf 'S1050100860173\n' >checksum.s19
head -c 65537 /dev/zero >big.bin
printf ':030000008601393D\n:020000040001F9\n:0100000039C6\n' >high.hex
while IFS='|' read -r file args expected; do
    rm -f out.asm
    # shellcheck disable=SC2086
    "$dis68" $args "$file" -o out.asm 2>err
    status=$?
    [ $status -eq 1 ] || fail "$file: status $status, not 1"
    grep -qF "$expected" err || fail "$file: '$(cat err)' does not say '$expected'"
    [ -e out.asm ] && fail "$file: an output was written"
done <<'CASES'
cut.s19||dis68: cut.s19:2: the length does not match the record
checksum.s19||dis68: checksum.s19:1: bad checksum
big.bin||dis68: big.bin: 65537 bytes, more than the 65536 of the address space
prog.bin|--base $FFFE|dis68: prog.bin: 3 bytes at $FFFE run past $FFFF
missing.s19||dis68: missing.s19: No such file or directory
high.hex||dis68: high.hex:3: an address past $FFFF
vectors.s19|--entry $E000|dis68: vectors.s19: --entry $E000: the image holds no byte there
CASES

# The command line: a bad option or value is status 4.
"$dis68" --cpu 6809 prog.bin >/dev/null 2>&1
[ $? -eq 4 ] || fail "--cpu 6809 is not status 4"

# The info file: written, renamed, read back; every name and comment kept.
"$dis68" vectors.s19 --write-info vectors.info -o first.asm 2>report || fail "--write-info: $(cat report)"
grep -q '^label \$F027 LF027$' vectors.info || fail "no label line in the info file: $(cat vectors.info)"
# the edits of the manual's worked example, and one more name
sed -i 's/^label \$F027 LF027$/label $F027 WAIT/; s/^label \$0080 M0080$/label $0080 TICKS/' vectors.info
echo 'comment $F027 waits for the ticks of one step' >>vectors.info
"$dis68" vectors.s19 --info vectors.info --write-info again.info -o second.asm 2>report || fail "--info: $(cat report)"
grep -q '^WAIT    LDAB' second.asm || fail "the name from the info file is not used"
grep -q 'JSR     WAIT' second.asm || fail "the call does not use the name"
grep -q 'CLR     TICKS' second.asm || fail "the EQU name is not used"
grep -q '^\* waits for the ticks of one step' second.asm || fail "the comment is not written"
diff <(grep -v '^#' vectors.info) <(grep -v '^#' again.info) >/dev/null || fail "the info file changed: $(diff vectors.info again.info)"
"$vorik" second.asm -o >/dev/null && cmp -s second.s19 original.s19 || fail "the renamed source assembles to other bytes"
# A comment on a byte inside an instruction stands before it and leaves it whole.
printf 'comment $F001 the stack below the ports\n' >inside.info
"$dis68" vectors.s19 --info inside.info -o inside.asm 2>report || fail "comment inside: $(cat report)"
grep -A2 '^\* the stack below the ports' inside.asm | grep -q '^RESET   LDS     #\$00FF' ||
    fail "a comment inside an instruction: $(sed -n 10,16p inside.asm)"
printf 'entry $F000\ncode $F000-$F010\nlable $F000 X1\n' >bad.info
rm -f out.asm
"$dis68" vectors.s19 --info bad.info -o out.asm 2>err
[ $? -eq 1 ] || fail "a bad info line is not status 1"
grep -qF "dis68: bad.info:3: unknown keyword 'lable'" err || fail "bad info line: $(cat err)"
[ -e out.asm ] && fail "an output was written after a bad info line"

exit $failed
