// SPDX-License-Identifier: MIT
// The image readers: bad records named with their line, and the bytes of images that another
// program wrote (srecord's srec_cat, when it is installed) read back exactly.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "output/image_read.h"

namespace {

TEST(ImageRead, BadRecordsNameTheirLine) {
    struct Case {
        const char* text;
        bool        intel;
        const char* error;  // "" when the text reads
        uint32_t    line;
    };
    const Case cases[] = {
        {"S1050100AA55FA\nS9030000FC\n", false, "", 0},
        {"S1050100AA55FB\n", false, "bad checksum", 1},
        {"S1050100AA55FA\nS10501\n", false, "the length does not match the record", 2},
        {"S1050100AA5XFA\n", false, "bad hex digits", 1},
        {"S9030000FC\nS1050100AA55FA\n", false, "a record after the end record", 2},
        {"S1050100AA55FA\r\n\r\nS9030000FC", false, "", 0},  // CR LF, a blank line, no last feed
        {"hello\n", false, "not an S-record", 1},
        {":0201000055AAFE\n:00000001FF\n", true, "", 0},
        {":0201000055AAFF\n", true, "bad checksum", 1},
        {":0201000055AAFE\n:00000006FA\n", true, "unknown record type 06", 2},
        {":020000040001F9\n:0100000011EE\n", true, "", 0},  // linear base $10000
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ImageRead image = c.intel ? image_read_intel_hex(c.text) : image_read_srecords(c.text);
        EXPECT_EQ(image.error, c.error);
        EXPECT_EQ(image.ok, c.error[0] == '\0');
        EXPECT_EQ(image.error_line, c.line);
    }
    const ImageRead based = image_read_intel_hex(":020000040001F9\n:0100000011EE\n");
    ASSERT_EQ(based.records.size(), 1u);
    EXPECT_EQ(based.records[0].address, 0x10000u);
}

TEST(ImageRead, ContentDecidesTheFormat) {
    EXPECT_EQ(image_read("S1050100AA55FA\n", 0).format, IMAGE_SRECORD);
    EXPECT_EQ(image_read("\n:0201000055AAFE\n", 0).format, IMAGE_INTEL_HEX);
    // A binary that starts with the letter S but holds no record is a binary.
    const ImageRead binary = image_read(std::string("S\x01\x02", 3), 0xE000);
    EXPECT_EQ(binary.format, IMAGE_BINARY);
    ASSERT_EQ(binary.records.size(), 1u);
    EXPECT_EQ(binary.records[0].address, 0xE000u);
    EXPECT_EQ(binary.records[0].data.size(), 3u);
    // A text file whose only record is bad is a bad S-record or Intel HEX file, not a binary.
    const ImageRead cut = image_read("S1050100AA55\n", 0);
    EXPECT_FALSE(cut.ok);
    EXPECT_EQ(cut.error_line, 1u);
    const ImageRead checksum = image_read(":0201000055AAFF\n", 0);
    EXPECT_FALSE(checksum.ok);
    EXPECT_EQ(checksum.error, "bad checksum");
}

std::string read_all(const std::string& path) {
    std::string text;
    FILE* file = fopen(path.c_str(), "rb");
    if (file == nullptr) return text;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, n);
    fclose(file);
    return text;
}

// srec_cat writes S-records with S2 and S3 addresses and Intel HEX with base records; every
// byte of a random image must come back at its address.
TEST(ImageRead, ReadsWhatSrecCatWrites) {
    if (system("command -v srec_cat >/dev/null 2>&1") != 0) GTEST_SKIP() << "srec_cat is not installed";
    std::string folder = testing::TempDir() + "image_read_XXXXXX";
    ASSERT_NE(mkdtemp(&folder[0]), nullptr);
    const std::string base = folder;
    std::mt19937 random(7);
    std::string image(3000, '\0');
    for (char& byte : image) byte = static_cast<char>(random() & 0xFF);
    FILE* file = fopen((base + "/image.bin").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    fwrite(image.data(), 1, image.size(), file);
    fclose(file);
    struct Form {
        const char* arguments;  // srec_cat's output options
        bool        intel;
        uint32_t    at;         // where the image was put
    };
    const Form forms[] = {
        {"-o OUT -Motorola", false, 0xF000},
        {"-o OUT -Motorola -address-length=3", false, 0x1FF00},  // S2 records
        {"-o OUT -Motorola -address-length=4", false, 0xF000},   // S3 records
        {"-o OUT -Intel", true, 0xFF80},                         // runs over $FFFF: a base record
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.arguments);
        std::string options = form.arguments;
        options.replace(options.find("OUT"), 3, base + "/out");
        char offset[32];
        snprintf(offset, sizeof offset, "0x%X", form.at);
        const std::string command =
            "srec_cat " + base + "/image.bin -binary -offset " + offset + " " + options + " 2>/dev/null";
        ASSERT_EQ(system(command.c_str()), 0);
        const std::string text = read_all(base + "/out");
        const ImageRead read = form.intel ? image_read_intel_hex(text) : image_read_srecords(text);
        ASSERT_TRUE(read.ok) << read.error << " at line " << read.error_line;
        std::string back(image.size(), '\0');
        size_t count = 0;
        for (const ImageRecord& record : read.records) {
            for (size_t i = 0; i < record.data.size(); ++i) {
                const uint32_t at = record.address + static_cast<uint32_t>(i) - form.at;
                ASSERT_LT(at, image.size());
                back[at] = static_cast<char>(record.data[i]);
                ++count;
            }
        }
        EXPECT_EQ(count, image.size());
        EXPECT_EQ(back, image);
    }
    EXPECT_EQ(system(("rm -rf " + base).c_str()), 0);
}

}  // namespace
