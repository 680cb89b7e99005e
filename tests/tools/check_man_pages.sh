#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# check_man_pages.sh PAGE... : every man page formats without a single warning (groff -ww, and
# mandoc's lint as well where it is installed).
set -u
failed=0
for page in "$@"; do
    out=$(groff -man -ww -z "$page" 2>&1) || failed=1
    [ -z "$out" ] || { echo "$page (groff):"; echo "$out"; failed=1; }
    if command -v mandoc >/dev/null; then
        out=$(mandoc -Tlint -Wwarning "$page" 2>&1) || failed=1
        [ -z "$out" ] || { echo "$page (mandoc):"; echo "$out"; failed=1; }
    fi
done
echo "$# pages checked"
exit $failed
