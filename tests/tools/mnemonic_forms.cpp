// SPDX-License-Identifier: MIT
// mnemonic_forms: every mnemonic form of both processors, as the engine reads it, for the
// checks of the editors' syntax files.
//
// Prints one line per form: CPU (6800 or 6801), a tab, the form as written in the mnemonic
// field ("LDAA", "LDA A", "NOP"), a tab, and its kind:
//   op       an instruction whose operand field is scanned
//   noop     an instruction without operand: the rest of the line is comment
//   dir      a directive with an operand
//   dirnoop  a directive without operand (END)
//   dirstr   a directive whose operand is a delimited string (FCC)
//   not      no mnemonic of this processor: a form of the other one, or a fourth letter that
//            the engine takes for the A form although the instruction has no such register
//            (CLRX is CLRA), which a syntax file should not show as a mnemonic
// The kinds come from the engine's own scanner and takes_operand, run on each form.
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "core/asm_context.h"
#include "core/line_pass.h"
#include "core/scanner.h"
#include "cpu/cpu_profile.h"

namespace {

// Scans "\t<form> $10 x" with cpu and returns its kind, or "" when the engine rejects it.
std::string kind_of(const CpuProfile& cpu, const std::string& form) {
    AsmContext ctx;
    ctx.cpu = &cpu;
    std::snprintf(ctx.source_line, sizeof ctx.source_line, "\t%s $10 x\n", form.c_str());
    scan_label(ctx);
    scan_mnemonic(ctx);
    if (ctx.insn_class == CLASS_INVALID) return "";
    const bool operand = takes_operand(ctx);
    if (ctx.insn_class != CLASS_DIRECTIVE) return operand ? "op" : "noop";
    if (ctx.opcode == DIR_FCC) return "dirstr";
    return operand ? "dir" : "dirnoop";
}

// The forms of cpu that mean what they say: each row's name, its first three letters when it
// is the four-letter word, and, in the register classes, the name with each register letter
// the class has, attached and as a separate word. Misleading fourth letters go to misleading.
std::map<std::string, std::string> forms_of(const CpuProfile& cpu, std::set<std::string>& misleading) {
    std::map<std::string, std::string> forms;
    bool ok = true;
    auto add = [&](const std::string& form) {
        const std::string kind = kind_of(cpu, form);
        if (kind.empty()) {
            std::fprintf(stderr, "mnemonic_forms: the engine rejects %s\n", form.c_str());
            ok = false;
        }
        forms[form] = kind;
    };
    for (const OpcodeEntry* row = cpu.instruction_table; row->insn_class != CLASS_INVALID; ++row) {
        const std::string name = row->name;
        add(name);
        if (name.size() == 4) add(name.substr(0, 3));
        const char* letters = cpu.word_registers[row->insn_class];
        if (!letters) continue;
        for (const char* l = letters; *l; ++l) {
            add(name + *l);
            add(name + ' ' + *l);
        }
        for (const char* l = cpu.fourth_letters; *l; ++l) {
            if (!std::strchr(letters, *l)) misleading.insert(name + *l);
        }
    }
    if (!ok) std::exit(1);
    return forms;
}

}  // namespace

int main() {
    const struct { const char* name; const CpuProfile& cpu; const CpuProfile& other; } cpus[] = {
        {"6800", CPU_MC6800, CPU_MC6801},
        {"6801", CPU_MC6801, CPU_MC6800},
    };
    for (const auto& c : cpus) {
        std::set<std::string> misleading, unused;
        const auto forms = forms_of(c.cpu, misleading);
        for (const auto& [form, kind] : forms) std::printf("%s\t%s\t%s\n", c.name, form.c_str(), kind.c_str());
        for (const auto& [form, kind] : forms_of(c.other, unused)) {
            if (!forms.count(form)) misleading.insert(form);
        }
        for (const auto& form : misleading) {
            if (!forms.count(form)) std::printf("%s\t%s\tnot\n", c.name, form.c_str());
        }
    }
    return 0;
}
