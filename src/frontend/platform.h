// SPDX-License-Identifier: MIT
// What the front end asks of the host: free memory, the directory, file identity, input lines.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Bytes of memory still available (MemAvailable on Linux), clamped to 32 bits; 0 if unknown.
uint32_t free_memory_bytes();

// Writes the names in the current directory that end in ".asm" (case ignored), sorted by byte
// value, one per line.
void list_source_files(FILE* out);

// Whether path names the same file as the open stream (through any path or link).
bool names_same_file(FILE* open_file, const std::string& path);

// Whether the open stream is a directory.
bool is_directory(FILE* open_file);

// Puts /dev/null on each of the descriptors 0, 1 and 2 that is closed, so that no file opened
// later takes one of them. Returns false when standard output was closed.
bool reserve_standard_streams();

// Reads one line of any length from in without its line feed; false at the end of the input
// when nothing was read.
bool read_input_line(FILE* in, std::string& line);
