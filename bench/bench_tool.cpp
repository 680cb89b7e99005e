// SPDX-License-Identifier: MIT
// Benchmark tool: writes the generated benchmark programs and lists the bytes of an S-record file.
//
//   bench_tool generate realistic|symbols LINES [motorola|crasm] [SEED]
//       writes a program of LINES lines to standard output, valid for vorik and halde
//       (motorola) or for crasm's 6801 syntax (crasm); the same seed gives the same program
//       in both syntaxes, so that both assemblers must produce the same bytes.
//   bench_tool bytes FILE.s19
//       prints every data byte of the S1 records as "AAAA BB", in file order, so that object
//       files with different record lengths can be compared.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Small, fast and the same on every machine (xorshift64*).
struct Random {
    uint64_t state;
    uint32_t next() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return static_cast<uint32_t>((state * 2685821657736338717ull) >> 32);
    }
    uint32_t below(uint32_t n) { return next() % n; }
    bool chance(uint32_t percent) { return below(100) < percent; }
};

enum LineKind : uint8_t {
    LINE_BLANK,
    LINE_COMMENT,    // full-line comment
    LINE_ORG,        // back to $1000
    LINE_INHERENT,   // mnemonic only
    LINE_IMMEDIATE,  // #value, 8 or 16 bits by the mnemonic
    LINE_DIRECT,     // an EQU'd direct-page variable
    LINE_INDEXED,    // offset,X
    LINE_EXTENDED,   // a label, extended form (JSR, JMP, loads and stores)
    LINE_IMM_LABEL,  // #label (LDX, CPX)
    LINE_BRANCH,     // a label within reach
    LINE_FCB,
    LINE_FDB,        // values and labels
    LINE_FCC,
    LINE_RMB,
};

struct Line {
    LineKind    kind;
    uint8_t     size;     // bytes the line occupies
    uint8_t     count;    // FCB/FDB items, FCC characters, RMB bytes
    int8_t      comment;  // trailing comment text, -1 for none
    const char* mnemonic;
    int32_t     label;    // label number defined here, -1 for none
    int32_t     target;   // label number referred to, -1 for none
    uint16_t    address;  // location of the line
    uint16_t    value;    // immediate, offset, variable number or text number
};

const char* const COMMENTS[] = {
    "save the count", "next byte", "loop until done", "pointer to the buffer",
    "clear the flag", "wait for the device", "return to the caller", "table of values",
};
const char* const TEXTS[] = {"HELLO", "READY.", "Error in line", "OK", "Press any key"};
const char* const INHERENT[] = {"INX", "DEX", "CLRA", "CLRB", "TAB", "TBA", "NOP", "ABA",
                                "INCA", "DECB", "ASLA", "LSRB", "COMA", "RTS", "TSX", "CLC"};
const char* const IMMEDIATE8[] = {"LDAA", "LDAB", "ADDA", "ANDB", "CMPA", "ORAA", "SUBB", "BITA"};
const char* const DIRECT[] = {"LDAA", "STAA", "LDAB", "STAB", "ADDA", "CMPB", "LDX", "STX"};
const char* const INDEXED[] = {"LDAA", "STAB", "INC", "CLR", "LDX", "ADCA", "TST", "JSR"};
const char* const EXTENDED[] = {"JSR", "JMP", "LDAA", "STAA", "LDX", "STX", "LDAB", "INC"};
const char* const BRANCHES[] = {"BNE", "BEQ", "BRA", "BCC", "BCS", "BPL", "BMI", "BSR"};

constexpr int VARIABLES = 32;          // V0..V31 at $40..$5F
constexpr uint16_t ORIGIN = 0x1000;    // every ORG goes here
constexpr uint16_t ORIGIN_END = 0xF000;  // ORG back to ORIGIN once the location passes this

template <size_t N>
const char* pick(Random& rng, const char* const (&names)[N]) {
    return names[rng.below(N)];
}

struct Program {
    std::vector<Line>     lines;
    std::vector<uint32_t> label_line;  // label number -> line index
    std::vector<uint32_t> segment;     // line index -> ORG segment number
};

// Lines of the two programs with their sizes; label references are filled in afterwards.
void build_realistic(Program& p, Random& rng, size_t total) {
    while (p.lines.size() < total) {
        Line l{LINE_INHERENT, 1, 0, -1, nullptr, -1, -1, 0, 0};
        const uint32_t roll = rng.below(100);
        if (roll < 4) {
            l.kind = LINE_BLANK;
            l.size = 0;
        } else if (roll < 10) {
            l.kind = LINE_COMMENT;
            l.size = 0;
            l.value = static_cast<uint16_t>(rng.below(std::size(COMMENTS)));
        } else {
            if (rng.chance(27)) l.label = static_cast<int32_t>(p.label_line.size());
            if (rng.chance(40)) l.comment = static_cast<int8_t>(rng.below(std::size(COMMENTS)));
            const uint32_t what = rng.below(100);
            if (what < 16) {
                l.mnemonic = pick(rng, INHERENT);
            } else if (what < 28) {
                l.kind = LINE_IMMEDIATE;
                if (rng.chance(20)) {
                    l.mnemonic = "LDX";
                    l.size = 3;
                    l.value = static_cast<uint16_t>(rng.next());
                } else {
                    l.mnemonic = pick(rng, IMMEDIATE8);
                    l.size = 2;
                    l.value = static_cast<uint16_t>(rng.below(256));
                }
            } else if (what < 42) {
                l.kind = LINE_DIRECT;
                l.mnemonic = pick(rng, DIRECT);
                l.size = 2;
                l.value = static_cast<uint16_t>(rng.below(VARIABLES));
            } else if (what < 52) {
                l.kind = LINE_INDEXED;
                l.mnemonic = pick(rng, INDEXED);
                l.size = 2;
                l.value = static_cast<uint16_t>(rng.below(64));
            } else if (what < 68) {
                l.kind = LINE_EXTENDED;
                l.mnemonic = pick(rng, EXTENDED);
                l.size = 3;
            } else if (what < 82) {
                l.kind = LINE_BRANCH;
                l.mnemonic = pick(rng, BRANCHES);
                l.size = 2;
            } else if (what < 88) {
                l.kind = LINE_FCB;
                l.mnemonic = "FCB";
                l.count = static_cast<uint8_t>(1 + rng.below(7));
                l.size = l.count;
                l.value = static_cast<uint16_t>(rng.next());
            } else if (what < 92) {
                l.kind = LINE_FDB;
                l.mnemonic = "FDB";
                l.count = static_cast<uint8_t>(1 + rng.below(3));
                l.size = static_cast<uint8_t>(2 * l.count);
                l.value = static_cast<uint16_t>(rng.next());
            } else if (what < 96) {
                l.kind = LINE_FCC;
                l.mnemonic = "FCC";
                l.value = static_cast<uint16_t>(rng.below(std::size(TEXTS)));
                l.size = l.count = static_cast<uint8_t>(strlen(TEXTS[l.value]));
            } else {
                l.kind = LINE_RMB;
                l.mnemonic = "RMB";
                l.label = -1;  // crasm's stand-in for RMB takes no label
                l.size = l.count = static_cast<uint8_t>(1 + rng.below(16));
            }
        }
        if (l.label >= 0) p.label_line.push_back(static_cast<uint32_t>(p.lines.size()));
        p.lines.push_back(l);
    }
}

void build_symbols(Program& p, Random& rng, size_t total) {
    static const char* const FORMS[] = {"LDX", "JSR", "LDAA", "STAA", "JMP", "STX", "LDAB", "FDB"};
    while (p.lines.size() < total) {
        Line l{LINE_EXTENDED, 3, 0, -1, pick(rng, FORMS), -1, -1, 0, 0};
        if (l.mnemonic[0] == 'F') {
            l.kind = LINE_FDB;
            l.count = 1;
            l.size = 2;
            l.value = 0xFFFF;  // the one item is a label
        } else if (rng.chance(15)) {
            l.kind = LINE_IMM_LABEL;
            l.mnemonic = rng.chance(50) ? "LDX" : "CPX";
        }
        l.label = static_cast<int32_t>(p.label_line.size());
        p.label_line.push_back(static_cast<uint32_t>(p.lines.size()));
        p.lines.push_back(l);
    }
}

// Addresses, ORG lines where the location passes ORIGIN_END, and the ORG segment of each line.
void place(Program& p) {
    std::vector<Line> placed;
    placed.reserve(p.lines.size() + p.lines.size() / 8000 + 1);
    uint32_t location = ORIGIN;
    uint32_t seg = 0;
    for (Line& l : p.lines) {
        if (location + l.size > ORIGIN_END) {
            placed.push_back(Line{LINE_ORG, 0, 0, -1, "ORG", -1, -1, ORIGIN, 0});
            p.segment.push_back(++seg);
            location = ORIGIN;
        }
        l.address = static_cast<uint16_t>(location);
        location += l.size;
        placed.push_back(l);
        p.segment.push_back(seg);
    }
    p.lines.swap(placed);
    size_t n = 0;
    for (size_t i = 0; i < p.lines.size(); ++i) {
        if (p.lines[i].label >= 0) p.label_line[n++] = static_cast<uint32_t>(i);
    }
}

// Line number of body line i in vorik's source: the comment, the variables and the ORG come first.
size_t source_line(size_t i) { return VARIABLES + 3 + i; }

// Branch targets within reach and in the same segment; others anywhere within spread labels.
void choose_targets(Program& p, Random& rng, uint32_t spread) {
    const size_t labels = p.label_line.size();
    size_t next_label = 0;  // first label at or after the current line
    for (size_t i = 0; i < p.lines.size(); ++i) {
        while (next_label < labels && p.label_line[next_label] < i) ++next_label;
        Line& l = p.lines[i];
        const bool wants = l.kind == LINE_EXTENDED || l.kind == LINE_IMM_LABEL || l.kind == LINE_BRANCH ||
                           (l.kind == LINE_FDB && l.value == 0xFFFF);
        if (!wants) continue;
        if (labels == 0) {  // nothing to refer to: an immediate or a number of the same size
            if (l.kind == LINE_FDB) {
                l.value = 0x1234;
            } else {
                l.kind = LINE_IMMEDIATE;
                l.mnemonic = l.size == 3 ? "LDX" : "LDAA";
            }
            continue;
        }
        if (l.kind != LINE_BRANCH) {
            const int64_t low = static_cast<int64_t>(next_label) - spread;
            const int64_t from = low < 0 ? 0 : low;
            const int64_t high = static_cast<int64_t>(next_label) + spread;
            int64_t to = high > static_cast<int64_t>(labels) ? static_cast<int64_t>(labels) : high;
            // On a line numbered 65535 (modulo 65536) vorik takes an undefined symbol in pass 1
            // for a direct-page address, so a forward reference there would change the line's
            // size between the passes: refer backward.
            if (l.kind == LINE_EXTENDED && (source_line(i) & 0xFFFF) == 0xFFFF) to = next_label;
            if (to <= from) {
                l.kind = LINE_IMMEDIATE;
                l.mnemonic = "LDX";
                continue;
            }
            l.target = static_cast<int32_t>(from + rng.below(static_cast<uint32_t>(to - from)));
            continue;
        }
        // A branch: a few tries among the nearby labels, then the nearest one that fits.
        const int32_t end = static_cast<int32_t>(l.address) + 2;
        auto fits = [&](size_t label) {
            const size_t at = p.label_line[label];
            const int32_t offset = static_cast<int32_t>(p.lines[at].address) - end;
            return p.segment[at] == p.segment[i] && offset >= -128 && offset <= 127;
        };
        for (int attempt = 0; attempt < 4 && l.target < 0; ++attempt) {
            const int64_t pickl = static_cast<int64_t>(next_label) - 6 + rng.below(12);
            if (pickl >= 0 && pickl < static_cast<int64_t>(labels) && fits(static_cast<size_t>(pickl))) {
                l.target = static_cast<int32_t>(pickl);
            }
        }
        for (size_t d = 0; d < 8 && l.target < 0; ++d) {
            if (next_label + d < labels && fits(next_label + d)) l.target = static_cast<int32_t>(next_label + d);
            if (l.target < 0 && next_label >= d + 1 && fits(next_label - d - 1)) {
                l.target = static_cast<int32_t>(next_label - d - 1);
            }
        }
        if (l.target < 0) {  // no label in reach: an immediate of the same size
            l.kind = LINE_IMMEDIATE;
            l.mnemonic = "LDAA";
            l.value = 0x55;
        }
    }
}

// Line numbers count modulo 65536; a direct-page variable used on a line whose number is below
// the definitions would be taken as a forward reference (extended form, unlike crasm).
bool line_before_variables(size_t line_number) { return (line_number & 0xFFFF) <= VARIABLES + 8; }

struct Writer {
    bool   crasm;
    FILE*  out;
    char   name_prefix;
    std::string text;

    void label_name(int32_t n) {
        char buf[16];
        snprintf(buf, sizeof buf, "%c%06d", name_prefix, n);
        text += buf;
    }
    void hex(unsigned value, int digits) {
        char buf[8];
        snprintf(buf, sizeof buf, "$%0*X", digits, value);
        text += buf;
    }
    void flush_line() {
        text += '\n';
        fwrite(text.data(), 1, text.size(), out);
        text.clear();
    }
};

void write_program(const Program& p, bool crasm, char prefix, FILE* out) {
    Writer w{crasm, out, prefix, {}};
    auto header = [&](const char* t) {
        w.text = t;
        w.flush_line();
    };
    header(crasm ? "; generated benchmark program" : "* generated benchmark program");
    if (crasm) header("\tcpu 6801");
    for (int v = 0; v < VARIABLES; ++v) {
        w.text = "V" + std::to_string(v);
        w.text += "\tEQU\t";
        w.hex(0x40 + v, 2);
        w.flush_line();
    }
    header(crasm ? "\t* = $1000" : "\tORG\t$1000");
    for (size_t i = 0; i < p.lines.size(); ++i) {
        Line l = p.lines[i];
        // The same choice in both syntaxes: by the line number in vorik's source.
        if (l.kind == LINE_DIRECT && line_before_variables(source_line(i))) {
            l.kind = LINE_IMMEDIATE;
            l.mnemonic = "LDAA";
        }
        switch (l.kind) {
        case LINE_BLANK: w.flush_line(); continue;
        case LINE_COMMENT:
            w.text = crasm ? "; " : "* ";
            w.text += COMMENTS[l.value];
            w.flush_line();
            continue;
        case LINE_ORG:
            w.text = crasm ? "\t* = $1000" : "\tORG\t$1000";
            w.flush_line();
            continue;
        default: break;
        }
        if (l.label >= 0) w.label_name(l.label);
        w.text += '\t';
        if (crasm && l.kind == LINE_RMB) {
            w.text += "* = *+";
            w.text += std::to_string(l.count);
        } else {
            const char* m = l.mnemonic;
            if (crasm) {
                if (l.kind == LINE_FCB) m = "db";
                if (l.kind == LINE_FDB) m = "dw";
                if (l.kind == LINE_FCC) m = "asc";
            }
            w.text += m;
            if (l.kind != LINE_INHERENT) w.text += '\t';
        }
        switch (l.kind) {
        case LINE_IMMEDIATE:
            w.text += '#';
            w.hex(l.size == 3 ? l.value : l.value & 0xFF, l.size == 3 ? 4 : 2);
            break;
        case LINE_DIRECT: w.text += "V" + std::to_string(l.value); break;
        case LINE_INDEXED:
            w.text += std::to_string(l.value);
            w.text += ",X";
            break;
        case LINE_IMM_LABEL:
            w.text += '#';
            w.label_name(l.target);
            break;
        case LINE_EXTENDED:
        case LINE_BRANCH: w.label_name(l.target); break;
        case LINE_FCB:
            for (int k = 0; k < l.count; ++k) {
                if (k > 0) w.text += ',';
                w.hex((l.value >> k) & 0xFF, 2);
            }
            break;
        case LINE_FDB:
            for (int k = 0; k < l.count; ++k) {
                if (k > 0) w.text += ',';
                if (l.target >= 0 && k == 0) {
                    w.label_name(l.target);
                } else {
                    w.hex(static_cast<uint16_t>(l.value * (k + 3)), 4);
                }
            }
            break;
        case LINE_RMB:
            if (!crasm) w.text += std::to_string(l.count);
            break;
        case LINE_FCC:
            w.text += '"';
            w.text += TEXTS[l.value];
            w.text += '"';
            break;
        default: break;
        }
        if (l.comment >= 0) {
            w.text += crasm ? "\t; " : "\t";
            w.text += COMMENTS[l.comment];
        }
        w.flush_line();
    }
    if (!crasm) header("\tEND");
}

int generate(int argc, char** argv) {
    if (argc < 4) return 2;
    const std::string kind = argv[2];
    const long total = strtol(argv[3], nullptr, 10);
    const bool crasm = argc >= 5 && strcmp(argv[4], "crasm") == 0;
    const uint64_t seed = argc >= 6 ? strtoull(argv[5], nullptr, 10) : 6801;
    if (total < 40 || (kind != "realistic" && kind != "symbols")) return 2;
    Random rng{seed * 0x9E3779B97F4A7C15ull + 1};
    Program p;
    const size_t body = static_cast<size_t>(total) - 35;  // header and END lines
    const bool symbols = kind == "symbols";
    p.lines.reserve(body);
    if (symbols) {
        build_symbols(p, rng, body);
    } else {
        build_realistic(p, rng, body);
    }
    place(p);
    // ORG lines were added: drop lines from the end to keep the total exact.
    while (p.lines.size() > body) {
        if (p.lines.back().label >= 0) p.label_line.pop_back();
        p.lines.pop_back();
    }
    choose_targets(p, rng, symbols ? 0x7FFFFFFF : 2000);
    static char buffer[1 << 16];
    setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    write_program(p, crasm, symbols ? 'S' : 'L', stdout);
    return fflush(stdout) == 0 ? 0 : 1;
}

int hex_value(const char* s, int digits) {
    int v = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = s[i];
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

int list_bytes(const char* path) {
    FILE* in = fopen(path, "r");
    if (in == nullptr) return 1;
    char line[600];
    while (fgets(line, sizeof line, in) != nullptr) {
        if (line[0] != 'S' || line[1] != '1') continue;
        const int count = hex_value(line + 2, 2);
        const int address = hex_value(line + 4, 4);
        if (count < 3 || address < 0 || strlen(line) < static_cast<size_t>(4 + 2 * count)) return 1;
        for (int k = 0; k < count - 3; ++k) {
            const int b = hex_value(line + 8 + 2 * k, 2);
            if (b < 0) return 1;
            printf("%04X %02X\n", (address + k) & 0xFFFF, b);
        }
    }
    fclose(in);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && strcmp(argv[1], "generate") == 0) {
        const int rc = generate(argc, argv);
        if (rc == 2) fputs("usage: bench_tool generate realistic|symbols LINES [motorola|crasm] [SEED]\n", stderr);
        return rc;
    }
    if (argc == 3 && strcmp(argv[1], "bytes") == 0) return list_bytes(argv[2]);
    fputs("usage: bench_tool generate realistic|symbols LINES [motorola|crasm] [SEED]\n"
          "       bench_tool bytes FILE.s19\n", stderr);
    return 2;
}
