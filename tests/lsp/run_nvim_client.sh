#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs Neovim's built-in LSP client against asm68-lsp on a copy of the test program.
#   run_nvim_client.sh ASM68_LSP
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v nvim >/dev/null; then
  echo "nvim not found: the Neovim client of asm68-lsp is skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/nvim_prog.asm" "$work/prog.asm"
ASM68_LSP="$1" ASM68_SOURCE="$work/prog.asm" HOME="$work" \
  timeout 60 nvim --headless --clean -c "luafile $here/nvim_client.lua"
