#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_vim_syntax.sh MNEMONIC_FORMS CONTRIB_DIR EXAMPLES_DIR EDITORS_FIXTURE_DIR
# Runs check_vim_syntax.vim in real Vim, in batch mode, with the asm68 files of contrib/vim on
# the runtime path and filetype and syntax on, over every mnemonic form the engine lists and
# the tokens of the fixture's syntax_tokens.tsv.
set -u
forms_tool=$1
plugin_dir=$(cd "$2/vim" && pwd)
examples=$(cd "$3" && pwd)
editors=$(cd "$4" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$forms_tool" >"$work/forms.tsv" || { echo "mnemonic_forms failed"; exit 1; }
FORMS="$work/forms.tsv" EXAMPLES="$examples" EDITORS="$editors" WORK="$work" timeout 120 vim -N -u NONE -i NONE -n -es \
    -c "set runtimepath^=$plugin_dir" -c 'filetype plugin on' -c 'syntax on' \
    -S "$(dirname "$0")/check_vim_syntax.vim" </dev/null >"$work/vim.log" 2>&1
[ -f "$work/finished" ] || { echo "Vim stopped before the end of the checks:"; cat "$work/vim.log"; exit 1; }
if [ -s "$work/failures" ]; then
    cat "$work/failures"
    exit 1
fi
echo "$(wc -l <"$work/forms.tsv") forms and $(grep -vc "^#" "$editors/syntax_tokens.tsv") tokens checked"
