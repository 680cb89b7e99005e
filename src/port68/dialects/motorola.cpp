// SPDX-License-Identifier: MIT
// Motorola's own assemblers: fields end at a blank, operators go from left to right, a string
// may hold \\ and \' for a backslash and a quote.
#include "port68/dialect.h"

namespace {

const char* const TELL_TALES[] = { "TTL", "SPC", nullptr };

Dialect record() {
    Dialect d;
    d.name = "motorola";
    d.operators = &OPERATORS_LEFT_TO_RIGHT;
    d.our_layout = true;
    d.quote_escapes = true;
    d.tell_tales = TELL_TALES;
    return d;
}

}  // namespace

const Dialect DIALECT_MOTOROLA = record();
