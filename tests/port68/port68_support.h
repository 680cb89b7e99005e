// SPDX-License-Identifier: MIT
// Runs port68 on a text in memory, and reads back what our assemblers make of the result.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "cpu/cpu_profile.h"
#include "output/image_read.h"
#include "port68/port68.h"
#include "test_support.h"

struct Converted {
    std::string out;     // the converted source
    int status = -1;     // port68's exit status
    std::string report;  // what it writes to standard error
};

// Converts text as port68 --from from (no --from when null) --cpu of cpu would; without
// engine, a fragment is converted once and not assembled (its names may be undefined).
inline Converted convert(const std::string& text, const char* from = nullptr,
                         const CpuProfile& cpu = CPU_MC6801, const std::string& include_dir = "",
                         long max_lines = 1000000, bool engine = true) {
    PortContext ctx;
    ctx.engine_check = engine;
    ctx.cpu = &cpu;
    ctx.max_lines = max_lines;
    if (from) ctx.dialect = dialect_find(from);
    if (!include_dir.empty()) ctx.include_dirs.push_back(include_dir);
    ctx.files.push_back("prog.asm");
    Converted c;
    c.status = port_source(ctx, text);
    c.out = ctx.out;
    char* buf = nullptr;
    size_t len = 0;
    FILE* f = open_memstream(&buf, &len);
    print_report(ctx, f);
    std::fclose(f);
    c.report.assign(buf, len);
    std::free(buf);
    return c;
}

// The object bytes of an S-record file, by address.
inline std::map<unsigned, unsigned> object_map(const std::string& object) {
    std::map<unsigned, unsigned> bytes;
    for (const auto& [address, byte] : image_bytes(image_read_srecords(object))) bytes[address] = byte;
    return bytes;
}

// The bytes of an assembled text in address order, as the listing shows them ("86 00").
inline std::string assembled_hex(const CpuProfile& cpu, const std::string& text, int* status = nullptr) {
    AsmRun run = assemble_text(cpu, text);
    if (status) *status = run.status;
    std::string s;
    char buf[4];
    for (auto [a, b] : object_map(run.object)) {
        (void)a;
        std::snprintf(buf, sizeof buf, "%02X", b);
        if (!s.empty()) s += ' ';
        s += buf;
    }
    return s;
}

// A source of a dialect and the bytes vorik must make of port68's conversion.
struct ByteCase {
    const char* from;    // --from, or null
    const char* source;
    const char* bytes;   // as the listing shows them
};

// Converts each case; port68 must end with status 0 and vorik assemble the result to the
// bytes without a diagnostic.
inline void check_bytes(const ByteCase* cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const ByteCase& c = cases[i];
        Converted r = convert(c.source, c.from);
        EXPECT_EQ(r.status, 0) << c.source << r.report;
        int status = 0;
        EXPECT_EQ(assembled_hex(CPU_MC6801, r.out, &status), c.bytes) << c.source << r.out;
        EXPECT_EQ(status, 0) << r.out;
    }
}
