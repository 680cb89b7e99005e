#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes src/cpu/cycles.cpp from src/cpu/cycles.tsv, or with --check tells whether it is current.

    cycles_table.py TSV CPP [--check]
"""
import sys


def table(tsv_path):
    rows = {}
    for line in open(tsv_path, encoding="ascii"):
        if line.startswith("#") or not line.strip():
            continue
        opcode, form, m6800, m6801, hd6301 = line.rstrip("\n").split("\t")
        rows[int(opcode, 16)] = (form, [0 if v == "-" else int(v) for v in (m6800, m6801, hd6301)])
    out = ["// SPDX-License-Identifier: MIT",
           "// Clock cycles of every opcode of the MC6800, the MC6801 and the HD6301. Written by",
           "// tests/tools/cycles_table.py from cycles.tsv beside this file; edit that, not this.",
           '#include "cpu/cycles.h"',
           "",
           "const uint8_t OPCODE_CYCLES[256][3] = {"]
    for opcode in range(256):
        if opcode in rows:
            form, c = rows[opcode]
            out.append("    /* %02X %-9s */ {%d, %d, %d}," % (opcode, form, c[0], c[1], c[2]))
        else:
            out.append("    /* %02X           */ {0, 0, 0}," % opcode)
    out.append("};")
    return "\n".join(out) + "\n"


def main():
    tsv, cpp = sys.argv[1], sys.argv[2]
    text = table(tsv)
    if "--check" in sys.argv[3:]:
        current = open(cpp, encoding="ascii").read()
        if current != text:
            print("%s is not what %s gives: run tests/tools/cycles_table.py %s %s" % (cpp, tsv, tsv, cpp))
            return 1
        return 0
    open(cpp, "w", encoding="ascii").write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
