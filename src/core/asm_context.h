// SPDX-License-Identifier: MIT
// AsmContext: the one state record of an assembler run, passed by reference to every step.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cpu/cpu_profile.h"

struct AsmObserver;

inline constexpr int SOURCE_LINE_MAX = 127;  // characters of one source line, line feed included
inline constexpr int FIELD_BUFFER    = 136;  // a field may span a whole line, plus " X" of a register word
inline constexpr int LABEL_MAX       = 32;   // characters kept of a label
inline constexpr int TERM_NAME_MAX   = 16;   // characters of a symbol name that count in an expression
inline constexpr int DATA_BYTES_MAX  = 256;  // FDB of a 127-character operand yields at most 130 bytes
inline constexpr int MESSAGE_SIZE    = 512;  // a listing text stays below 200 characters

// Definition line of an EQU or SET whose expression used a forward reference, and the
// highest definition line of an expression with an undefined symbol: beyond every line.
inline constexpr uint32_t LINE_FORWARD = 0xFFFFFFFFu;

// Symbol flags.
inline constexpr uint16_t SYM_ORG      = 0x01;  // value is the new location of an ORG line
inline constexpr uint16_t SYM_EQUATED  = 0x02;  // value comes from an EQU or SET expression
inline constexpr uint16_t SYM_SET      = 0x04;  // created by SET: further SET lines may change it
inline constexpr uint16_t SYM_MULTIPLE = 0x40;  // the name was defined again while defined
inline constexpr uint16_t SYM_DEFINED  = 0x80;  // the value is usable

// The nodes are numbered in creation order (symbol_at); the number is the list's order.
struct SymbolNode {
    char        name[LABEL_MAX + 1];  // label as written in the defining line
    uint8_t     flags;       // SYM_ bits; only ever added
    uint16_t    value;       // address, or any number for EQU and SET
    uint32_t    line;        // defining line (line_count); LINE_FORWARD after an EQU/SET with a forward reference
};
// A million labels are a million nodes: the fields are ordered so that none adds padding.
static_assert(sizeof(SymbolNode) == 40, "SymbolNode grew");

// One slot of the symbol index: which node, and a tag from the name's hash, so that a probe
// reads the node only when the name can match.
struct SymbolSlot {
    uint32_t node;  // creation number of the node plus 1; 0 when the slot is free
    uint32_t tag;   // upper half of the name's hash
};

inline constexpr int SYMBOL_BLOCKS = 33;  // block k holds the nodes numbered 2^(k-1) .. 2^k - 1

// Open-addressed index beside the symbol list: upper-case name -> first node of that name.
// The nodes live in blocks that double in size, in creation order, and never move.
struct SymbolIndex {
    SymbolSlot* slots    = nullptr;  // capacity entries
    size_t      capacity = 0;        // a power of two, or 0 before the first insert
    size_t      count    = 0;        // names held
    uint32_t    nodes    = 0;        // nodes created
    SymbolNode* blocks[SYMBOL_BLOCKS] = {};  // block 0 holds node 0, block k > 0 2^(k-1) nodes
    uint32_t    pass2_next = 0;        // pass 2: number of the node the next label line most likely made
    bool        pass2_started = false; // pass2_next has been set to the head of the list
    uint32_t    ahead_tag = 0;         // look-ahead: tag of the next line's operand symbol
    bool        ahead_valid = false;   // ahead_tag is set
};

struct ErrorNode {
    ErrorNode* next;  // diagnostic raised after this one on the same line
    char*      text;  // own copy of the text
};

struct SRecordState {
    uint8_t  byte_count     = 0;       // data bytes in the pending record, 0..32
    uint8_t  byte_sum       = 0;       // their sum modulo 256
    uint16_t record_address = 0xFFFF;  // load address of the pending record's first byte
    uint16_t next_address   = 0xFFFF;  // address a byte needs to continue the record
    char     hex_text[65]   = {};      // the pending bytes as hex digits
    int      hex_pos        = 0;       // where the next byte's digits go
};

// Buffered reader over the source that reads as MS-DOS text mode does: CR dropped, 0x1A ends
// the file. A NUL byte is dropped as well, and a last line without a line feed gets one.
struct SourceReader {
    std::vector<unsigned char> buffer;  // read-ahead
    size_t pos         = 0;             // next byte in buffer
    size_t len         = 0;             // bytes held in buffer
    bool   ended       = false;         // end of file or 0x1A met
    bool   line_open   = false;         // a byte other than LF was the last one handed out
    bool   lf_supplied = false;         // the line feed of an unterminated last line was handed out
};

inline constexpr int MNEMONIC_KEYS = 26 * 26 * 26;  // three letters A-Z

// Mnemonic look-up built once from the instruction table: for each three-letter key, the
// number of the first row with that name plus 1, or 0 when no row has it.
struct MnemonicKeys {
    const OpcodeEntry* table    = nullptr;  // the table the keys come from; nullptr before the first use
    const OpcodeEntry* sentinel = nullptr;  // its sentinel row; nullptr when the table is too long for row
    uint8_t            row[MNEMONIC_KEYS] = {};
};

struct AsmContext {
    const CpuProfile* cpu = nullptr;  // processor chosen by the program's entry

    // Run-wide settings and files, set by the front end before pass 1.
    uint8_t     opt_console     = 0;  // c: listing on the console
    uint8_t     opt_list_only   = 0;  // l: no object file
    uint8_t     opt_object_only = 0;  // o: no list file
    uint8_t     opt_symbols     = 0;  // s: symbol list after pass 2
    uint8_t     opt_truncate    = 0;  // t: listing lines cut at 79 columns
    std::string source_name;          // source file name, ".asm" added when needed
    std::string object_name;          // ".s19" file name
    std::string list_name;            // ".lst" file name
    FILE*       source_file = nullptr;  // read by read_source_line
    FILE*       object_file = nullptr;  // S-records; closed with opt_list_only
    FILE*       list_file   = nullptr;  // listing; closed with opt_object_only
    FILE*       console     = nullptr;  // standard output, or a memory stream in tests
    FILE*       input       = nullptr;  // standard input for the prompts, or a memory stream in tests
    FILE*       errors      = stderr;   // standard error: write errors, memory overflows, GNU-form lines
    bool        console_closed = false; // standard output was closed at the start: nothing shown
    bool        gnu_diagnostics = false; // ASM68_DIAGNOSTICS=gnu: each diagnostic also on stderr
    int32_t     error_count = 0;        // diagnostics queued in pass 2; never wraps

    // Per pass.
    int      pass        = 0;  // 1 or 2
    uint16_t line_number = 0;  // lines read in this pass, comment lines included; wraps, as shown
    uint32_t line_count  = 0;  // the same count unwrapped, for forward references; stops below LINE_FORWARD
    uint32_t editor_line = 0;  // line of the file as an editor counts it; never wraps
    bool     line_was_cut = false;  // the last line read was cut after 127 characters
    uint16_t location    = 0;  // location counter

    // Per line.
    char        source_line[SOURCE_LINE_MAX + 1] = {};  // the line as read, LF kept when it fits
    int         scan_pos = 0;                           // next character for the scanners; then the comment
    int         mnemonic_pos = 0;                       // column (from 0) where the mnemonic field starts
    int         operand_pos = 0;                        // column (from 0) where the operand field starts
    char        label_text[LABEL_MAX + 1] = {};         // label field
    char        mnemonic_text[FIELD_BUFFER] = {};       // mnemonic, normalised to "LDA B" with a register letter
    char        operand_text[FIELD_BUFFER] = {};        // operand field
    int         opcode        = 0;        // table value, then the final opcode
    int         insn_class    = CLASS_INVALID;  // InsnClass of the mnemonic
    SymbolNode* label_symbol  = nullptr;  // symbol of this line's label
    int         operand_ptr   = 0;        // read position of the evaluator in operand_text
    uint16_t    operand_value = 0;        // bytes that follow the opcode
    uint16_t    insn_length   = 0;        // bytes the line occupies (RMB: the reserved size)
    int         operand_mode  = -1;       // OperandMode the encoder took; -1 when none was classified
    int32_t     listed_address = -1;      // pass 2, with an observer: the address the line's listing shows; -1 none

    // Expression bookkeeping.
    uint32_t    forward_line = 0;        // highest definition line used; LINE_FORWARD after an undefined symbol
    int         defined_mask = 0x80;     // 0x80 while every symbol used is defined
    SymbolNode* last_symbol  = nullptr;  // node found by the last symbol term
    bool        last_symbol_term = false; // the term just read was a symbol term
    uint32_t    number_wide = 0;          // the number term just read, before the wrap to 16 bits (at most 0xFFFFFFFF)
    char        term_name[TERM_NAME_MAX + 1] = {};  // upper-case name of the symbol term

    // Data directives FCB, FDB, FCC.
    uint8_t  data_bytes[DATA_BYTES_MAX] = {};  // bytes of the line in address order
    int      data_count   = 0;   // valid bytes in data_bytes
    int      data_listed  = 0;   // pass 2: bytes already listed and handed to the object writer
    uint16_t data_address = 0;   // pass 2: address of the next data byte
    char     data_hex_text[10] = {};  // up to three bytes as "XX XX XX "
    int      data_hex_ptr = 0;   // write position in data_hex_text

    char message[MESSAGE_SIZE] = {};  // every output text is formatted here before it is written

    SRecordState srec;                  // pending S1 record
    SymbolIndex  symbol_index;          // the nodes in creation order, and a name's first node
    char*        output_buffers[2] = {};  // stream buffers of the object and the list file, or null
    ErrorNode*   error_head  = nullptr; // diagnostics of the current line, oldest first

    SourceReader reader;               // state of read_source_line
    MnemonicKeys mnemonic_keys;        // look-up of scan_mnemonic
    AsmObserver* observer = nullptr;   // a tool's callbacks; null in vorik and halde
    long         alloc_countdown = -1; // a fault plan: the allocation that finds it at 0 fails; -1 never
    long         alloc_count = 0;      // calls of asm_alloc so far
};
