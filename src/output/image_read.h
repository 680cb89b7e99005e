// SPDX-License-Identifier: MIT
// Readers of object images: Motorola S-records, Intel HEX and raw binaries. The tests read the
// assemblers' object files with them; the tools read the images users give them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum ImageFormat : int {
    IMAGE_SRECORD = 0,  // S0 .. S9 records
    IMAGE_INTEL_HEX,    // ':' records, types 00 .. 05
    IMAGE_BINARY,       // raw bytes
};

// One run of data bytes as a record held them, in the order of the file.
struct ImageRecord {
    char                 type = 0;     // S-records: the type digit ('1' to '3'); else 0
    uint32_t             address = 0;  // load address of data[0]
    uint32_t             line = 0;     // line of the file that held it, from 1
    std::vector<uint8_t> data;
};

struct ImageRead {
    bool        ok = true;       // false: error and error_line say what and where
    std::string error;           // what was wrong, without line feed
    uint32_t    error_line = 0;  // line of the file, from 1; 0 when not one line's fault
    ImageFormat format = IMAGE_SRECORD;
    std::vector<ImageRecord> records;  // data records in file order
    bool        ended = false;   // an end record (S7, S8, S9, or Intel type 01) was read
    uint32_t    entry = 0;       // the address of that end record (the start address)
    std::string end_record;      // the end record as written, without line feed
    bool        lf_ended = true; // the text ends with a line feed (or is empty)
};

// Reads S-records: every record checked for its hex digits, length and checksum; S0 and S5/S6
// are taken and skipped; data after the end record is an error. Blank lines are allowed, CR
// before LF too.
ImageRead image_read_srecords(std::string_view text);

// Reads Intel HEX: types 00 (data), 01 (end), 02 and 04 (segment and linear bases), 03 and 05
// (start addresses, kept in entry).
ImageRead image_read_intel_hex(std::string_view text);

// Reads an image by its content: S-records when the first non-blank byte is 'S' and the text
// reads as S-records, Intel HEX when it is ':', else a raw binary placed at base.
ImageRead image_read(std::string_view bytes, uint32_t base);

// The data bytes in file order as (address, byte) pairs; an address past 0xFFFF wraps.
std::vector<std::pair<uint16_t, uint8_t>> image_bytes(const ImageRead& image);
