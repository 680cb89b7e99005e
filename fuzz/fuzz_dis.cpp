// SPDX-License-Identifier: MIT
// Fuzz target of dis68: the first byte picks the processor (0-2 modulo 3), whether every byte
// is taken as code where it decodes (bit 2) and whether the rest is read as a file by content
// (bit 3; else as a binary at the address of the next two bytes). Every image that reads must
// come back byte for byte, with no crash and no hang.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "dis68/dis.h"
#include "dis68/image.h"
#include "dis68/info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const dis68::DisCpu cpu = static_cast<dis68::DisCpu>(data[0] % 3);
    const bool as_code = (data[0] & 4) != 0;
    const bool as_file = (data[0] & 8) != 0;
    const uint32_t base = static_cast<uint32_t>(data[1]) << 8 | data[2];
    const std::string bytes(reinterpret_cast<const char*>(data) + 3, size - 3);
    dis68::Image image;
    dis68::ImageError error;
    if (!dis68::image_load(bytes, !as_file, base, image, error)) return 0;  // bad input: refused
    dis68::Info info;
    if (as_code) info.lines.push_back({dis68::INFO_RANGE, 0x0000, 0xFFFF, dis68::DT_CODE, "", cpu});
    dis68::DisJob job;
    job.cpu = cpu;
    job.info = &info;
    job.image_name = "fuzz.bin";
    const dis68::DisOutcome outcome = dis68::dis_run(image, job);
    if (!outcome.same) {
        fprintf(stderr, "dis68 cpu %d: no source that assembles back: %s\n", cpu, outcome.fault.c_str());
        abort();
    }
    return 0;
}
