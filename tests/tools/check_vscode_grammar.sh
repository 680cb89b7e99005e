#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_vscode_grammar.sh BUILD_DIR MNEMONIC_FORMS SOURCE_DIR
# Installs vscode-textmate and vscode-oniguruma, at the versions of tests/vscode/package-lock.json,
# into BUILD_DIR/vscode-test (once; again when the lock file changes), checks that the committed
# grammar is what make_grammar.js makes of the engine's mnemonic forms, and runs
# check_grammar.js over those forms and the tokens of syntax_tokens.tsv.
set -u
build_dir=$(cd "$1" && pwd)
forms_tool=$2
source_dir=$(cd "$3" && pwd)
tests="$source_dir/tests/vscode"
grammar="$source_dir/contrib/vscode/syntaxes/asm68.tmLanguage.json"
npm_dir="$build_dir/vscode-test"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! cmp -s "$tests/package-lock.json" "$npm_dir/package-lock.json" || [ ! -d "$npm_dir/node_modules" ]; then
    rm -rf "$npm_dir" && mkdir -p "$npm_dir"
    cp "$tests/package.json" "$tests/package-lock.json" "$npm_dir/"
    (cd "$npm_dir" && npm ci --no-audit --no-fund --loglevel=error) >"$work/npm.log" 2>&1 || {
        cat "$work/npm.log"; echo "npm ci failed in $npm_dir"; rm -f "$npm_dir/package-lock.json"; exit 1; }
fi

"$forms_tool" >"$work/forms.tsv" || { echo "mnemonic_forms failed"; exit 1; }
node "$tests/make_grammar.js" "$work/forms.tsv" >"$work/grammar.json" || exit 1
if ! cmp -s "$work/grammar.json" "$grammar"; then
    diff -u "$grammar" "$work/grammar.json" | head -40
    echo "the grammar is not what make_grammar.js makes of the instruction tables: run"
    echo "  node tests/vscode/make_grammar.js FORMS.tsv > contrib/vscode/syntaxes/asm68.tmLanguage.json"
    echo "with FORMS.tsv the output of the build's tests/mnemonic_forms"
    exit 1
fi
NODE_PATH="$npm_dir/node_modules" node "$tests/check_grammar.js" "$grammar" "$work/forms.tsv" \
    "$source_dir/examples" "$source_dir/tests/editors"
