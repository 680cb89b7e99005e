#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_gnu_diagnostics.sh BIN_DIR FIXTURE_DIR
# With ASM68_DIAGNOSTICS=gnu each diagnostic is also written to standard error as
# SOURCE:LINE: error: TEXT, LINE counted as an editor counts it; the fixture's expected_stderr
# holds that form for src/prog.asm. Standard output, listing and object file must not change by
# one byte, and without the variable, or with another value, standard error stays empty.
# A file that cannot be opened, read or written is given as FILE: error: REASON, the reason the
# system's, with standard output as without the variable.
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
# file_error NAME PROGRAM EXPECTED SETUP ARG : runs PROGRAM ARG in a scratch folder after SETUP,
# with and without the variable; stdout must agree and the gnu stderr end with EXPECTED.
file_error() {
    local name=$1 program=$2 expected=$3 setup=$4 arg=$5 dir
    for variant in plain gnu; do
        dir="$work/file.$name.$variant"
        mkdir -p "$dir"
        cp "$fixture/prog.asm" "$dir/"
        (cd "$dir" && eval "$setup")
        if [ $variant = gnu ]; then
            (cd "$dir" && ASM68_DIAGNOSTICS=gnu timeout 20 "$bin_dir/$program" "$arg" >stdout.raw 2>stderr)
        else
            (cd "$dir" && timeout 20 "$bin_dir/$program" "$arg" >stdout.raw 2>stderr)
        fi
        echo "exit $?" >>"$dir/stdout.raw"
        sed -E 's/[0-9]+ bytes free/# bytes free/' "$dir/stdout.raw" >"$dir/stdout"
    done
    cmp -s "$work/file.$name.plain/stdout" "$work/file.$name.gnu/stdout" || { echo "$name: stdout differs"; failed=1; }
    local last
    last=$(tail -n 1 "$work/file.$name.gnu/stderr")
    [ "$last" = "$expected" ] || { echo "$name: gnu stderr ends with '$last', not '$expected'"; failed=1; }
    grep -qF ": error: " "$work/file.$name.plain/stderr" && { echo "$name: plain stderr has the GNU form"; failed=1; }
}
for program in vorik halde; do
    file_error "$program.missing" $program "missing.asm: error: No such file or directory" ":" missing
    file_error "$program.folder" $program "folder.asm: error: Is a directory" "mkdir folder.asm" folder
    file_error "$program.object" $program "prog.s19: error: Is a directory" "mkdir prog.s19" prog
    file_error "$program.full" $program "prog.s19: error: No space left on device" "ln -s /dev/full prog.s19" prog
    file_error "$program.list" $program "prog.lst: error: No space left on device" "ln -s /dev/full prog.lst" prog
    # The console: standard output on a full device.
    (cd "$work/file.$program.list.gnu" && ASM68_DIAGNOSTICS=gnu "$bin_dir/$program" prog -l >/dev/full 2>console.err)
    [ "$(tail -n 1 "$work/file.$program.list.gnu/console.err")" = "standard output: error: No space left on device" ] ||
        { echo "$program: console error: $(cat "$work/file.$program.list.gnu/console.err")"; failed=1; }
done
exit $failed
