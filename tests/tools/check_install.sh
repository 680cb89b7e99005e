#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_install.sh BUILD_DIR SOURCE_DIR
# Installs the build into a scratch prefix and checks the tree: the programs run from it and
# assemble the installed examples to their installed expected outputs, every man page (each the
# page of docs/man/, compressed), the manual, the copyright and the changelog are there, and the bash completion offers .asm files and folders, then the options, to
# vorik and halde, and options, their values and files to port68; bash-completion, where it is
# installed, loads it from the prefix.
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
expected=(bin/vorik bin/halde bin/port68 bin/dis68 bin/asm68-lsp share/doc/asm68/manual.md share/doc/asm68/README.md
          share/doc/asm68/contrib/vim/compiler/vorik.vim share/doc/asm68/contrib/vscode/tasks.json
          share/doc/asm68/contrib/make/Makefile
          share/bash-completion/completions/vorik share/bash-completion/completions/halde
          share/bash-completion/completions/port68 share/bash-completion/completions/dis68
          share/bash-completion/completions/asm68-lsp)
for page in "$source_dir"/docs/man/*.1; do expected+=("share/man/man1/$(basename "$page").gz"); done
expected+=(share/doc/asm68/copyright share/doc/asm68/changelog.gz)
for path in "${expected[@]}"; do [ -f "$prefix/$path" ] || fail "missing: $path"; done
for program in vorik halde port68 dis68 asm68-lsp; do [ -x "$prefix/bin/$program" ] || fail "not executable: bin/$program"; done
[ -e "$doc/contrib/bash-completion" ] && fail "the completion is installed among the documents"
for page in "$source_dir"/docs/man/*.1; do
    gz="$prefix/share/man/man1/$(basename "$page").gz"
    [ -f "$gz" ] && { gzip -dc "$gz" | cmp -s - "$page" || fail "$(basename "$gz") is not $(basename "$page")"; }
done
[ -f "$doc/changelog.gz" ] && { gzip -dc "$doc/changelog.gz" | cmp -s - "$source_dir/CHANGELOG.md" || fail "changelog.gz is not CHANGELOG.md"; }

# port68 names its version and the licence.
version=$("$prefix/bin/port68" --version 2>&1)
[ $? -eq 0 ] && grep -q '^License: MIT' <<<"$version" && grep -q '^port68 [0-9]' <<<"$version" \
    || fail "port68 --version: $version"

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
want="--cpu --from --help --keep-gaps --version -I -h -o
6800 6801
a09 asl asxxxx crasm dasm motorola tasm vasm
tasm
folder
folder notes.txt prog.asm
folder notes.txt prog.asm
complete -F _port68 port68"
[ "$reply" = "$want" ] || fail "completion for port68:
$reply"

# bash-completion, where installed, finds the completion of each program in a prefix whose
# share folder is in XDG_DATA_DIRS, as the README tells.
loader=/usr/share/bash-completion/bash_completion
if [ -f "$loader" ]; then
    for program in vorik halde port68 asm68-lsp; do
        found=$(XDG_DATA_DIRS="$prefix/share:/usr/share" HOME="$work" bash -c '
            source "$1" >/dev/null 2>&1
            __load_completion "$2" && complete -p "$2"' _ "$loader" "$program" 2>&1)
        [[ "$found" == "complete -F _"*" $program" ]] || fail "bash-completion does not load the completion of $program: $found"
    done
else
    echo "bash-completion not installed: its loading of the completion is not checked"
fi

# asm68-lsp: its commands, then --cpu and its values, then .asm files and folders.
reply=$(cd "$work/comp" && bash -c '
    source "$1"
    show() { COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _asm68_lsp; printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort | xargs; }
    show asm68-lsp -
    show asm68-lsp --check -
    show asm68-lsp --check --cpu ""
    show asm68-lsp --check ""
    show asm68-lsp --check --cpu =
    show asm68-lsp --check --cpu = 68
    show asm68-lsp --check -- -
    complete -p asm68-lsp' _ "$prefix/share/bash-completion/completions/asm68-lsp")
want="--check --help --version -h
-- --cpu
6800 6801
folder prog.asm
6800 6801
6800 6801

complete -F _asm68_lsp asm68-lsp"
[ "$reply" = "$want" ] || fail "completion for asm68-lsp:
$reply"

# dis68: its options, the processors after --cpu, nothing to offer after --base, then files.
reply=$(cd "$work/comp" && bash -c '
    source "$1"
    show() { COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _dis68; printf "%s\n" "${COMPREPLY[@]}" | LC_ALL=C sort | xargs; }
    show dis68 --
    show dis68 --cpu ""
    show dis68 --base ""
    show dis68 --cpu 6301 ""
    complete -p dis68' _ "$prefix/share/bash-completion/completions/dis68")
want="--base --cpu --entry --help --info --version --write-info
6301 6800 6801

folder notes.txt prog.asm
complete -F _dis68 dis68"
[ "$reply" = "$want" ] || fail "completion for dis68:
$reply"

# dis68 from the install tree gives an installed example's object back byte for byte.
mkdir "$work/dis" && cp "$doc/examples/expected/vectors.s19" "$work/dis/"
(cd "$work/dis" && "$prefix/bin/dis68" vectors.s19 -o back.asm 2>/dev/null && "$prefix/bin/vorik" back.asm -o >/dev/null &&
    cmp -s back.s19 vectors.s19) || fail "dis68 from the install tree does not give vectors.s19 back"

echo "$examples examples assembled from the install tree"
exit $failed
