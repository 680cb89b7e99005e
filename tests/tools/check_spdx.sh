#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_spdx.sh SOURCE_DIR [--fix]
# Every tracked source, script and build file carries "SPDX-License-Identifier: MIT" in a
# comment on its first line (its second after a "#!" line); each package.json names the licence
# in its "license" field. With --fix, the line is put into the files that lack it.
#
# Checked, by kind:   comment
#   *.cpp *.h *.js                                        //
#   *.sh *.py *.cmake CMakeLists.txt Makefile, the bash    #
#   completion, every file that starts with "#!"
#   *.vim                                                 "
#   *.1 (man pages)                                       .\"
#   *.lua                                                 --
#   *.el                                                  ;;
#   *.toml                                                #
#   *.html                                                <!-- ... -->
#   *.css                                                 /* ... */
# Exempt:
#   fixtures and expected outputs: examples/, tests/golden/ (but its setup.sh scripts),
#   tests/port68/roundtrip/, tests/editors/, tests/corpus/, fuzz/corpus/, tests/check/,
#   the sources of tests/lsp/ (*.asm);
#   documents and the licence: *.md, LICENSE, the manual's pictures (*.png);
#   JSON files, which have no comments (package.json: the "license" field instead);
#   Debian's own formats: packaging/copyright, packaging/changelog.Debian,
#   packaging/lintian-overrides; git settings: .gitignore, .gitattributes;
#   data: the fuzzing dictionary fuzz/asm.dict, the cycle table src/cpu/cycles.tsv.
# A tracked file of no kind above fails the check, so that a new kind is decided on.
set -u
source_dir=$(cd "$1" && pwd)
fix=${2:-}
cd "$source_dir" || exit 1
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git -c core.quotepath=off ls-files)
else  # an unpacked release tarball: what it holds is what was tracked
    mapfile -t files < <(find . -type f -not -path './build*' -printf '%P\n' | sort)
fi

failed=0
declare -A counts=()
spdx='SPDX-License-Identifier: MIT'

# The comment that starts the SPDX line of a file, "" when it is exempt, "?" when unknown.
comment_of() {
    case "$1" in
        tests/golden/*/setup.sh) echo '#'; return ;;
        examples/*|tests/golden/*|tests/port68/roundtrip/*|tests/editors/*|tests/corpus/*|fuzz/corpus/*) return ;;
        tests/check/*|tests/lsp/*.asm) return ;;
        *.md|LICENSE|*.json|*.png|.gitignore|.gitattributes|fuzz/asm.dict|src/cpu/cycles.tsv) return ;;
        packaging/copyright|packaging/changelog.Debian|packaging/lintian-overrides) return ;;
        *.cpp|*.h|*.js) echo '//'; return ;;
        *.sh|*.py|*.cmake|CMakeLists.txt|*/CMakeLists.txt|Makefile|*/Makefile|contrib/bash-completion/*) echo '#'; return ;;
        *.vim) echo '"'; return ;;
        *.1) echo '.\"'; return ;;
        *.lua) echo '--'; return ;;
        *.el) echo ';;'; return ;;
        *.toml) echo '#'; return ;;
        *.html) echo '<!--'; return ;;
        *.css) echo '/*'; return ;;
    esac
    [ "$(head -c 2 "$1")" = '#!' ] && { echo '#'; return; }
    echo '?'
}

for file in "${files[@]}"; do
    [ -f "$file" ] || continue
    comment=$(comment_of "$file")
    if [ "$comment" = '?' ]; then
        echo "$file: no kind: give it an SPDX line and a kind in check_spdx.sh, or exempt it there"
        failed=1
        continue
    fi
    if [ -z "$comment" ]; then
        counts[exempt]=$(( ${counts[exempt]:-0} + 1 ))
        if [[ "$file" == */package.json || "$file" == package.json ]] &&
           ! grep -q '"license": "MIT"' "$file"; then
            echo "$file: no \"license\": \"MIT\""
            failed=1
        fi
        continue
    fi
    counts["$comment"]=$(( ${counts["$comment"]:-0} + 1 ))
    # Comments that must be closed on the same line.
    close=''
    case "$comment" in '<!--') close=' -->' ;; '/*') close=' */' ;; esac
    line=1
    [ "$(head -c 2 "$file")" = '#!' ] && line=2
    [ "$(sed -n "${line}p" "$file")" = "$comment $spdx$close" ] && continue
    if [ "$fix" = --fix ] && ! grep -q "$spdx" "$file"; then
        if [ $line -eq 1 ]; then
            printf '%s %s%s\n' "$comment" "$spdx" "$close" | cat - "$file" >"$file.spdx"
        else
            { head -1 "$file"; printf '%s %s%s\n' "$comment" "$spdx" "$close"; tail -n +2 "$file"; } >"$file.spdx"
        fi
        chmod --reference="$file" "$file.spdx" && mv "$file.spdx" "$file"
        echo "$file: SPDX line added"
    else
        echo "$file: line $line is not \"$comment $spdx$close\""
        failed=1
    fi
done

summary="${#files[@]} files:"
for kind in '//' '#' '"' '.\"' '--' ';;' '<!--' '/*' exempt; do summary+=" ${counts[$kind]:-0} ${kind}"; done
echo "$summary"
exit $failed
