#!/usr/bin/env bash
# check_install.sh BUILD_DIR SOURCE_DIR
# Installs the build into a scratch prefix and checks the tree: the programs run from it and
# assemble the installed examples to their installed expected outputs, every man page and the
# manual are there, and the bash completion offers .asm files and folders, then the options, to
# vorik and halde, and options, their values and files to port68.
set -u
build_dir=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
failed=0
fail() { echo "$*"; failed=1; }

cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }

doc="$prefix/share/doc/asm68"
expected=(bin/vorik bin/halde bin/port68 share/doc/asm68/manual.md share/doc/asm68/README.md
          share/doc/asm68/contrib/vim/compiler/vorik.vim share/doc/asm68/contrib/vscode/tasks.json
          share/doc/asm68/contrib/make/Makefile
          share/bash-completion/completions/vorik share/bash-completion/completions/halde
          share/bash-completion/completions/port68)
for page in "$source_dir"/docs/man/*.1; do expected+=("share/man/man1/$(basename "$page")"); done
for path in "${expected[@]}"; do [ -f "$prefix/$path" ] || fail "missing: $path"; done
for program in vorik halde port68; do [ -x "$prefix/bin/$program" ] || fail "not executable: bin/$program"; done
[ -e "$doc/contrib/bash-completion" ] && fail "the completion is installed among the documents"

# The installed examples assemble to their installed expected outputs.
examples=0
for source in "$doc"/examples/*.asm; do
    [ -f "$source" ] || continue
    base=$(basename "$source" .asm)
    run="$work/run.$base"
    mkdir "$run"
    cp "$source" "$run/"
    program=vorik
    head -1 "$source" | grep -qw halde && program=halde  # an MC6800 example
    (cd "$run" && "$prefix/bin/$program" "$base.asm" -s >console 2>&1) || fail "$base: $program failed"
    cmp -s "$doc/examples/expected/$base.lst" "$run/$base.lst" || fail "$base: listing differs"
    cmp -s "$doc/examples/expected/$base.s19" "$run/$base.s19" || fail "$base: object differs"
    examples=$((examples + 1))
done
[ $examples -gt 0 ] || fail "no example installed"

# The completion: .asm files and folders for the source, then the option letters.
mkdir -p "$work/comp/folder"
touch "$work/comp/prog.asm" "$work/comp/notes.txt"
reply=$(cd "$work/comp" && bash -c '
    source "$1"
    COMP_WORDS=(vorik ""); COMP_CWORD=1; _asm68; printf "%s " "${COMPREPLY[@]}"; echo
    COMP_WORDS=(halde prog.asm -); COMP_CWORD=2; _asm68; printf "%s " "${COMPREPLY[@]}"; echo
    complete -p vorik halde' _ "$prefix/share/bash-completion/completions/vorik")
[ "$(sed -n 1p <<<"$reply" | tr ' ' '\n' | sort | xargs)" = "folder prog.asm" ] || fail "completion of the source: $reply"
[ "$(sed -n 2p <<<"$reply")" = "-c -o -l -s -t " ] || fail "completion of the options: $reply"
grep -q 'complete -F _asm68 halde' <<<"$reply" || fail "the completion is not registered for halde"

# port68: each option's values, a folder after -I, files after -o and for the source. The file
# installed under port68's name is the one bash-completion loads for it.
reply=$(cd "$work/comp" && bash -c '
    source "$1"
    show() { COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _port68; printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort | xargs; }
    show port68 -
    show port68 --cpu ""
    show port68 --cpu 6801 --from ""
    show port68 --from t
    show port68 -I ""
    show port68 -o ""
    show port68 --cpu 6800 ""
    complete -p port68' _ "$prefix/share/bash-completion/completions/port68")
want="--cpu --from --help --keep-gaps -I -h -o
6800 6801
a09 asl asxxxx crasm dasm motorola tasm vasm
tasm
folder
folder notes.txt prog.asm
folder notes.txt prog.asm
complete -F _port68 port68"
[ "$reply" = "$want" ] || fail "completion for port68:
$reply"

echo "$examples examples assembled from the install tree"
exit $failed
