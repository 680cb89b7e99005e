// SPDX-License-Identifier: MIT
// Names that stand for text in a source (#define of a directive, a09's &NAME), put in before a
// line is read.
#pragma once

#include <map>
#include <set>
#include <string>

#include "port68/port68.h"

// Name (as the dialect compares names; a09's with its '&') -> the text it stands for.
using TextDefines = std::map<std::string, std::string>;

// The line with every word that defines names replaced by its text (outside the comment, and
// outside strings except in a09); true when anything was replaced. With used, the keys of the
// names replaced are added to it.
bool put_in_defines(const PortContext& ctx, const TextDefines& defines, std::string* line,
                    std::set<std::string>* used = nullptr);

// a09's names that stand for text before any TEXT line: &ASM, &VERSION, &FILCHR, and a 0 or 1
// for each of its options (&M01, &NOW, ...), as the options stand by default.
void a09_predefined(TextDefines& defines);

// a09's directives of its names: "NAME TEXT value" makes no bytes and defines &NAME (true for
// such a line); OPT opt,opt,... sets the names of those options to 1 and those of the other
// choices of each set to 0.
bool a09_directive(PortContext& ctx, TextDefines& defines, const std::string& line);

// a09's version that &VERSION stands for: the one its manual names.
extern const char* const A09_VERSION;

// a09: a tab in a string stands for blanks up to the line's next 8-column stop.
void tabs_in_strings(std::string* line);
