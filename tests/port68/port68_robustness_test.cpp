// port68 on damaged and hostile sources: a defined status and every line in the output, never
// a crash or a hang.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "port68_support.h"

namespace {

const char* const FROM[] = {nullptr, "motorola", "crasm", "dasm", "tasm", "a09"};

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void expect_sane(const std::string& source, const char* from) {
    Converted r = convert(source, from, CPU_MC6801, "", 20000);
    EXPECT_TRUE(r.status == 0 || r.status == 1 || r.status == 3) << r.status;
    // no line is lost: the output has at least as many lines as the input up to its
    // end-of-file mark
    size_t in_lines = std::count(source.begin(), std::find(source.begin(), source.end(), '\x1A'), '\n');
    size_t out_lines = std::count(r.out.begin(), r.out.end(), '\n');
    EXPECT_GE(out_lines, in_lines) << (from ? from : "(none)") << "\n" << source;
}

// The round-trip sources with bytes dropped, doubled and replaced at random.
TEST(Port68Robustness, MutatedSources) {
    std::mt19937 rng(12);
    const char* cases[] = {"crasm_monitor", "dasm_blink", "motorola_mc6800", "tasm_beeper", "a09_counter"};
    const std::string punctuation = ";'\"(),<>#*$%@.\\{}&~^|=!:\t \n";
    for (const char* name : cases) {
        std::string base = read_text(std::string(PORT68_CASES) + "/" + name + "/source.asm");
        ASSERT_FALSE(base.empty()) << name;
        for (int round = 0; round < 40; ++round) {
            std::string s = base;
            for (int k = 0; k < 12; ++k) {
                size_t at = rng() % s.size();
                switch (rng() % 3) {
                    case 0: s.erase(at, 1); break;
                    case 1: s.insert(at, 1, punctuation[rng() % punctuation.size()]); break;
                    default: s[at] = static_cast<char>(rng() % 256); break;
                }
            }
            expect_sane(s, FROM[round % 6]);
        }
    }
}

TEST(Port68Robustness, HostileLines) {
    const std::string hostile[] = {
        std::string(5000, '(') + "\n",
        " LDAA #" + std::string(3000, '-') + "1\n",
        " FCB " + std::string(4000, ',') + "\n",
        " DB \"" + std::string(2000, 'x') + "\n",
        "m macro\n m\n m\n endm\n m\n",
        " REPT 65536\n REPT 65536\n NOP\n ENDR\n ENDR\n",
        " DS 65536,1\n DS 65536,1\n DS 65536,1\n DS 65536,1\n" + std::string(20, ' ') + " DS 65536,1\n",
        " IF 1\n ELSE\n ELSE\n ENDIF\n ENDIF\n ENDM\n ENDR\n",
        " NOP\n\x1A NOP\n",
        std::string("\0\0\n", 3),
        " INCLUDE\n INCLUDE \"\"\n",
    };
    for (const std::string& s : hostile) {
        for (const char* from : FROM) expect_sane(s, from);
    }
}

}  // namespace
