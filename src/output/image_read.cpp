// SPDX-License-Identifier: MIT
// S-record, Intel HEX and binary readers.
#include "output/image_read.h"

#include <cstdio>

namespace {

// Returns the digit's value in either case, or -1, which hex_bytes takes as the sign of a bad
// character.
int hex_digit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
}

// The bytes of the hex digits of text from at; false when a digit is bad or one is left over.
bool hex_bytes(std::string_view text, size_t at, std::vector<uint8_t>& out) {
    // Callers make sure text reaches at least to at, since the subtraction is unsigned. An even
    // count also keeps text[i + 1] below in range.
    if ((text.size() - at) % 2 != 0) return false;
    out.clear();
    for (size_t i = at; i < text.size(); i += 2) {
        const int hi = hex_digit(text[i]), lo = hex_digit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return true;
}

// Returns false so that a reader's callback can report an error and stop each_line in one return
// statement. Records stored before the bad line stay in image.
bool fail(ImageRead& image, uint32_t line, const std::string& what) {
    image.ok = false;
    image.error = what;
    image.error_line = line;
    return false;
}

// Calls take(line_number, line) for each line of text without its line feed (and a CR before
// it); stops when take returns false. Sets lf_ended.
template <typename Take>
void each_line(ImageRead& image, std::string_view text, Take take) {
    // Blank lines are counted too, so an error_line matches what an editor shows.
    uint32_t number = 0;
    size_t start = 0;
    image.lf_ended = text.empty() || text.back() == '\n';
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // On a last line without a line feed this passes text.size() and ends the loop. A final
        // line feed makes no extra empty line.
        start = end + 1;
        if (!take(++number, line)) return;
    }
}

// True when every byte is a printable ASCII character, a tab, a CR or a line feed.
bool is_text(std::string_view bytes) {
    for (char ch : bytes) {
        const unsigned char u = static_cast<unsigned char>(ch);
        if ((u < 0x20 || u > 0x7E) && u != '\t' && u != '\r' && u != '\n') return false;
    }
    return true;
}

}  // namespace

// The callback returns true to go on and fail's false to stop. The checks run in an order that
// lets each later one index bytes without testing its size again.
ImageRead image_read_srecords(std::string_view text) {
    ImageRead image;
    image.format = IMAGE_SRECORD;
    std::vector<uint8_t> bytes;
    each_line(image, text, [&](uint32_t number, std::string_view line) {
        if (line.empty()) return true;
        if (image.ended) return fail(image, number, "a record after the end record");
        if (line.size() < 4 || line[0] != 'S' || line[1] < '0' || line[1] > '9' || line[1] == '4') {
            return fail(image, number, "not an S-record");
        }
        if (!hex_bytes(line, 2, bytes) || bytes.empty()) return fail(image, number, "bad hex digits");
        // The first byte counts what follows it: address, data and checksum. S9030000FC gives 03
        // 00 00 FC, and 3 + 1 is 4 bytes.
        if (bytes[0] + 1u != bytes.size()) return fail(image, number, "the length does not match the record");
        unsigned sum = 0;
        for (size_t i = 0; i + 1 < bytes.size(); ++i) sum += bytes[i];
        // The checksum is the ones' complement of the low byte of the sum of all bytes before it:
        // for S9030000FC the sum is 03 and its complement FC.
        if (((~sum) & 0xFF) != bytes.back()) return fail(image, number, "bad checksum");
        const char type = line[1];
        const size_t address_size = type == '2' || type == '8' ? 3 : type == '3' || type == '7' ? 4 : 2;
        // Length byte, address and checksum are the least a record can hold. Without this, the
        // data range taken below could end before it begins.
        if (bytes.size() < 2 + address_size) return fail(image, number, "record too short for its address");
        uint32_t address = 0;
        for (size_t i = 0; i < address_size; ++i) address = address << 8 | bytes[1 + i];
        if (type >= '1' && type <= '3') {
            ImageRecord record;
            record.type = type;
            record.address = address;
            record.line = number;
            record.data.assign(bytes.begin() + 1 + static_cast<long>(address_size), bytes.end() - 1);
            image.records.push_back(std::move(record));
        } else if (type >= '7') {
            image.ended = true;
            image.entry = address;
            image.end_record = std::string(line);
        }
        return true;  // S0, S5 and S6 hold no data
    });
    return image;
}

ImageRead image_read_intel_hex(std::string_view text) {
    ImageRead image;
    image.format = IMAGE_INTEL_HEX;
    std::vector<uint8_t> bytes;
    uint32_t base = 0;  // from type 02 or 04 records
    each_line(image, text, [&](uint32_t number, std::string_view line) {
        if (line.empty()) return true;
        if (image.ended) return fail(image, number, "a record after the end record");
        if (line[0] != ':') return fail(image, number, "not an Intel HEX record");
        // Five bytes are the smallest record: data count, two of offset, type and checksum.
        if (!hex_bytes(line, 1, bytes) || bytes.size() < 5) return fail(image, number, "bad hex digits");
        // Unlike in an S-record, the count covers the data bytes alone. :00000001FF has count 0
        // and five bytes.
        if (bytes[0] + 5u != bytes.size()) return fail(image, number, "the length does not match the record");
        unsigned sum = 0;
        for (uint8_t b : bytes) sum += b;
        // The checksum is part of this sum and brings its low byte to zero: 01 + FF is 0x100.
        if ((sum & 0xFF) != 0) return fail(image, number, "bad checksum");
        const uint32_t offset = static_cast<uint32_t>(bytes[1]) << 8 | bytes[2];
        const uint8_t type = bytes[3];
        const auto data_begin = bytes.begin() + 4;
        const auto data_end = bytes.end() - 1;
        switch (type) {
        case 0x00: {
            ImageRecord record;
            // The base holds for each data record until another base record replaces it.
            record.address = base + offset;
            record.line = number;
            record.data.assign(data_begin, data_end);
            image.records.push_back(std::move(record));
            return true;
        }
        case 0x01:
            image.ended = true;
            image.end_record = std::string(line);
            return true;
        case 0x02:
        case 0x04:
            // Checked before bytes[4] and bytes[5] are read, as the length check only ties the
            // count to the record's size.
            if (bytes[0] != 2) return fail(image, number, "a base record holds two bytes");
            // A segment counts in units of 16 bytes, a linear base in units of 64K: 1000 in type
            // 02 and 0001 in type 04 both give 0x10000.
            base = (static_cast<uint32_t>(bytes[4]) << 8 | bytes[5]) << (type == 0x02 ? 4 : 16);
            return true;
        case 0x03:
        case 0x05:
            if (bytes[0] != 4) return fail(image, number, "a start record holds four bytes");
            // Type 05 holds one 32-bit address, high byte first. Type 03 holds segment and offset:
            // 1234 and 0010 give 0x12340 + 0x10 = 0x12350.
            image.entry = type == 0x05 ? static_cast<uint32_t>(bytes[4]) << 24 | bytes[5] << 16 | bytes[6] << 8 | bytes[7]
                                       : static_cast<uint32_t>(bytes[4] << 8 | bytes[5]) * 16 + (bytes[6] << 8 | bytes[7]);
            return true;
        default: {
            char what[48];
            snprintf(what, sizeof what, "unknown record type %02X", type);
            return fail(image, number, what);
        }
        }
    });
    return image;
}

ImageRead image_read(std::string_view bytes, uint32_t base) {
    // Blanks are skipped only to choose the format; the readers get the whole input, so their line
    // numbers count from its start.
    size_t first = 0;
    while (first < bytes.size() && (bytes[first] == ' ' || bytes[first] == '\t' || bytes[first] == '\r' || bytes[first] == '\n')) {
        ++first;
    }
    // A file of text lines that starts like a record is records, even when its first record is
    // bad (a file cut short in its first line): a binary is seldom all text.
    const bool text = is_text(bytes);
    if (first < bytes.size() && bytes[first] == 'S') {
        ImageRead image = image_read_srecords(bytes);
        if (image.ok || image.error_line > 1 || text) return image;  // a first good record: S-records
    }
    if (first < bytes.size() && bytes[first] == ':') {
        ImageRead image = image_read_intel_hex(bytes);
        if (image.ok || image.error_line > 1 || text) return image;
    }
    ImageRead image;
    image.format = IMAGE_BINARY;
    ImageRecord record;
    record.address = base;
    record.line = 0;
    record.data.assign(bytes.begin(), bytes.end());
    // Empty input gives an image that is ok and has no records.
    if (!record.data.empty()) image.records.push_back(std::move(record));
    return image;
}

std::vector<std::pair<uint16_t, uint8_t>> image_bytes(const ImageRead& image) {
    std::vector<std::pair<uint16_t, uint8_t>> out;
    for (const ImageRecord& record : image.records) {
        uint32_t address = record.address;
        // Only the low 16 bits are kept: the byte after 0xFFFF goes to 0x0000. Addresses that
        // occur twice stay as separate pairs, the later one in the file coming last.
        for (uint8_t byte : record.data) out.emplace_back(static_cast<uint16_t>(address++ & 0xFFFF), byte);
    }
    return out;
}
