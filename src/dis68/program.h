// SPDX-License-Identifier: MIT
// The record of one disassembly: the image, what the tracer found in it, the names and the
// annotations. Every phase takes it by reference and adds what it finds.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "dis68/decode.h"
#include "dis68/image.h"

namespace dis68 {

// How an address is reached or used.
enum RefKind : uint8_t {
    REF_CALL = 0,  // JSR, BSR
    REF_JUMP,      // JMP
    REF_BRANCH,    // conditional branch or BRA
    REF_VECTOR,    // a vector of the processor
    REF_TABLE,     // a word of an address table
    REF_DATA,      // an operand that reads or writes it
};

struct Ref {
    uint16_t from;  // address of the instruction or word
    RefKind  kind;
};

// What a stretch of bytes is, by the info file or by the tracer's findings.
enum DataType : uint8_t {
    DT_NONE = 0,  // not decided: the tracer may take it as code
    DT_BYTES,     // FCB
    DT_WORDS,     // FDB
    DT_TEXT,      // FCC where printable
    DT_CODE,      // code by the info file: traced from its first byte
};

// Where an entry point came from.
enum EntryOrigin : uint8_t {
    ENTRY_VECTOR = 0,  // a vector of the processor
    ENTRY_OPTION,      // --entry
    ENTRY_INFO,        // the info file
    ENTRY_TABLE,       // a word of an address table the code uses
    ENTRY_GUESS,       // an address-like word or immediate, or the byte after a routine's end
    ENTRY_START,       // the start address of the image's end record
    ENTRY_FIRST,       // the start of a run of the image, for want of any other entry
    ENTRY_RANGE,       // a byte of a code range of the info file
};

struct Entry {
    uint16_t    address;
    EntryOrigin origin;
};

// A name the user gave (info file) or the processor's (vectors, internal registers).
struct Name {
    std::string text;
    bool        from_info = false;  // written back by --write-info
};

struct Program {
    const DecodeTable* table = nullptr;
    const Image*       image = nullptr;
    std::vector<uint8_t> start = std::vector<uint8_t>(0x10000, 0);     // 1: an instruction starts here
    std::vector<uint8_t> covered = std::vector<uint8_t>(0x10000, 0);   // 1: a byte of an instruction
    std::vector<uint8_t> data_type = std::vector<uint8_t>(0x10000, 0); // DataType
    std::vector<uint8_t> info_type = std::vector<uint8_t>(0x10000, 0); // DataType the info file gave
    std::map<uint16_t, std::vector<Ref>> refs;       // by the address referred to
    std::map<uint16_t, Name> names;                  // given names, by address
    std::map<uint16_t, std::vector<std::string>> comments;  // comment lines before an address
    std::vector<Entry> entries;                      // in the order found
    std::vector<uint16_t> unresolved;                // indexed JMP and JSR left unresolved
    std::vector<uint16_t> stops;                     // flow that ran into a byte that is no instruction
    std::vector<uint16_t> inline_calls;              // JSR and BSR followed by inline data
    std::map<uint16_t, const char*> vectors;         // the vectors the image holds, by address
    bool swi_takes_byte = false;                     // the SWI handler reads a byte after the SWI
    std::vector<uint8_t> walk_seen = std::vector<uint8_t>(0x10000, 0);  // the tracer's scratch marks, all 0 between walks
};

// The address of the target of the relative or absolute operand of the instruction at address.
uint16_t operand_target(const Program& p, uint32_t address);

}  // namespace dis68
