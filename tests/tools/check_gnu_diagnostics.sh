#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_gnu_diagnostics.sh BIN_DIR FIXTURE_DIR
# With ASM68_DIAGNOSTICS=gnu each diagnostic is also written to standard error as
# SOURCE:LINE: error: TEXT, LINE counted as an editor counts it; the fixture's expected_stderr
# holds that form for src/prog.asm. Standard output, listing and object file must not change by
# one byte, and without the variable, or with another value, standard error stays empty.
set -u
bin_dir=$(cd "$1" && pwd)
fixture=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# run NAME PROGRAM OPTION... : assembles src/prog in a scratch folder of its own, keeping
# stdout (free-memory figure masked), stderr, listing and object file.
run() {
    local name=$1 program=$2
    shift 2
    mkdir -p "$work/$name/src"
    cp "$fixture/prog.asm" "$work/$name/src/"
    (cd "$work/$name" && timeout 20 "$bin_dir/$program" src/prog "$@" >stdout.raw 2>stderr)
    echo "exit $?" >>"$work/$name/stdout.raw"
    sed -E 's/[0-9]+ bytes free/# bytes free/' "$work/$name/stdout.raw" >"$work/$name/stdout"
}

same_outputs() {
    local a=$1 b=$2 file
    for file in stdout src/prog.lst src/prog.s19; do
        if [ -e "$work/$a/$file" ] || [ -e "$work/$b/$file" ]; then
            cmp -s "$work/$a/$file" "$work/$b/$file" || { echo "$b: $file differs from $a"; failed=1; }
        fi
    done
}

for program in vorik halde; do
    for options in "" "-c" "-l -o"; do
        tag="$program${options// /}"
        run "$tag.plain" "$program" $options
        ASM68_DIAGNOSTICS=gnu run "$tag.gnu" "$program" $options
        ASM68_DIAGNOSTICS=GNU run "$tag.other" "$program" $options
        ASM68_DIAGNOSTICS= run "$tag.empty" "$program" $options
        for variant in gnu other empty; do same_outputs "$tag.plain" "$tag.$variant"; done
        for variant in plain other empty; do
            [ -s "$work/$tag.$variant/stderr" ] && { echo "$tag.$variant: stderr is not empty"; failed=1; }
        done
        # halde reads the fixture alike: every line of it is MC6800 code.
        diff -u "$fixture/expected_stderr" "$work/$tag.gnu/stderr" || { echo "$tag.gnu: stderr differs"; failed=1; }
    done
done
exit $failed
