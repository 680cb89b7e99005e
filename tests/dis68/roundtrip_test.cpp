// SPDX-License-Identifier: MIT
// Sources of the tree and published programs, assembled, disassembled and assembled again:
// the bytes come back, and the listing of the original tells how many of its instruction
// bytes dis68 wrote as instructions and how many of its data bytes it took for code.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "analysis/runner.h"
#include "cpu/cpu_profile.h"
#include "dis68/dis.h"
#include "dis68/verify.h"
#include "output/image_read.h"
#include "support.h"

namespace {

std::string slurp(const std::string& name) {
    std::ifstream f(name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The examples and golden sources, and the .asm files of the folder DIS68_PUBLISHED names
// (published programs whose licence keeps them out of the tree).
std::vector<std::string> source_list() {
    std::vector<std::string> names;
    std::istringstream list(slurp(DIS68_SOURCE_LIST));
    std::string line;
    while (std::getline(list, line)) {
        if (!line.empty()) names.push_back(line);
    }
    if (const char* folder = getenv("DIS68_PUBLISHED")) {
        std::vector<std::string> more;
        if (DIR* dir = opendir(folder)) {
            while (const dirent* entry = readdir(dir)) {
                const std::string file = entry->d_name;
                if (file.size() > 4 && file.compare(file.size() - 4, 4, ".asm") == 0) more.push_back(std::string(folder) + "/" + file);
            }
            closedir(dir);
        }
        std::sort(more.begin(), more.end());
        names.insert(names.end(), more.begin(), more.end());
    }
    return names;
}

// halde when the source's first line or the golden case's command names it, or the
// published program's first line says 6800.
bool for_halde(const std::string& name, const std::string& source) {
    const std::string first = source.substr(0, source.find('\n'));
    if (first.find("halde") != std::string::npos) return true;
    const size_t slash = name.rfind('/');
    const std::string cmd = slurp(name.substr(0, slash) + "/cmd");
    return cmd.compare(0, 5, "halde") == 0;
}

// By address: 1 an instruction byte of the original listing, 2 a data byte.
std::vector<uint8_t> listing_kinds(const std::string& listing) {
    std::vector<uint8_t> kind(0x10000, 0);
    std::istringstream in(listing);
    std::string line;
    uint8_t last = 2;
    while (std::getline(in, line)) {
        if (line.size() < 13 || line[5] != ' ' || line[10] != ' ') continue;
        const bool numbered = line.find_first_not_of("0123456789") == 5;
        const bool continued = line.compare(0, 6, "      ") == 0;
        if (!numbered && !continued) continue;
        unsigned address = 0;
        if (sscanf(line.c_str() + 6, "%4x", &address) != 1 || line[11] == ' ') continue;
        if (numbered) {
            size_t at = 21;
            if (line.size() > at && line[at] != ' ') at = line.find(' ', at);
            at = line.find_first_not_of(' ', at);
            const std::string mnemonic = at == std::string::npos ? "" : line.substr(at, 3);
            last = mnemonic == "FCB" || mnemonic == "FDB" || mnemonic == "FCC" ? 2 : 1;
        }
        for (size_t i = 11; i + 1 < line.size() && i < 20; i += 3) {
            if (line[i] == ' ') break;
            kind[(address++) & 0xFFFF] = last;
        }
    }
    return kind;
}

struct Figures {
    unsigned insn = 0, insn_as_insn = 0, data = 0, data_as_insn = 0;
    void add(const Figures& f) {
        insn += f.insn;
        insn_as_insn += f.insn_as_insn;
        data += f.data;
        data_as_insn += f.data_as_insn;
    }
};

TEST(RoundTrip, EverySourceOfTheTreeThatAssemblesCleanComesBackByteForByte) {
    Figures all;
    int sources = 0;
    for (const std::string& name : source_list()) {
        const std::string source = slurp(name);
        if (source.size() > 200000) continue;  // the golden cases of huge sources
        const bool halde = for_halde(name, source);
        asm68::Job job;
        job.cpu = halde ? &CPU_MC6800 : &CPU_MC6801;
        job.source = source;
        const asm68::RunResult original = asm68::run_job(job);
        if (original.status != 0 || original.object.empty()) continue;  // diagnostics, or no bytes
        dis68::Image image;
        dis68::ImageError error;
        if (!dis68::image_load(original.object, false, 0, image, error)) {
            // no data, or an address written twice with two values: no image to begin with
            EXPECT_TRUE(error.what == "no data bytes in the image" || error.what.find("a second value") == 0)
                << name << ": " << error.what;
            continue;
        }
        ++sources;
        const dis68::DisOutcome o = dis68_test::disassemble(image, halde ? dis68::DIS_CPU_6800 : dis68::DIS_CPU_6801);
        ASSERT_TRUE(o.same) << name << ": " << o.fault;
        EXPECT_FALSE(o.all_raw) << name;
        // What --write-info writes, read back with --info, gives the same source.
        dis68::Info info;
        uint32_t info_line = 0;
        std::string info_error;
        ASSERT_TRUE(dis68::info_read(dis68::info_write(*o.program, o.names, "test.bin"), info, info_line, info_error))
            << name << ": line " << info_line << ": " << info_error;
        dis68::DisJob again;
        again.cpu = info.cpu;
        again.info = &info;
        again.image_name = "test.bin";
        EXPECT_EQ(dis68::dis_run(image, again).source, o.source) << name << ": another source from its info file";
        const std::vector<uint8_t> kind = listing_kinds(original.listing);
        std::vector<uint8_t> written(0x10000, 0);
        for (const dis68::Item& item : o.written.items) {
            for (uint32_t i = 0; i < item.length; ++i) written[item.address + i] = item.insn;
        }
        Figures f;
        for (uint32_t a = 0; a <= 0xFFFF; ++a) {
            if (!image.present[a]) continue;
            if (kind[a] == 1) {
                ++f.insn;
                f.insn_as_insn += written[a];
            } else {
                ++f.data;
                f.data_as_insn += written[a];
            }
        }
        all.add(f);
        printf("%-60s %5u of %5u instruction bytes, %4u of %5u data bytes as instructions\n",
               name.substr(name.rfind('/', name.rfind('/') - 1) + 1).c_str(), f.insn_as_insn, f.insn,
               f.data_as_insn, f.data);
    }
    printf("%d sources: %.1f %% of the instruction bytes as instructions, %.1f %% of the data bytes\n", sources,
           100.0 * all.insn_as_insn / all.insn, 100.0 * all.data_as_insn / (all.data ? all.data : 1));
    EXPECT_GT(sources, 20);
    EXPECT_GE(all.insn_as_insn * 100.0, 95.0 * all.insn);
    EXPECT_LE(all.data_as_insn * 100.0, 2.0 * all.data);
}

// Random images of every processor: with the flow from their vectors, and with every byte
// taken as code where it decodes (an info file's code range), the source comes back the same.
TEST(RoundTrip, RandomImagesComeBackByteForByte) {
    std::mt19937 random(6800);
    const dis68::DisCpu cpus[] = {dis68::DIS_CPU_6800, dis68::DIS_CPU_6801, dis68::DIS_CPU_6301};
    for (int round = 0; round < 8; ++round) {
        for (dis68::DisCpu cpu : cpus) {
            dis68::Image image;
            // a ROM at the top with its vectors, and pieces in page zero and in between
            std::vector<uint8_t> rom(8192);
            for (uint8_t& b : rom) b = static_cast<uint8_t>(random());
            dis68_test::image_put(image, 0xE000, rom);
            for (int piece = 0; piece < 4; ++piece) {
                std::vector<uint8_t> bytes(1 + random() % 300);
                for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
                const uint16_t at = piece == 0 ? static_cast<uint16_t>(random() % 0x100) : static_cast<uint16_t>(random() % 0xD000);
                dis68_test::image_put(image, at, bytes);
            }
            for (int as_code = 0; as_code < 2; ++as_code) {
                dis68::Info info;
                if (as_code) info.lines.push_back({dis68::INFO_RANGE, 0x0000, 0xFFFF, dis68::DT_CODE, "", cpu});
                dis68::DisJob job;
                job.cpu = cpu;
                job.info = &info;
                const dis68::DisOutcome o = dis68::dis_run(image, job);
                ASSERT_TRUE(o.same) << "round " << round << " cpu " << cpu << ": " << o.fault;
                EXPECT_FALSE(o.all_raw);
                if (as_code) {
                    EXPECT_GT(o.insn_bytes, image.count / 2);
                }
            }
        }
    }
}

}  // namespace
