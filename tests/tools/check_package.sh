#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_package.sh BUILD_DIR SOURCE_DIR
# Builds the Debian package with cpack into a scratch folder and checks its fields, that it
# holds the programs, every man page (compressed), the manual, the copyright, both changelogs,
# the examples, the editor files and the bash completion, its file modes, and, when lintian is
# installed, that lintian finds no error and no warning (its output is shown either way).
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
[ "$(dpkg-deb -f "$deb" Section)" = devel ] || fail "section: $(dpkg-deb -f "$deb" Section)"
[ "$(dpkg-deb -f "$deb" Recommends)" = bash-completion ] || fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"
version=$(dpkg-deb -f "$deb" Version)

dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$work/contents"
expected=(/usr/bin/vorik /usr/bin/halde /usr/bin/port68 /usr/bin/dis68 /usr/bin/asm68-lsp /usr/share/doc/asm68/manual.md
          /usr/share/doc/asm68/copyright /usr/share/doc/asm68/changelog.gz
          /usr/share/doc/asm68/changelog.Debian.gz /usr/share/lintian/overrides/asm68
          /usr/share/doc/asm68/contrib/vim/syntax/asm68.vim /usr/share/doc/asm68/contrib/vim/ftplugin/asm68.vim
          /usr/share/doc/asm68/contrib/vim/ftdetect/asm68.vim /usr/share/doc/asm68/contrib/vim/autoload/asm68.vim
          /usr/share/doc/asm68/contrib/vscode/package.json
          /usr/share/doc/asm68/contrib/vscode/syntaxes/asm68.tmLanguage.json
          /usr/share/doc/asm68/contrib/vim/compiler/vorik.vim
          /usr/share/doc/asm68/contrib/vscode/tasks.json /usr/share/doc/asm68/contrib/make/Makefile
          /usr/share/bash-completion/completions/vorik /usr/share/bash-completion/completions/halde
          /usr/share/bash-completion/completions/port68 /usr/share/bash-completion/completions/dis68
          /usr/share/bash-completion/completions/asm68-lsp
          /usr/share/doc/asm68/contrib/lsp/nvim-lspconfig.lua /usr/share/doc/asm68/contrib/vscode/extension.js)
for page in "$source_dir"/docs/man/*.1; do expected+=("/usr/share/man/man1/$(basename "$page").gz"); done
for example in "$source_dir"/examples/*.asm; do
    base=$(basename "$example" .asm)
    expected+=("/usr/share/doc/asm68/examples/$base.asm"
               "/usr/share/doc/asm68/examples/expected/$base.lst"
               "/usr/share/doc/asm68/examples/expected/$base.s19")
done
for path in "${expected[@]}"; do grep -qx "$path" "$work/contents" || fail "not in the package: $path"; done


# Modes and owners: directories 0755, programs 0755, everything else 0644, all root's.
dpkg-deb -c "$deb" | awk '
    $2 != "root/root" { print "owner " $2 ": " $NF }
    $1 ~ /^d/ && $1 != "drwxr-xr-x" { print "mode " $1 ": " $NF }
    $1 ~ /^-/ && $NF ~ /^\.\/usr\/bin\// && $1 != "-rwxr-xr-x" { print "mode " $1 ": " $NF }
    $1 ~ /^-/ && $NF !~ /^\.\/usr\/bin\// && $1 != "-rw-r--r--" { print "mode " $1 ": " $NF }
' >"$work/modes"
[ -s "$work/modes" ] && fail "$(cat "$work/modes")"

# The Debian changelog's latest entry is this version.
dpkg-deb -x "$deb" "$work/root"
entry=$(gzip -dc "$work/root/usr/share/doc/asm68/changelog.Debian.gz" | head -1)
[[ "$entry" == "asm68 ($version) "* ]] || fail "changelog.Debian.gz does not begin with version $version: $entry"
gzip -dc "$work/root/usr/share/doc/asm68/changelog.gz" | cmp -s - "$source_dir/CHANGELOG.md" \
    || fail "changelog.gz is not CHANGELOG.md"

if command -v lintian >/dev/null; then
    lintian --display-info --show-overrides "$deb" >"$work/lintian.log" 2>&1
    status=$?
    grep -v '^running with root privileges' "$work/lintian.log"
    [ $status -eq 0 ] || fail "lintian failed with status $status"
    grep -q '^[EW]: ' "$work/lintian.log" && fail "lintian reports an error or a warning"
else
    echo "lintian not found: the package is not checked by lintian"
fi

echo "$(basename "$deb"): $(wc -l <"$work/contents") entries"
exit $failed
