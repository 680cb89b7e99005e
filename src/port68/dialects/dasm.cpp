// SPDX-License-Identifier: MIT
// dasm: free operands, C's order in signed 32 bits, [ ] as brackets, 'c without a closing
// quote, octal after a leading 0, labels in any column, SUBROUTINE scopes, {1} arguments that
// split at every comma.
#include "port68/dialect.h"

namespace {

const char* const TELL_TALES[] = {
    "PROCESSOR", "SUBROUTINE", "DC.B", "DC.W", "DS.B", "SEG", "SEG.U", "REPEAT", "REPEND",
    "IFCONST", "IFNCONST", "ECHO", "EIF", "INCDIR", "MAC",
    "RORG", "REND",  // vasm has them too
    nullptr,
};

Dialect record() {
    Dialect d;
    d.name = "dasm";
    d.operators = &OPERATORS_C;
    d.free_operand = true;
    d.spaced_operators = true;
    d.c_comments = true;
    d.dot_pc = true;
    d.zero_octal = true;
    d.at_names = true;
    d.hash_ignored = true;
    d.select_bytes = true;
    d.wide = true;
    d.multipass = true;
    d.case_sensitive = true;
    d.local_scope = SCOPE_SUBROUTINE;
    d.org_fill = true;
    d.star_org = true;  // '*' in column 1 is the location there, never a comment
    d.space_zeros = true;
    d.reserving_sections = true;
    d.align = ALIGN_BOUNDARY;
    d.braced_args = true;
    d.comma_args = true;
    d.rorg_blocks = true;
    d.tell_tales = TELL_TALES;
    return d;
}

}  // namespace

const Dialect DIALECT_DASM = record();
