#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""check_adversary.py LSP CORPUS_DIR [--figures] [--cpu-from-first-line]

A corpus of lines that assemble without a diagnostic: each line of interest ends its comment
with [trap NAME] (the checker must warn there) or [quiet] (it must find nothing there). The
file CORPUS_DIR/known_missed lists, one per line, FILE:LINE and the reason of a trap the
checker does not reach yet; such a line may stay unwarned, and must, so that the list stays
true. Prints the figures; exits 1 when a trap is missed or a quiet line warned.
--cpu-from-first-line passes --cpu as the first line names it (for a checker that does not
read it itself)."""
import os
import re
import subprocess
import sys

TAG = re.compile(r"\[(trap(?:\s+[\w-]+)?|quiet)\]\s*$")
FINDING = re.compile(r"^(.*?):(\d+):(\d+): (error|warning|note): (.*)$")


def first_line_cpu(text):
    first = text.split("\n", 1)[0].lower()
    if not first.startswith("*"):
        return None
    if re.search(r"(?<![a-z0-9])(halde|cpu=6800)(?![a-z0-9])", first):
        return "6800"
    if re.search(r"(?<![a-z0-9])(vorik|cpu=6801)(?![a-z0-9])", first):
        return "6801"
    return None


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    flags = [a for a in sys.argv[1:] if a.startswith("--")]
    lsp, corpus = os.path.abspath(args[0]), args[1]
    missed_list = {}
    known = os.path.join(corpus, "known_missed")
    if os.path.exists(known):
        with open(known, encoding="utf-8") as f:
            for row in f:
                row = row.strip()
                if row and not row.startswith("#"):
                    where, _, reason = row.partition(" ")
                    missed_list[where] = reason
    traps = warned = quiet = quiet_warned = 0
    problems = []
    for name in sorted(os.listdir(corpus)):
        if not name.endswith(".asm"):
            continue
        with open(os.path.join(corpus, name), encoding="latin-1") as f:
            text = f.read()
        command = [lsp, "--check"]
        cpu = first_line_cpu(text)
        if "--cpu-from-first-line" in flags and cpu:
            command += ["--cpu", cpu]
        run = subprocess.run(command + [name], cwd=corpus, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, timeout=60)
        found = {}
        for row in run.stdout.decode("latin-1").split("\n"):
            m = FINDING.match(row)
            if m:
                found.setdefault(int(m.group(2)), []).append(m.group(4) + ": " + m.group(5))
        for number, line in enumerate(text.split("\n"), 1):
            m = TAG.search(line)
            if not m:
                continue
            where = "%s:%d" % (name, number)
            hits = found.get(number, [])
            if m.group(1).startswith("trap"):
                traps += 1
                checker_hits = [h for h in hits if not h.startswith("error")]
                if checker_hits:
                    warned += 1
                    if where in missed_list:
                        problems.append("%s: listed as missed, but warned: %s" % (where, checker_hits[0]))
                elif where not in missed_list:
                    problems.append("%s: trap not warned: %s" % (where, line.strip()))
            else:
                quiet += 1
                if hits:
                    quiet_warned += 1
                    problems.append("%s: quiet line warned: %s" % (where, hits[0]))
    for p in problems:
        print(p)
    print("%d of %d traps warned (%d listed as known missed); %d of %d quiet lines warned"
          % (warned, traps, len(missed_list), quiet_warned, quiet))
    if "--figures" in flags:
        return 0
    return 1 if problems or traps == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
