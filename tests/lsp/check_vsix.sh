#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the VS Code extension package and lists it: the client, the grammar and the language
# client library must be in it.
#   check_vsix.sh SOURCE_DIR OUT_DIR
set -euo pipefail
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  echo "node or npm not found: the VS Code extension package is not built"
  exit 77
fi
vsix=$(bash "$1/contrib/vscode/packaging/make-vsix.sh" "$2")
python3 - "$vsix" <<'PY'
import sys, zipfile
names = zipfile.ZipFile(sys.argv[1]).namelist()
print(sys.argv[1])
for name in sorted(n for n in names if "/node_modules/" not in n):
    print("  " + name)
print("  ... and %d files of extension/node_modules" % sum("/node_modules/" in n for n in names))
wanted = ["extension/package.json", "extension/extension.js", "extension/syntaxes/asm68.tmLanguage.json",
          "extension/language-configuration.json", "extension/node_modules/vscode-languageclient/package.json"]
missing = [w for w in wanted if w not in names]
if missing:
    sys.exit("missing from the package: " + ", ".join(missing))
PY
