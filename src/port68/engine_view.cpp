// SPDX-License-Identifier: MIT
// The engine run of port68: the analysis of the converted source, taken line by line.
#include "port68/engine_view.h"

#include "analysis/analysis.h"

EngineView engine_assemble(const CpuProfile& cpu, const std::string& source) {
    EngineView view;
    const asm68::Analysis analysis = asm68::analyze_source(source, cpu);
    view.status = analysis.status;
    view.lines.reserve(analysis.lines.size());
    for (const asm68::LineFact& fact : analysis.lines) {
        EngineLine line;
        line.address = fact.listed_address;
        for (const std::string& text : analysis.diagnostics(fact)) line.diagnostics.push_back(text);
        view.lines.push_back(std::move(line));
    }
    // A name defined twice keeps the value of its last node, as the symbol list shows it last.
    for (const asm68::SymbolFact& symbol : analysis.symbols) view.symbols[asm68::upper_text(symbol.name)] = symbol.value;
    return view;
}
