// SPDX-License-Identifier: MIT
// Every text the checker prints, as printf formats. The manual's chapter on the checker shows each.
#pragma once

namespace asm68 {

inline constexpr char W_PRECEDENCE[]      = "%s is $%04X read left to right, as the assembler does; with the usual precedence it would be $%04X: %s";
inline constexpr char W_BLANK_CONTINUES[] = "a blank ends the operand: '%s' is the operand and '%s' is comment; remove the blanks to make it one operand";
inline constexpr char W_BLANK_ITEMS[]    = "a blank ends the operand: '%s' is the operand and '%s' is comment; separate the items with commas (%s,%s)";
inline constexpr char W_BLANK_FCC[]      = "FCC takes one string: '%s' after it is comment and writes no byte; put the bytes on a line of their own (FCB %s)";
inline constexpr char W_FCC_UNCLOSED[]    = "FCC string has no closing %c: the string runs to the end of the operand field ('%s'); close it with %c";
inline constexpr char W_FCB_RANGE[]       = "FCB value %s = %lld is outside -128..255: the byte written is $%02X; give a value that fits in a byte, or end the expression with &$FF where the wrap is meant";
inline constexpr char W_FCB_WORD[]      = "FCB value %s = $%04X is outside -128..255: the byte written is its low byte $%02X; for the whole value write FDB %s, for its high byte FCB %s/256, for its low byte FCB %s&$FF";
inline constexpr char W_ADDRESS_RANGE[]   = "address %s = %lld is outside $0000..$FFFF: the assembler keeps $%04X%s; write the address as it is meant";
inline constexpr char W_PRODUCT_WRAP[]    = "%s: the product %lld passes $FFFF before the division, so the assembler divides $%04X and gets $%04X, not %lld; divide first or split the expression with EQU";
inline constexpr char W_RMB_LARGE[]       = "RMB size %s = %lld is more than 65535: the assembler reserves $%04X bytes; give the size in bytes that the memory holds";
inline constexpr char W_LOCATION_WRAP_RMB[] = "RMB takes the location counter past $FFFF: it goes on at $%04X (RMB writes no bytes); reserve less or move the ORG down";
inline constexpr char W_ALIAS_REGISTER[]  = "%s is read as %s: there is no %s; for %s write %s, for A write %s";
inline constexpr char W_WORD_RANGE[]      = "%s value %s = %lld is outside -32768..65535: the assembler keeps $%04X; give a value that fits in 16 bits, or end the expression with &$FFFF where the wrap is meant";
inline constexpr char W_BRANCH_WRAP[]     = "branch target %s = %lld is outside $0000..$FFFF: it wraps to $%04X; write the address it should reach";
inline constexpr char W_RMB_NEGATIVE[]    = "RMB size %s = %lld: the assembler reserves $%04X bytes and the location counter wraps; give a positive size";
inline constexpr char W_LOCATION_WRAP[]   = "the location counter passes $FFFF: %d of the bytes from $%04X on go to $0000 and up; move the ORG down or shorten the code";
inline constexpr char W_LOCATION_WRAPPED[] = "the location counter went past $FFFF on the line before: this line's bytes go to $%04X; move the ORG down or shorten the code";
inline constexpr char W_ORG_OVERLAP[]     = "$%04X is written twice: line %u wrote it first (ORG region of line %u), this line in the ORG region of line %u; move one of the regions";
inline constexpr char W_LONG_LINE[]       = "line of %d characters: the assembler reads its first 127 characters as one line and the rest ('%s') as the next line, starting in column 1; shorten or split the line";
inline constexpr char W_LONG_LABEL[]      = "label %s has %d characters: a reference counts only the first 16, so none can reach it; shorten it to 16 characters";
inline constexpr char W_LONG_REFERENCE[]  = "reference %s has %d characters: only its first 16 count, and it finds the label %s; write the label as it is defined";
inline constexpr char W_AFTER_END[]       = "code or data after END (line %u): the assembler goes on and writes these bytes; delete them or move the END";
inline constexpr char W_ALIAS[]           = "%s is read as %s: write %s";
inline constexpr char W_FORWARD_DIRECT[]  = "%s ($%02X) is a forward reference here, so the extended form is taken (one byte and one cycle more than direct); define %s above this line for the direct form";
inline constexpr char W_SELF_REFERENCE[]  = "the operand names this line's own label %s: the first pass takes %d bytes, the second %d, and the labels below give phase errors; write * for the line's own address";
inline constexpr char W_SET_SELF[]        = "%s counts from the location counter in the first pass ($%04X) but from the earlier SET in the second ($%04X): line %u then changes size and the labels below give phase errors; count in a symbol of another name (%s1 SET %s+1, then %s SET %s1)";
inline constexpr char W_PASS_SIZE[]       = "this line takes %d bytes in the first pass and %d in the second: the labels below give phase errors; look for a symbol whose value is not known before this line";

inline constexpr char W_MISSING_IMMEDIATE[] = "%s %s reads memory at $%04X, not the value %s: write %s #%s for the value";
inline constexpr char W_WORD_FROM_TEXT[]  = "%s %s loads the two bytes at %s (%s), not its address: write %s #%s for the address";
inline constexpr char W_MNEMONIC_AS_LABEL[] = "%s in column 1 is a label, not an instruction: the line assembles no byte; indent it (a blank or a tab before %s)";
inline constexpr char W_OPERAND_IGNORED[] = "%s takes no operand: '%s' is comment and %s; %s";
inline constexpr char W_REGISTER_WORD[]   = "%s is read as %s, the register %c: the program's symbol %c ($%04X) is not used; write %s for the register, or rename the symbol to reach the memory";
inline constexpr char W_EMPTY_NUMBER[]    = "%c with no digit after it is 0: the operand is %s; write the digits right after the %c";
inline constexpr char W_FCC_DELIMITER[]   = "FCC takes its first character %c as the delimiter: the string is '%s' (%d bytes); write FCC /%s/";
inline constexpr char W_FCC_ESCAPE[]      = "FCC has no escapes: %s is %s; end the string and add the byte with FCB (%s)";
inline constexpr char W_UNSIGNED_DIVISION[] = "%s is $%04X: the division is unsigned, so the negative %lld is divided as $%04X; for the signed quotient write %lld";
inline constexpr char W_SET_BEFORE[]      = "%s is used above its first SET (line %u): here it has the value the first pass left at its end, $%04X; SET it above this line";
inline constexpr char W_END_OPERAND[]     = "END takes no operand: %s is comment and the S9 record holds 0000, not the start address; put the start in the reset vector (ORG $FFFE, FDB %s)";
inline constexpr char W_OPT_IGNORED[]     = "OPT %s changes nothing: every line is listed as the command line asks (-l, -s); delete the line or use the options";
inline constexpr char W_LABEL_BEFORE_ORG[] = "label %s stands alone before the ORG of line %u: it keeps $%04X, not the new location $%04X; put the label on the line after the ORG";
inline constexpr char W_AIM_SINGLE_BIT[]  = "%s #%s %s every bit but bit %d: to %s bit %d alone write the complement, %s #$%02X";
inline constexpr char W_MASK_MINUS[]      = "#%s is $%02X, the two's complement: the complement of %s is $%02X; write #$%02X";
inline constexpr char W_BIT_NUMBER[]      = "%s is the bit number %d, used as a mask: #%s is the bits %s; for bit %d write the mask $%02X";
inline constexpr char W_BIT_SWAPPED[]     = "%s: the mask is #%s ($%02X) and the %s %s ($%02X); the operands look swapped: write %s %s";
inline constexpr char W_RMB_OVERLAP[]     = "$%04X is reserved or written by line %u (ORG region of line %u) and used again here in the ORG region of line %u: the variable and this line share the address; move one of the regions";

inline constexpr char W_FALLS_INTO_DATA[] = "%s on line %u runs on into this %s: its bytes are executed as instructions; end the code above with RTS, RTI or a jump";
inline constexpr char W_JUMP_INTO_DATA[]  = "%s goes to $%04X, the data of line %u (%s): its bytes are executed as instructions; %s";
inline constexpr char W_JUMP_INTO_RMB[]   = "%s goes to $%04X, reserved by RMB on line %u: no instruction is there; to jump where a pointer there points, load it (LDX %s, then %s 0,X)";
inline constexpr char W_JUMP_INTO_MIDDLE[] = "%s goes to $%04X, inside the instruction at $%04X (line %u, %d bytes): the processor runs its operand bytes as an instruction; branch to the start of a line";
inline constexpr char W_BRANCH_TO_NEXT[]  = "%s goes to $%04X, the next line: * is the address of the branch itself, so it skips nothing; to skip the next %d-byte instruction write *+%d";
inline constexpr char W_RTS_IN_HANDLER[]  = "RTS ends the interrupt handler %s (vector $%04X): it takes the saved CCR and B as a return address and leaves the rest on the stack; write RTI";
inline constexpr char W_RTI_IN_SUBROUTINE[] = "RTI ends the subroutine %s (called on line %u): it pulls CCR, B, A, X and the return address, 7 bytes where JSR pushed 2; write RTS";
inline constexpr char W_JMP_SUBROUTINE[]  = "JMP %s: %s is a subroutine (called on line %u) that ends in RTS, and JMP pushes no return address, so its RTS returns to whatever is on the stack; write JSR %s";
inline constexpr char W_FLAG_NOT_SET[]    = "%s tests %s, but %s on line %u %s: the branch goes by what an earlier instruction left there; %s";
inline constexpr char W_DAA_AFTER[]       = "DAA corrects A after ADDA, ADCA or ABA only: after %s (line %u) it does not give the BCD result; %s";
inline constexpr char W_PULL_MISMATCH[]   = "%s pulls %s pushed by %s on line %u: the register gets another's value; pull in the reverse order of the pushes (%s here)";
inline constexpr char W_RETURN_PUSHED[]   = "%s while %d pushed byte(s) are still on the stack (the last by %s on line %u): it takes them as %s; pull them before %s";
inline constexpr char W_STACK_BOTTOM[]    = "LDS #%s points S at the first of the %d bytes that RMB reserves at %s: the stack grows down, so the first push goes below them, to $%04X; write LDS #%s+%d, the last byte";
inline constexpr char W_TXS_MINUS_ONE[]   = "TXS sets S to X-1: after LDX #%s, S is $%04X; for S = $%04X write LDS #%s";

inline constexpr char W_EXTRA_IMMEDIATE[] = "%s %s takes the address of the variable %s ($%04X, %d byte%s reserved by RMB), not its value: write %s %s for the value";
inline constexpr char W_MISSING_TERMINATOR[] = "the string %s has no zero byte after it, though %d strings of this program end with FCB 0: a routine that prints up to the zero runs on into the next string; add FCB 0";
inline constexpr char W_RMB_ON_REGISTERS[] = "this ORG puts variables (RMB at $%04X) where the MC6801 has its internal registers ($0000-$001F: ports, timer, serial), so the variables overwrite them; reserve them in the internal RAM ($0080-$00FF) or in external memory";
inline constexpr char W_STACK_PAST_RAM[]  = "LDS #$0100 puts the stack above the internal RAM, which ends at $00FF: the first push writes $0100; write LDS #$00FF";

inline constexpr char W_REGISTER_ACCESS[] = "%s addresses the MC6801's register at $%04X: %s";
inline constexpr char W_VECTOR_SLOT[]     = "the vector at $%04X holds $%04X, named for %s, whose vector is at $%04X: the handlers look swapped; put each address in its slot (ORG $%04X)";

inline constexpr char W_DECIMAL_ADDRESS[] = "%s is decimal, $%04X, and %s is used only as an address: for the hexadecimal address write $%s";

inline constexpr char W_STORE_TO_CODE[]   = "%s stores to $%04X, which RMB on line %u reserves among the instructions of a program that starts from its reset vector: the variable is in ROM, and the store changes nothing; reserve it with the other variables in RAM";

inline constexpr char W_STACK_OFFSET[]    = "%s after TSX (line %u) reads %s: X is S+1, so 0,X is the byte pushed last; the pushed %c is at %d,X";

}  // namespace asm68
