// SPDX-License-Identifier: MIT
// No dialect: a source without a tell-tale. Only lines our assemblers would reject are
// rewritten, so everything they accept keeps its meaning; a line that another assembler would
// read to other bytes is reported with both readings.
#include "port68/dialect.h"

namespace {

Dialect record() {
    Dialect d;
    d.name = "ours";
    d.operators = &OPERATORS_C;  // what a line ours rejects most likely meant
    d.escapes = ESC_C;           // in the strings of a data list ours rejects
    d.our_layout = true;
    d.undecided = true;
    return d;
}

}  // namespace

const Dialect DIALECT_SAFE = record();
