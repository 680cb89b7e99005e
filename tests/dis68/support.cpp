// SPDX-License-Identifier: MIT
// Helpers of the dis68 tests.
#include "support.h"

namespace dis68_test {

void image_put(dis68::Image& image, uint16_t address, const std::vector<uint8_t>& bytes) {
    uint32_t a = address;
    for (uint8_t b : bytes) {
        // An address already present is not counted again, though its byte is replaced below.
        if (!image.present[a]) ++image.count;
        image.present[a] = 1;
        image.byte[a] = b;
        ++a;
    }
    // Both scans stop only at a present byte, so the image must hold one by now; three bytes at
    // $0100 give low $0100 and high $0102.
    image.low = 0;
    while (!image.present[image.low]) ++image.low;
    image.high = 0xFFFF;
    while (!image.present[image.high]) --image.high;
}

dis68::Image image_of(uint16_t address, const std::vector<uint8_t>& bytes) {
    dis68::Image image;
    image_put(image, address, bytes);
    return image;
}

dis68::DisOutcome disassemble(const dis68::Image& image, dis68::DisCpu cpu, std::vector<uint16_t> entries) {
    dis68::DisJob job;
    job.cpu = cpu;
    job.entries = std::move(entries);
    // The round-trip test repeats this name in its second run and compares the two sources.
    job.image_name = "test.bin";
    return dis68::dis_run(image, job);
}

}  // namespace dis68_test
