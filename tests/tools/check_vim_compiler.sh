#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_vim_compiler.sh BIN_DIR CONTRIB_DIR FIXTURE_DIR
# Loads a failing run of vorik into Vim's quickfix list through the compiler plugin, in batch
# mode, and compares the entries (file, line, type, text) with the fixture's expected_stderr.
set -u
bin_dir=$(cd "$1" && pwd)
plugin_dir=$(cd "$2/vim" && pwd)
fixture=$(cd "$3" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/src"
cp "$fixture/prog.asm" "$work/src/"
cd "$work"
PATH="$bin_dir:$PATH" timeout 60 vim -N -u NONE -i NONE -n -es \
    -c "set runtimepath^=$plugin_dir" \
    -c 'edit src/prog.asm' \
    -c 'compiler vorik' \
    -c 'silent make!' \
    -c 'call writefile(map(getqflist(), {_, e -> bufname(e.bufnr) . ":" . e.lnum . ": " . (e.type ==# "e" ? "error" : e.type) . ": " . e.text}), "quickfix")' \
    -c 'qall!' </dev/null >/dev/null 2>&1
[ -f quickfix ] || { echo "vim wrote no quickfix list"; exit 1; }
diff -u "$fixture/expected_stderr" quickfix || { echo "quickfix entries differ"; exit 1; }
[ -f src/prog.s19 ] || { echo ":make did not run the assembler on the buffer's file"; exit 1; }
