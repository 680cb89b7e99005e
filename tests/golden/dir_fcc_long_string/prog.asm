 ORG $1000
 FCC /The quick brown fox jumps over the lazy dog; pack my box with five dozen liquor jugs, 0123456789 abcdefghij/
 NOP
