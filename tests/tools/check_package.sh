#!/usr/bin/env bash
# check_package.sh BUILD_DIR SOURCE_DIR
# Builds the Debian package with cpack into a scratch folder and checks its fields and that it
# holds the programs, every man page, the manual, the examples, the editor files and the bash
# completion.
set -u
build_dir=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "$*"; failed=1; }

(cd "$work" && cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/out" >cpack.log 2>&1) \
    || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || { cat "$work/cpack.log"; echo "no package made"; exit 1; }

for field in Package Version Maintainer Description Depends Architecture; do
    [ -n "$(dpkg-deb -f "$deb" "$field")" ] || fail "field $field is empty"
done
[ "$(dpkg-deb -f "$deb" Package)" = asm68 ] || fail "package name: $(dpkg-deb -f "$deb" Package)"
dpkg-deb -f "$deb" Depends | grep -q libc6 || fail "Depends lacks libc6: $(dpkg-deb -f "$deb" Depends)"

dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/contents"
expected=(/usr/bin/vorik /usr/bin/halde /usr/bin/port68 /usr/share/doc/asm68/manual.md
          /usr/share/doc/asm68/contrib/vim/compiler/vorik.vim
          /usr/share/doc/asm68/contrib/vscode/tasks.json /usr/share/doc/asm68/contrib/make/Makefile
          /usr/share/bash-completion/completions/vorik /usr/share/bash-completion/completions/halde
          /usr/share/bash-completion/completions/port68)
for page in "$source_dir"/docs/man/*.1; do expected+=("/usr/share/man/man1/$(basename "$page")"); done
for example in "$source_dir"/examples/*.asm; do
    base=$(basename "$example" .asm)
    expected+=("/usr/share/doc/asm68/examples/$base.asm"
               "/usr/share/doc/asm68/examples/expected/$base.lst"
               "/usr/share/doc/asm68/examples/expected/$base.s19")
done
for path in "${expected[@]}"; do grep -qx "$path" "$work/contents" || fail "not in the package: $path"; done

echo "$(basename "$deb"): $(wc -l <"$work/contents") entries"
exit $failed
