#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Packages the VS Code extension of contrib/vscode as a .vsix, with its language client and
# the packager vsce from the npm registry at the versions of the lock files.
#   make-vsix.sh OUT_DIR        writes OUT_DIR/asm68-VERSION.vsix and prints its path
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
extension=$(dirname "$here")
root=$(cd "$extension/../.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
stage="$out/vsix-stage"
rm -rf "$stage"
mkdir -p "$stage"
cp -R "$extension/package.json" "$extension/package-lock.json" "$extension/extension.js" \
      "$extension/language-configuration.json" "$extension/syntaxes" "$stage/"
cp "$root/LICENSE" "$stage/LICENSE"
printf '# asm68\n\nSyntax highlighting and the asm68-lsp language server for vorik and halde sources.\nasm68-lsp must be on the PATH (or set asm68.server.path).\n' >"$stage/README.md"
(cd "$stage" && npm ci --omit=dev --no-audit --no-fund --silent)
tools="$out/vsce-tool"
mkdir -p "$tools"
cp "$here/package.json" "$here/package-lock.json" "$tools/"
[ -x "$tools/node_modules/.bin/vsce" ] || (cd "$tools" && npm ci --no-audit --no-fund --silent)
version=$(node -p "require('$stage/package.json').version")
(cd "$stage" && "$tools/node_modules/.bin/vsce" package --allow-missing-repository \
    --out "$out/asm68-$version.vsix" >/dev/null)
echo "$out/asm68-$version.vsix"
