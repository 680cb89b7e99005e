// SPDX-License-Identifier: MIT
// srec_check FILE...: checks that each file holds S1 records with right lengths and checksums,
// ended by exactly one S9 record, or is empty (a run that stopped before its end record).
// Prints what is wrong and exits 1 when anything is.
#include <cstdio>
#include <string>

#include "harness.h"

int main(int argc, char** argv) {
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        FILE* file = fopen(argv[i], "rb");
        if (file == nullptr) {
            fprintf(stderr, "%s: cannot open\n", argv[i]);
            ok = false;
            continue;
        }
        std::string content;
        char chunk[4096];
        size_t n;
        while ((n = fread(chunk, 1, sizeof chunk, file)) > 0) content.append(chunk, n);
        fclose(file);
        const std::string fault = content.empty() ? "" : check_object(content, true);
        if (!fault.empty()) {
            fprintf(stderr, "%s: %s\n", argv[i], fault.c_str());
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
