// SPDX-License-Identifier: MIT
// a09: fields end at a blank, C's order, 'A' with its closing quote, NAME TEXT value and &NAME
// put in as text, OPT with its options, IFC and IFNC.
#include "port68/dialect.h"
#include "port68/text.h"

namespace {

const char* const TELL_TALES[] = { "IFC", "IFNC", "RZB", "SETLI", "SYMLEN", nullptr };

// OPT with a09's options, NAME TEXT value, and &NAME in an operand
void line_tells(const GuessLine& line, std::vector<std::string>* found) {
    if (line.word == "OPT") {
        std::string options = upper(line.operand);
        for (const char* o : {"H01", "NCL", "NOW", "EXP"})
            if (options.find(o) != std::string::npos) {
                found->push_back("OPT " + std::string(trim(line.operand.substr(0, line.operand.find_first_of(" \t;")))));
                break;
            }
    }
    if (line.word == "TEXT" && line.labelled && !line.operand.empty() && line.operand[0] != '"' && line.operand[0] != '\'')
        found->push_back("NAME TEXT");
    std::string_view t = line.text;
    size_t o = static_cast<size_t>(line.operand.data() - t.data());
    for (size_t k = o; k + 1 < t.size(); ++k)
        if (t[k] == '&' && (k == o || is_blank(t[k - 1])) && is_letter(t[k + 1])) {
            found->push_back("&NAME");
            break;
        }
}

Dialect record() {
    Dialect d;
    d.name = "a09";
    d.operators = &OPERATORS_C;
    d.spaced_operators = true;
    d.closing_quote = true;
    d.star_org = true;
    d.text_names = true;
    d.tell_tales = TELL_TALES;
    d.line_tells = line_tells;
    return d;
}

}  // namespace

const Dialect DIALECT_A09 = record();
