// SPDX-License-Identifier: MIT
// The language server's wire: messages framed by a Content-Length header, read and written whole.
#pragma once

#include <cstddef>
#include <string>

// Largest message body the server takes; a longer one is refused without being read, so a
// wrong or hostile length never makes the server hold more than this.
inline constexpr size_t LSP_MESSAGE_MAX = size_t{32} << 20;

// A body above LSP_MESSAGE_MAX up to this is skipped byte for byte; a larger length is taken
// for damage, and the reader looks for the next header instead of waiting for the body.
inline constexpr size_t LSP_SKIP_MAX = size_t{1} << 30;

// Reads messages from a file descriptor, or from a text given in advance (fd -1: the fuzz
// target and the tests), through one buffer.
struct MessageReader {
    int         fd = 0;      // where the bytes come from; -1 when buffer holds them all
    std::string buffer;      // bytes read and not yet taken
    size_t      pos = 0;     // first byte of buffer not yet taken
    bool        ended = false;  // the descriptor reported its end (or an error)
};

enum class ReadResult {
    Message,   // body holds one message
    TooLarge,  // a header announced more than LSP_MESSAGE_MAX bytes; skipped, body empty
    BadHeader, // a header without a usable Content-Length; skipped, body empty
    End,       // no further message will come
};

// Takes the next message. A header that cannot be used is skipped up to the next line that
// starts a header, so one damaged message does not take the following ones with it.
ReadResult read_message(MessageReader& reader, std::string& body);

// True when a byte can be taken without waiting: one is buffered, or the descriptor has one.
bool input_waiting(MessageReader& reader);

// Writes body (and more right after it) with its header; false when the output is gone.
bool write_message(int fd, const std::string& body, const std::string& more = std::string());

// Makes the pipe fd (the server's output) hold a megabyte where the system allows it, so that
// a large answer is written without waiting for the client to read its first part.
void widen_pipe(int fd);
