#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# compare_checkers.sh OLD_LSP NEW_LSP BENCH_TOOL PATH...
# Two builds of asm68-lsp, old and new, on the same sources: --check with the default and
# both processors, with rules switched off (among them rows that share one trace, so that the
# findings of the others are dropped), with every rule off, and --fix on copies. Every .asm
# (any file of a folder named corpus or adversary) under each PATH is read, and programs that
# BENCH_TOOL generates (realistic and symbol-heavy, several sizes, both dialects). Prints each
# run whose output, status or fixed file differs, then the counts; exits 1 when one differs.
# Not a CTest case: it needs the build of the commit to compare with. For a change that must
# leave the checker's output as it was, run it with the old build and the new one.
set -u
[ $# -ge 4 ] || { echo "usage: $0 OLD_LSP NEW_LSP BENCH_TOOL PATH..." >&2; exit 2; }
old=$1 new=$2 bench=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

files=()
for path in "$@"; do
    while IFS= read -r f; do files+=("$f"); done < <(
        find "$path" -type f \( -iname '*.asm' -o -path '*corpus/*' -o -path '*adversary/*' \) | sort)
done
for kind in realistic symbols; do
    for lines in 50 500 3000 20000; do
        for dialect in motorola ""; do
            out="$work/gen-$kind-$lines${dialect:+-$dialect}.asm"
            "$bench" generate "$kind" "$lines" $dialect > "$out" && files+=("$out")
        done
    done
    "$bench" generate "$kind" 2000 motorola 7 > "$work/gen-$kind-seed7.asm" && files+=("$work/gen-$kind-seed7.asm")
done

compared=0 different=0
# same LABEL ARGS...: runs both builds with ARGS and compares their output and exit status.
same() {
    local label=$1
    shift
    "$old" "$@" >"$work/old.out" 2>"$work/old.err"; echo "status $?" >>"$work/old.out"
    "$new" "$@" >"$work/new.out" 2>"$work/new.err"; echo "status $?" >>"$work/new.out"
    compared=$((compared + 1))
    if ! cmp -s "$work/old.out" "$work/new.out" || ! cmp -s "$work/old.err" "$work/new.err"; then
        different=$((different + 1))
        echo "differs: $label ${*: -1}"
    fi
}
for f in "${files[@]}"; do
    same plain --check "$f"
    same cpu6800 --check --cpu 6800 "$f"
    same cpu6801 --check --cpu 6801 "$f"
    same some-off --check -W no-falls-into-data -W no-jump-into-data -W no-flag-not-set "$f"
    same shared-off --check -W no-value-wrap -W no-missing-immediate -W no-stack-balance -W no-return-kind --cpu 6800 "$f"
    same all-off --check -W no-all "$f"
    # --fix assembles the source again for every fix it tries: the large programs are left out.
    if [ "$(stat -c %s "$f")" -lt 200000 ]; then
        cp "$f" "$work/old.asm"
        cp "$f" "$work/new.asm"
        (cd "$work" && "$old" --check --fix old.asm >old.fix 2>&1; echo "status $?" >>old.fix)
        (cd "$work" && "$new" --check --fix new.asm >new.fix 2>&1; echo "status $?" >>new.fix)
        sed -i 's/old\.asm/FILE/g' "$work/old.fix"
        sed -i 's/new\.asm/FILE/g' "$work/new.fix"
        compared=$((compared + 1))
        if ! cmp -s "$work/old.fix" "$work/new.fix" || ! cmp -s "$work/old.asm" "$work/new.asm"; then
            different=$((different + 1))
            echo "differs: fix $f"
        fi
    fi
done
echo "${#files[@]} sources, $compared runs compared, $different different"
[ "$different" = 0 ]
