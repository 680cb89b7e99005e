// SPDX-License-Identifier: MIT
// port68_differential PEER COUNT SEED [KEEP_DIR] [--programs DIR]: COUNT random programs in the
// dialect of PEER (crasm, dasm, or asxxxx: data-only programs assembled by sdas6808 and linked
// by sdld), each assembled by the peer itself; those it assembles cleanly are converted by
// port68 --from PEER and assembled by our engine in the same process. Every program must give
// the peer's bytes, or port68 must report a line. With --programs, the programs are the files
// DIR/0000.asm, DIR/0001.asm, ... that another generator wrote, in place of this one's. Prints
// the figures; exit status 0 when no program differs silently, 1 when one does, 77 when the
// peer is not installed.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "cpu/cpu_profile.h"
#include "generate.h"
#include "harness.h"
#include "port68/port68.h"

namespace {

using Bytes = std::map<unsigned, unsigned>;  // address -> byte

int hex(const std::string& s, size_t at, size_t n) { return std::stoi(s.substr(at, n), nullptr, 16); }

Bytes from_srecords(const std::string& text) {
    Bytes bytes;
    std::istringstream in(text);
    for (std::string rec; std::getline(in, rec);) {
        if (rec.size() < 10 || rec[0] != 'S' || rec[1] != '1') continue;
        int count = hex(rec, 2, 2);
        unsigned address = static_cast<unsigned>(hex(rec, 4, 4));
        for (int i = 0; i + 3 < count; ++i) bytes[address + i] = static_cast<unsigned>(hex(rec, 8 + 2 * i, 2));
    }
    return bytes;
}

// dasm's -f2 format: segments of a little-endian origin and length, then the bytes.
Bytes from_segments(const std::string& data) {
    Bytes bytes;
    size_t p = 0;
    while (p + 4 <= data.size()) {
        unsigned origin = static_cast<unsigned char>(data[p]) | static_cast<unsigned char>(data[p + 1]) << 8;
        unsigned length = static_cast<unsigned char>(data[p + 2]) | static_cast<unsigned char>(data[p + 3]) << 8;
        p += 4;
        for (unsigned i = 0; i < length && p < data.size(); ++i) bytes[(origin + i) & 0xFFFF] = static_cast<unsigned char>(data[p++]);
    }
    return bytes;
}

std::string hex2(unsigned byte) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X", byte & 0xFF);
    return buf;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the peer on dir/prog.asm; false when it reports anything (an error or a warning).
bool run_peer(const std::string& peer, const std::string& dir, Bytes* bytes) {
    std::string cmd;
    if (peer == "crasm") cmd = "cd " + dir + " && crasm -o prog.s19 prog.asm >prog.out 2>&1";
    else if (peer == "asxxxx")
        cmd = "cd " + dir + " && cp prog.asm prog.s && sdas6808 -o prog.s >prog.out 2>&1 && sdld -n -s prog.s19 prog.rel >>prog.out 2>&1";
    else cmd = "cd " + dir + " && dasm prog.asm -f2 -oprog.bin >prog.out 2>&1";
    std::remove((dir + "/prog.s19").c_str());
    std::remove((dir + "/prog.bin").c_str());
    if (std::system(cmd.c_str()) != 0) return false;
    std::string out = slurp(dir + "/prog.out");
    if (out.find(">>>") != std::string::npos || out.find("rror") != std::string::npos ||
        out.find("arning") != std::string::npos)
        return false;
    if (peer != "dasm") *bytes = from_srecords(slurp(dir + "/prog.s19"));
    else *bytes = from_segments(slurp(dir + "/prog.bin"));
    return !bytes->empty();
}

}  // namespace

int main(int argc, char** argv) {
    std::string programs;  // another generator's programs, in place of this one's
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--programs") {
            programs = argv[i + 1];
            for (int k = i; k + 2 < argc; ++k) argv[k] = argv[k + 2];
            argc -= 2;
            break;
        }
    if (argc < 4) {
        std::fprintf(stderr, "usage: port68_differential crasm|dasm|asxxxx COUNT SEED [KEEP_DIR] [--programs DIR]\n");
        return 2;
    }
    const std::string peer = argv[1];
    const long count = std::atol(argv[2]);
    const unsigned long seed = std::strtoul(argv[3], nullptr, 10);
    const std::string keep = argc > 4 ? argv[4] : "";
    const std::string tool = peer == "asxxxx" ? "sdas6808" : peer;
    if (std::system(("command -v " + tool + " >/dev/null 2>&1 && command -v " + (peer == "asxxxx" ? "sdld" : tool) +
                     " >/dev/null 2>&1").c_str()) != 0) {
        std::printf("%s is not installed: differential run skipped\n", tool.c_str());
        return 77;
    }
    std::string tmpl = (std::filesystem::temp_directory_path() / "port68_diffXXXXXX").string();
    const char* made = mkdtemp(&tmpl[0]);
    if (!made) return 2;
    const std::string dir = made;
    long programs_run = 0, assembled = 0, reported = 0, same = 0, differ = 0;
    std::map<std::string, long> reasons;  // the start of each reason port68 gave -> times
    for (long n = 0; n < count; ++n) {
        const uint64_t program_seed = seed * 1000003ULL + static_cast<unsigned long>(n);
        std::string program;
        if (!programs.empty()) {
            char name[32];
            std::snprintf(name, sizeof name, "/%04ld.asm", n);
            if (!std::filesystem::exists(programs + name)) break;
            program = slurp(programs + name);
        } else {
            program = peer == "asxxxx" ? generate_asxxxx(program_seed) : generate_program(peer, program_seed);
        }
        ++programs_run;
        std::ofstream(dir + "/prog.asm") << program;
        Bytes theirs;
        if (!run_peer(peer, dir, &theirs)) {
            if (!keep.empty()) {  // what the peer rejected, with its messages
                std::string stem = keep + "/rejected_" + std::to_string(n);
                std::ofstream(stem + ".asm") << program;
                std::ofstream(stem + ".out") << slurp(dir + "/prog.out");
            }
            continue;
        }
        ++assembled;
        PortContext ctx;
        ctx.cpu = &CPU_MC6801;
        ctx.dialect = dialect_find(peer);
        ctx.files.push_back("prog.asm");
        if (port_source(ctx, program) != 0) {
            ++reported;
            for (const Problem& p : ctx.report.problems) {
                // the kind of reason, without the line's own text
                std::string why = p.why;
                if (why.rfind("expression ", 0) == 0 && why.rfind(": ") != std::string::npos) why = "expression: " + why.substr(why.rfind(": ") + 2);
                else why = why.substr(0, why.find(" on: "));
                ++reasons[why];
            }
            if (!keep.empty()) {  // what port68 left for a person, with its reasons
                std::string stem = keep + "/reported_" + std::to_string(n);
                std::ofstream(stem + ".asm") << program;
                std::ofstream why(stem + ".why");
                for (const Problem& p : ctx.report.problems) why << p.line << ": " << p.why << "\n";
            }
            continue;
        }
        RunResult run = run_engine(CPU_MC6801, ctx.out, "");
        Bytes ours = from_srecords(run.object);
        if (run.status == 0 && ours == theirs) { ++same; continue; }
        ++differ;
        if (!keep.empty()) {
            std::string stem = keep + "/" + peer + "_" + std::to_string(n);
            std::ofstream(stem + ".asm") << program;
            std::ofstream(stem + ".conv") << ctx.out;
        }
        if (differ <= 3) {
            for (const auto& [address, byte] : theirs) {
                auto it = ours.find(address);
                if (it == ours.end() || it->second != byte) {
                    std::printf("program %ld: first difference at $%04X: %s %02X, ours %s\n", n, address,
                                peer.c_str(), byte, it == ours.end() ? "none" : hex2(it->second).c_str());
                    break;
                }
            }
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    std::printf("%s: %ld programs, %ld assembled by %s, %ld reported by port68, %ld same bytes, %ld differ\n",
                peer.c_str(), programs_run, assembled, peer.c_str(), reported, same, differ);
    std::multimap<long, std::string> ranked;
    for (const auto& [why, times] : reasons) ranked.emplace(times, why);
    int shown = 0;
    for (auto it = ranked.rbegin(); it != ranked.rend() && shown < 5; ++it, ++shown)
        std::printf("  %6ld  %s\n", it->first, it->second.c_str());
    return differ == 0 ? 0 : 1;
}
