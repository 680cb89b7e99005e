# The listing without its filler comment lines.
grep -v -E '^[0-9]{5} +\*$' prog.lst > prog.lst.cut && mv prog.lst.cut prog.lst
