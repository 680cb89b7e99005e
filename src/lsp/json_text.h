// SPDX-License-Identifier: MIT
// Large answers written straight as JSON text, byte for byte as the JSON library prints the same values.
#pragma once

#include <string>
#include <string_view>

#include "lsp/text.h"

namespace asm68 {

// An LSP range in the client's positions.
struct LspRange {
    TextPosition start;
    TextPosition end;
};

// The whole-document answers (symbols, formatting, diagnostics) hold hundreds of thousands of
// values: building the library's tree of them, printing it and freeing it cost several times
// what the answer itself does. These writers append the text the library's dump() gives for
// the same value (no blanks, object keys in sorted order, invalid UTF-8 replaced by U+FFFD),
// so a client sees the same bytes either way.

// Appends text as a JSON string.
void json_string(std::string& out, std::string_view text);

// Appends a number.
void json_number(std::string& out, long long value);

// Appends {"character":c,"line":l}.
void json_position(std::string& out, TextPosition p);

// Appends {"end":{...},"start":{...}}.
void json_range(std::string& out, const LspRange& r);

}  // namespace asm68
