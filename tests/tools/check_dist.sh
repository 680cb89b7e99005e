#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_dist.sh SOURCE_DIR
# Makes the release tarball as the dist target does, checks that it holds exactly the tracked
# files under asm68-VERSION/, unpacks it in a scratch folder and runs the README's two commands
# there: the build with the example's console listing, then the tests. To stay fast the build
# runs with -j4 instead of a bare -j, and the tests are those of the examples (ctest -R
# '^example\.'): they need the built programs and the unpacked examples with their expected
# outputs, which is what the tarball can lack; the whole suite already ran on the work tree.
set -u
source_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

version=$(sed -n 's/^set(ASM68_VERSION \([^ )]*\).*/\1/p' "$source_dir/CMakeLists.txt")
[ -n "$version" ] || fail "no ASM68_VERSION in CMakeLists.txt"
cmake -DSOURCE_DIR="$source_dir" -DOUTPUT_DIR="$work" -DNAME=asm68 -DVERSION="$version" \
      -P "$source_dir/packaging/dist.cmake" >"$work/dist.log" 2>&1 || { cat "$work/dist.log"; fail "dist failed"; }
tarball="$work/asm68-$version.tar.gz"
[ -f "$tarball" ] || fail "no asm68-$version.tar.gz"

# Exactly the tracked files that are in the work tree, each under asm68-VERSION/.
tar -tzf "$tarball" | sort >"$work/members"
(cd "$source_dir" && git -c core.quotepath=off ls-files | while IFS= read -r f; do
     [ -e "$f" ] || [ -L "$f" ] && echo "asm68-$version/$f"; done) | sort >"$work/tracked"
diff "$work/tracked" "$work/members" >"$work/members.diff" || { head -20 "$work/members.diff"; fail "the tarball is not the tracked files"; }

# The README's two commands, in the unpacked tree.
mkdir "$work/unpack"
tar -xzf "$tarball" -C "$work/unpack"
tree="$work/unpack/asm68-$version"
mapfile -t commands < <(sed -n 's/^    \(cmake -S \. -B build && .*\)$/\1/p' "$tree/README.md")
[ ${#commands[@]} -eq 2 ] || fail "the README has ${#commands[@]} build commands, not 2: ${commands[*]}"
example=${commands[0]}
tests=${commands[1]}
[[ "$example" == *" -j && ./build/vorik examples/hello_serial.asm -c" ]] || fail "README's first command changed: $example"
[[ "$tests" == *" -j && ctest --test-dir build -j4 --output-on-failure" ]] || fail "README's second command changed: $tests"
example=${example/ -j / -j4 }
tests="${tests/ -j / -j4 } -R '^example\\.'"

(cd "$tree" && bash -c "$example") >"$work/example.log" 2>&1 || { tail -30 "$work/example.log"; fail "README's first command failed"; }
grep -q 'HELLO' "$work/example.log" || { tail -20 "$work/example.log"; fail "no console listing of the example"; }
cmp -s "$tree/examples/hello_serial.s19" "$tree/examples/expected/hello_serial.s19" || fail "the example's object file differs"
(cd "$tree" && bash -c "$tests") >"$work/tests.log" 2>&1 || { tail -30 "$work/tests.log"; fail "README's second command failed"; }
grep -q '100% tests passed' "$work/tests.log" || { tail -10 "$work/tests.log"; fail "no tests passed"; }
echo "$(wc -l <"$work/members") files; in the unpacked tree: $(grep -m1 "tests passed" "$work/tests.log")"
