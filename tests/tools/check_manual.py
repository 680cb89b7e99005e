#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Keeps the user's manual true.

check_manual.py examples BIN_DIR MANUAL
    Every fenced block with the info string `asm` (`asm halde`: for halde) is a complete program:
    it is assembled with option s in a scratch folder and must end with status 0 or 3. A later
    `lst` block is an excerpt of that program's listing: its lines must stand in the listing in
    the same order, one after the other (trailing blanks aside). A later `s19` block is that
    program's whole object file. A later `check` block is what `asm68-lsp --check prog.asm`
    prints for that program (with --cpu 6800 for halde), every line of it.

check_manual.py messages MESSAGES_H MANUAL
    Every diagnostic and message text of the assemblers appears in the manual; a placeholder
    (%s, %04X, %5d, ...) stands for any text that the program could print there.

check_manual.py warnings WARNINGS_H MANUAL
    Every warning text of the checker (asm68-lsp) appears on a line of the manual as printed
    for an example, each placeholder filled in.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile


def fenced_blocks(path):
    """Yields (line number, info string, body lines) for each fenced block of a Markdown file."""
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    i = 0
    while i < len(lines):
        m = re.match(r"^( {0,3})```(.*)$", lines[i])
        if not m:
            i += 1
            continue
        # A fence indented in a list item: its body lines lose the same indentation.
        indent = len(m.group(1))
        start, info, body = i + 1, m.group(2).strip(), []
        i += 1
        while i < len(lines) and not re.match(r"^ {0,3}```\s*$", lines[i]):
            line = lines[i]
            body.append(line[min(indent, len(line) - len(line.lstrip(" "))):])
            i += 1
        if i == len(lines):
            raise SystemExit("%s:%d: fenced block not closed" % (path, start))
        yield start, info, body
        i += 1


def assemble(bin_dir, program, body):
    """Assembles body; returns (status, listing lines, object text)."""
    bin_dir = os.path.abspath(bin_dir)
    work = tempfile.mkdtemp()
    try:
        with open(work + "/example.asm", "w", encoding="latin-1") as f:
            f.write("\n".join(body) + "\n")
        run = subprocess.run([bin_dir + "/" + program, "example.asm", "-s"], cwd=work,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=20)
        with open(work + "/example.lst", encoding="latin-1") as f:
            listing = f.read().split("\n")
        with open(work + "/example.s19", encoding="latin-1") as f:
            obj = f.read()
        return run.returncode, listing, obj
    finally:
        shutil.rmtree(work)


def check_output(bin_dir, program, body):
    """The findings of asm68-lsp --check for body, as lines."""
    work = tempfile.mkdtemp()
    try:
        with open(work + "/prog.asm", "w", encoding="latin-1") as f:
            f.write("\n".join(body) + "\n")
        cpu = "6800" if program == "halde" else "6801"
        run = subprocess.run([os.path.abspath(bin_dir) + "/asm68-lsp", "--check", "--cpu", cpu,
                              "prog.asm"], cwd=work, stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, timeout=20)
        return run.stdout.decode("latin-1").rstrip("\n").split("\n")
    finally:
        shutil.rmtree(work)


def contains_run(haystack, needle):
    return any(haystack[i:i + len(needle)] == needle
               for i in range(len(haystack) - len(needle) + 1))


def check_examples(bin_dir, manual):
    problems, programs, excerpts = [], 0, 0
    listing = obj = source = None
    for line, info, body in fenced_blocks(manual):
        words = info.split()
        kind = words[0] if words else ""
        if kind == "asm":
            program = words[1] if len(words) > 1 else "vorik"
            if program not in ("vorik", "halde"):
                problems.append("%d: unknown program %r" % (line, program))
                continue
            status, listing, obj = assemble(bin_dir, program, body)
            source = (program, body)
            programs += 1
            if status not in (0, 3):
                problems.append("%d: %s ended with status %d" % (line, program, status))
        elif kind == "check":
            excerpts += 1
            if source is None:
                problems.append("%d: check block without a program before it" % line)
            else:
                found = check_output(bin_dir, *source)
                if found != body:
                    problems.append("%d: asm68-lsp --check prints otherwise:\n%s" % (line, "\n".join(found)))
        elif kind in ("lst", "s19"):
            excerpts += 1
            if listing is None:
                problems.append("%d: %s block without a program before it" % (line, kind))
            elif kind == "lst":
                want = [l.rstrip() for l in body]
                if not contains_run([l.rstrip() for l in listing], want):
                    problems.append("%d: listing excerpt differs; the listing is:\n%s"
                                    % (line, "\n".join(listing)))
            elif "\n".join(body) + "\n" != obj:
                problems.append("%d: object file differs; it is:\n%s" % (line, obj))
    for p in problems:
        print("%s:%s" % (manual, p))
    print("%d programs assembled, %d excerpts compared" % (programs, excerpts))
    return 1 if problems or programs == 0 else 0


def c_string(literal):
    return re.sub(r"\\(.)", lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), literal)


def check_messages(messages_h, manual):
    with open(messages_h, encoding="utf-8") as f:
        header = f.read()
    with open(manual, encoding="utf-8") as f:
        text = f.read()
    texts = re.findall(r'constexpr char (?:DIAG|MSG)_\w+\[\]\s*=\s*"((?:[^"\\]|\\.)*)"', header)
    missing = []
    for literal in texts:
        wanted = c_string(literal).strip("\n")
        pattern = ""
        for piece in re.split(r"(%-?\d*l?[sdiuX])", wanted):
            if re.fullmatch(r"%-?\d*l?[sdiuX]", piece):
                pattern += r"\S+?" if piece.endswith("s") else r" *[0-9A-F]+"
            else:
                pattern += re.escape(piece)
        if not re.search(pattern, text):
            missing.append(wanted)
    for m in missing:
        print("%s: not in the manual: %r" % (manual, m))
    print("%d texts looked up, %d missing" % (len(texts), len(missing)))
    return 1 if missing or not texts else 0


def check_warnings(warnings_h, manual):
    with open(warnings_h, encoding="utf-8") as f:
        header = f.read()
    with open(manual, encoding="utf-8") as f:
        lines = f.read().split("\n")
    texts = re.findall(r'constexpr char W_\w+\[\]\s*=\s*"((?:[^"\\]|\\.)*)"', header)
    missing = []
    placeholder = r"(%-?\d*(?:ll|l)?[sdiuXc])"
    for literal in texts:
        wanted = c_string(literal)
        pattern = ""
        for piece in re.split(placeholder, wanted):
            if re.fullmatch(placeholder, piece):
                if piece.endswith("s"):
                    pattern += r".+?"
                elif piece.endswith("c"):
                    pattern += r"\S"
                elif piece.endswith("X"):
                    pattern += r"[0-9A-F]+"
                else:
                    pattern += r"-?[0-9]+"
            else:
                pattern += re.escape(piece)
        compiled = re.compile(pattern)
        if not any(compiled.search(line) for line in lines):
            missing.append(wanted)
    for m in missing:
        print("%s: warning not in the manual: %r" % (manual, m))
    print("%d warnings looked up, %d missing" % (len(texts), len(missing)))
    return 1 if missing or not texts else 0


if __name__ == "__main__":
    mode, source, manual = sys.argv[1:4]
    if mode == "examples":
        sys.exit(check_examples(source, manual))
    sys.exit(check_warnings(source, manual) if mode == "warnings" else check_messages(source, manual))
