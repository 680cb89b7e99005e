// SPDX-License-Identifier: MIT
// srec_check FILE...: checks that each file holds S1 records with right lengths and checksums,
// ended by exactly one S9 record, or is empty (a run that stopped before its end record).
// Prints what is wrong and exits 1 when anything is.
#include <cstdio>
#include <cstring>
#include <string>

namespace {

int hex_value(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;  // lower case is not what the assembler writes
}

// Checks one record line (without its line feed); returns an error text or nullptr.
const char* check_record(const std::string& line) {
    if (line.size() < 10 || line[0] != 'S' || (line[1] != '1' && line[1] != '9')) return "not an S1 or S9 record";
    if ((line.size() - 2) % 2 != 0) return "odd number of hex digits";
    unsigned sum = 0;
    std::string bytes;
    for (size_t i = 2; i < line.size(); i += 2) {
        const int hi = hex_value(line[i]), lo = hex_value(line[i + 1]);
        if (hi < 0 || lo < 0) return "bad hex digit";
        bytes.push_back(static_cast<char>(hi * 16 + lo));
    }
    const unsigned length = static_cast<unsigned char>(bytes[0]);
    if (length != bytes.size() - 1) return "length byte does not match the record";
    for (size_t i = 0; i + 1 < bytes.size(); ++i) sum += static_cast<unsigned char>(bytes[i]);
    if (((sum & 0xFF) ^ 0xFF) != static_cast<unsigned char>(bytes.back())) return "bad checksum";
    if (line[1] == '1' && (length < 4 || length > 35)) return "S1 record holds 1 to 32 data bytes";
    if (line[1] == '9' && line != "S9030000FC") return "unexpected S9 record";
    return nullptr;
}

bool check_file(const char* path) {
    FILE* file = fopen(path, "rb");
    if (file == nullptr) {
        fprintf(stderr, "%s: cannot open\n", path);
        return false;
    }
    std::string content;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, file)) > 0) content.append(chunk, n);
    fclose(file);
    if (content.empty()) return true;
    bool ok = true;
    int line_number = 0;
    bool ended = false;
    size_t start = 0;
    while (start < content.size()) {
        const size_t end = content.find('\n', start);
        ++line_number;
        if (end == std::string::npos) {
            fprintf(stderr, "%s:%d: last line has no line feed\n", path, line_number);
            return false;
        }
        const std::string line = content.substr(start, end - start);
        start = end + 1;
        if (ended) {
            fprintf(stderr, "%s:%d: record after the S9 record\n", path, line_number);
            ok = false;
        }
        if (const char* error = check_record(line)) {
            fprintf(stderr, "%s:%d: %s\n", path, line_number, error);
            ok = false;
        }
        if (line.compare(0, 2, "S9") == 0) ended = true;
    }
    if (!ended) {
        fprintf(stderr, "%s: no S9 record\n", path);
        ok = false;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    bool ok = true;
    for (int i = 1; i < argc; ++i) ok = check_file(argv[i]) && ok;
    return ok ? 0 : 1;
}
