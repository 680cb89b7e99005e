// Steps of the line conversion shared between the instruction and the data rules.
#pragma once

#include <string>
#include <string_view>

#include "port68/directives.h"
#include "port68/fields.h"
#include "port68/port68.h"

// Rewrites one expression, counting the rules it needed; false (and reported) when impossible.
bool convert_expression(PortContext& ctx, const PortLine& line, const std::string& text, std::string* out);

// Writes one line of code with its comment; a line too long for our assemblers is cut inside
// its comment and the rest follows as comment lines.
void write_code(PortContext& ctx, const PortLine& line, const std::string& code, const std::string& gap,
                const std::string& comment);

// A data directive (kind) of the line, written as FCB, FDB, FCC and RMB lines.
void convert_data(PortContext& ctx, const PortLine& line, const Fields& f, const std::string& label,
                  DirKind kind, bool ours);

// Our mnemonic for an alias other assemblers accept (BHS, LSLA, ...), or null.
const char* alias_of(std::string_view word);
