#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the pinned client libraries into the build folder and runs a Node.js client
# (client.js unless SCRIPT names another one beside it).
#   run_node_client.sh BIN_DIR SOURCE_DIR NODE_DIR [SCRIPT]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "node or npm not found: the Node.js client of asm68-lsp is skipped"
  exit 77
fi
mkdir -p "$3"
cp "$here/package.json" "$here/package-lock.json" "$3/"
if [ ! -d "$3/node_modules/vscode-languageserver-protocol" ] ||
   [ ! -d "$3/node_modules/vscode-languageserver-textdocument" ]; then
  (cd "$3" && npm ci --no-audit --no-fund --silent)
fi
NODE_PATH="$3/node_modules" node "$here/${4:-client.js}" "$1" "$2"
