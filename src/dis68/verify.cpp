// SPDX-License-Identifier: MIT
// Assembling the written source through the engine's runner and comparing it with the image.
#include "dis68/verify.h"

#include <cstdio>
#include <cstdlib>

#include "analysis/analysis.h"
#include "analysis/runner.h"
#include "output/image_read.h"

namespace dis68 {

Verdict verify_source(const Image& image, DisCpu cpu, const std::string& source) {
    Verdict v;
    asm68::Job job;
    job.cpu = &decode_profile(cpu);
    job.source = source;
    job.options = "o";
    const asm68::RunResult run = asm68::run_job(job);
    if (run.stopped || run.status != 0) {
        // The lines to mend, as the engine's analysis of the same source tells them.
        const asm68::Analysis analysis = asm68::analyze_source(source, *job.cpu);
        for (const asm68::LineFact& line : analysis.lines) {
            if (line.diagnostics.size > 0) v.bad_lines.push_back(line.listing_line);
        }
        v.what = run.stopped ? "the assembler stopped: " + run.failure : "the assembler reported diagnostics";
        return v;
    }
    const ImageRead back = image_read_srecords(run.object);
    if (!back.ok) {
        v.what = "the object file does not read back: " + back.error;
        return v;
    }
    std::vector<int> got(0x10000, -1);
    for (const auto& [address, value] : image_bytes(back)) {
        if (got[address] >= 0 && got[address] != value) {
            v.has_difference = true;
            v.difference = address;
            v.what = "an address written twice";
            return v;
        }
        got[address] = value;
    }
    for (uint32_t a = 0; a <= 0xFFFF; ++a) {
        const int want = image.present[a] ? image.byte[a] : -1;
        if (got[a] != want) {
            char text[128];
            char want_text[12] = "no byte", got_text[12] = "no byte";
            if (want >= 0) snprintf(want_text, sizeof want_text, "$%02X", want);
            if (got[a] >= 0) snprintf(got_text, sizeof got_text, "$%02X", got[a]);
            snprintf(text, sizeof text, "at $%04X the image holds %s, the source gives %s", a, want_text, got_text);
            v.has_difference = true;
            v.difference = a;
            v.what = text;
            return v;
        }
    }
    v.same = true;
    return v;
}

}  // namespace dis68
