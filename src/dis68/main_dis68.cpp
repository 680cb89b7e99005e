// SPDX-License-Identifier: MIT
// dis68: a ROM image back to a source that halde or vorik assemble to the same bytes.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dis68/dis.h"
#include "dis68/image.h"
#include "dis68/info.h"

namespace {

// The exit statuses of dis68.
enum DisStatus : int {
    DIS_OK = 0,           // the source assembles to the image exactly
    DIS_BAD_INPUT = 1,    // an image or info file that cannot be read or used, or an output not written
    DIS_FAULT = 3,        // dis68 could not write a source that assembles back: its own fault
    DIS_BAD_OPTION = 4,   // the command line
};

// Goes to standard output with status 0 for --help, and to standard error after the message when
// usage_error prints it.
const char USAGE[] =
    "usage: dis68 [--cpu 6800|6801|6301] [--base ADDR] [--entry ADDR]... [--info FILE]\n"
    "             [--write-info FILE] [-o OUT] IMAGE\n";

// Does not return, so callers may use a value right after the check that guards it, as main's
// value() does with argv[++i].
[[noreturn]] void usage_error(const std::string& what) {
    fprintf(stderr, "dis68: %s\n%s", what.c_str(), USAGE);
    exit(DIS_BAD_OPTION);
}

[[noreturn]] void input_error(const std::string& file, uint32_t line, const std::string& what) {
    if (line > 0) {
        fprintf(stderr, "dis68: %s:%u: %s\n", file.c_str(), line, what.c_str());
    } else {
        fprintf(stderr, "dis68: %s: %s\n", file.c_str(), what.c_str());
    }
    exit(DIS_BAD_INPUT);
}

// Appends to bytes, so the caller passes an empty string. An empty file is a success that adds
// nothing.
bool read_file(const std::string& name, std::string& bytes, std::string& error) {
    FILE* f = fopen(name.c_str(), "rb");
    if (f == nullptr) {
        error = strerror(errno);
        return false;
    }
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) {
        bytes.append(buffer, n);
        if (bytes.size() > 64u << 20) break;  // far beyond any image: the check below refuses it
    }
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart,
    // and it has to be asked before fclose ends the life of f.
    const bool failed = ferror(f) != 0;
    fclose(f);
    if (failed) error = "read error";
    return !failed;
}

bool write_file(const std::string& name, const std::string& text) {
    FILE* f = name == "-" ? stdout : fopen(name.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = fwrite(text.data(), 1, text.size(), f) == text.size();
    // The flush or close stands before ok so that it runs even after a short fwrite. Its own
    // result counts too, since buffered bytes may fail to reach the disk only here. Standard
    // output is flushed but left open.
    return (f == stdout ? fflush(f) == 0 : fclose(f) == 0) && ok;
}

// ADDR: $hex, 0xhex or decimal, at most $FFFF.
uint16_t address_argument(const std::string& option, const std::string& text) {
    uint16_t value = 0;
    if (!dis68::address_number(text, value)) usage_error(option + ": '" + text + "' is no address from $0000 to $FFFF");
    return value;
}

}  // namespace

int main(int argc, char** argv) {
    bool has_cpu = false, has_base = false;
    dis68::DisCpu cpu = dis68::DIS_CPU_6801;
    uint32_t base = 0;
    std::vector<uint16_t> entries;
    std::string info_name, write_info_name, out_name = "-", image_name;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Captures i by reference, so taking a value also moves the loop past it: for "--base
        // $F800 rom.bin" i goes from 1 to 2 here, and the loop goes on at 3. The value may itself
        // begin with a dash, which lets "-o -" name standard output.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage_error(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "-h" || arg == "--help") {
            printf("%s", USAGE);
            return DIS_OK;
        } else if (arg == "--version") {
            printf("dis68 %s\nLicense: MIT\n", ASM68_VERSION);
            return DIS_OK;
        } else if (arg == "--cpu") {
            const std::string v = value();
            if (v == "6800") cpu = dis68::DIS_CPU_6800;
            else if (v == "6801" || v == "6803") cpu = dis68::DIS_CPU_6801;
            else if (v == "6301" || v == "6303") cpu = dis68::DIS_CPU_6301;
            else usage_error("--cpu: '" + v + "' is none of 6800, 6801, 6301");
            has_cpu = true;
        } else if (arg == "--base") {
            base = address_argument(arg, value());
            // A flag of its own, because 0 is also a base the user may give.
            has_base = true;
        } else if (arg == "--entry") {
            entries.push_back(address_argument(arg, value()));
        } else if (arg == "--info") {
            info_name = value();
        } else if (arg == "--write-info") {
            write_info_name = value();
        } else if (arg == "-o") {
            out_name = value();
        } else if (arg.size() > 1 && arg[0] == '-') {
            usage_error("unknown option " + arg);
        } else if (!image_name.empty()) {
            usage_error("one image only: " + image_name + " and " + arg);
        } else {
            image_name = arg;
        }
    }
    if (image_name.empty()) usage_error("no image given");

    dis68::Info info;
    if (!info_name.empty()) {
        std::string text, error;
        if (!read_file(info_name, text, error)) input_error(info_name, 0, error);
        uint32_t line = 0;
        if (!dis68::info_read(text, info, line, error)) input_error(info_name, line, error);
        // The command line wins: --cpu 6301 stands even when the info file says cpu 6800.
        if (!has_cpu && info.has_cpu) cpu = info.cpu;
    }
    std::string bytes, error;
    if (!read_file(image_name, bytes, error)) input_error(image_name, 0, error);
    dis68::Image image;
    dis68::ImageError image_error;
    if (!dis68::image_load(bytes, has_base, base, image, image_error)) {
        input_error(image_name, image_error.line, image_error.what);
    }
    // This waits until the image is loaded, since only then is it known which addresses hold a
    // byte.
    for (uint16_t entry : entries) {
        if (!image.present[entry]) {
            char what[64];
            snprintf(what, sizeof what, "--entry $%04X: the image holds no byte there", entry);
            input_error(image_name, 0, what);
        }
    }
    if (!has_base && image.format == IMAGE_BINARY) {
        fprintf(stderr, "dis68: %s: a binary of %u bytes, placed to end at $FFFF\n", image_name.c_str(), image.count);
    }

    dis68::DisJob job;
    job.cpu = cpu;
    job.entries = entries;
    // A null pointer tells the run that there is no info file. The job only borrows info, which
    // has to outlive dis_run.
    job.info = info_name.empty() ? nullptr : &info;
    const size_t slash = image_name.rfind('/');
    // Directories are dropped for the output, so "roms/a.bin" becomes "a.bin"; messages keep the
    // full path.
    job.image_name = slash == std::string::npos ? image_name : image_name.substr(slash + 1);
    const dis68::DisOutcome outcome = dis68::dis_run(image, job);
    const std::string report = dis68::dis_report(outcome, image);
    size_t at = 0;
    // Relies on a newline after the last line too: at then reaches report.size() and the loop
    // ends, whereas a failed find would make end + 1 wrap to 0.
    while (at < report.size()) {  // each line of the report under the program's name
        const size_t end = report.find('\n', at);
        fprintf(stderr, "dis68: %s\n", report.substr(at, end - at).c_str());
        at = end + 1;
    }
    // Tested before either file is opened for writing, so a fault leaves earlier output files as
    // they were. The report is already printed by then.
    if (!outcome.same) {
        fprintf(stderr, "dis68: fault: no source that assembles back to the image (%s); nothing written\n",
                outcome.fault.c_str());
        return DIS_FAULT;
    }
    // The info file goes out first, so if it fails no source is written. It may be the same file
    // as --info, which was read in full before this point.
    if (!write_info_name.empty() &&
        !write_file(write_info_name, dis68::info_write(*outcome.program, outcome.names, job.image_name))) {
        input_error(write_info_name, 0, strerror(errno));
    }
    if (!write_file(out_name, outcome.source)) input_error(out_name == "-" ? "standard output" : out_name, 0, strerror(errno));
    return DIS_OK;
}
