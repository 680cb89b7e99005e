// SPDX-License-Identifier: MIT
// Content-Length framing over a descriptor: bounded reads, resynchronisation after damage.
#include "lsp/transport.h"

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

constexpr size_t READ_CHUNK = size_t{64} << 10;
constexpr int PIPE_WIDTH = 1 << 20;  // what an unprivileged process may ask of Linux by default
constexpr size_t HEADER_LINE_MAX = 1024;  // longer header lines are damage
constexpr char LENGTH_NAME[] = "content-length:";
constexpr size_t LENGTH_NAME_SIZE = sizeof LENGTH_NAME - 1;

char lower(char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch; }

bool starts_with_ignoring_case(const std::string& text, size_t at, const char* prefix, size_t n) {
    if (text.size() - at < n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (lower(text[at + i]) != prefix[i]) return false;
    }
    return true;
}

// Drops the bytes already taken once they are the larger part of the buffer.
void compact(MessageReader& r) {
    if (r.pos > 0 && r.pos >= r.buffer.size() / 2) {
        r.buffer.erase(0, r.pos);
        r.pos = 0;
    }
}

// Reads what the descriptor has (waiting for at least one byte); false at its end.
bool fill(MessageReader& r) {
    if (r.ended || r.fd < 0) {
        r.ended = true;
        return false;
    }
    const size_t old = r.buffer.size();
    r.buffer.resize(old + READ_CHUNK);
    ssize_t got;
    do {
        got = ::read(r.fd, &r.buffer[old], READ_CHUNK);
    } while (got < 0 && errno == EINTR);
    r.buffer.resize(old + (got > 0 ? static_cast<size_t>(got) : 0));
    if (got <= 0) r.ended = true;
    return got > 0;
}

// Makes at least n bytes available from pos; false when the input ends first.
bool want(MessageReader& r, size_t n) {
    while (r.buffer.size() - r.pos < n) {
        if (!fill(r)) return false;
    }
    return true;
}

// Skips to the next "Content-Length:" (any case) after pos, wherever it starts; false at the end.
bool resynchronise(MessageReader& r) {
    size_t from = r.pos + 1;  // never find the same damaged header again
    for (;;) {
        for (size_t at = from; at + LENGTH_NAME_SIZE <= r.buffer.size(); ++at) {
            if (starts_with_ignoring_case(r.buffer, at, LENGTH_NAME, LENGTH_NAME_SIZE)) {
                r.pos = at;
                return true;
            }
        }
        // The name may be cut at the end of the buffer: keep its possible start.
        const size_t size = r.buffer.size();
        size_t keep = size >= LENGTH_NAME_SIZE ? size - (LENGTH_NAME_SIZE - 1) : 0;
        if (keep < from) keep = from < size ? from : size;
        r.pos = keep;
        compact(r);
        if (!fill(r)) return false;
        from = r.pos;
    }
}

// Drops the next n bytes as they arrive, never holding more than a read's worth of them;
// false when the input ends first.
bool skip(MessageReader& r, size_t n) {
    for (;;) {
        const size_t take = std::min(n, r.buffer.size() - r.pos);
        r.pos += take;
        n -= take;
        compact(r);
        if (n == 0) return true;
        if (!fill(r)) return false;
    }
}

// One header line from pos without its line end; false when none ends within the limit.
bool header_line(MessageReader& r, std::string& line) {
    for (size_t scanned = 0;;) {
        const size_t end = r.buffer.find('\n', r.pos + scanned);
        if (end != std::string::npos && end - r.pos <= HEADER_LINE_MAX) {
            line.assign(r.buffer, r.pos, end - r.pos);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            r.pos = end + 1;
            return true;
        }
        if (r.buffer.size() - r.pos > HEADER_LINE_MAX) return false;
        scanned = r.buffer.size() - r.pos;
        if (!fill(r)) return false;
    }
}

// The value of a Content-Length line: digits after optional blanks; -1 when it is not one,
// and LSP_SKIP_MAX + 1 for anything larger than a body worth skipping.
long long length_value(const std::string& line) {
    size_t i = LENGTH_NAME_SIZE;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i == line.size()) return -1;
    long long value = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        value = value * 10 + (line[i] - '0');
        if (value > static_cast<long long>(LSP_SKIP_MAX)) value = LSP_SKIP_MAX + 1;
    }
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    return i == line.size() ? value : -1;
}

}  // namespace

ReadResult read_message(MessageReader& r, std::string& body) {
    body.clear();
    compact(r);  // the only place where the buffer moves: no position is held across it
    // Blank lines and stray line ends between messages are nothing.
    for (;;) {
        if (!want(r, 1)) return ReadResult::End;
        const char ch = r.buffer[r.pos];
        if (ch != '\r' && ch != '\n') break;
        ++r.pos;
    }
    long long length = -1;
    bool damaged = false;
    std::string line;
    const size_t start = r.pos;
    for (;;) {
        if (!header_line(r, line)) {
            if (r.ended && r.pos >= r.buffer.size()) return ReadResult::End;
            r.pos = start;
            return resynchronise(r) ? ReadResult::BadHeader : ReadResult::End;
        }
        if (line.empty()) break;
        const size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0) {
            damaged = true;
            break;
        }
        if (starts_with_ignoring_case(line, 0, LENGTH_NAME, LENGTH_NAME_SIZE)) {
            length = length_value(line);
            if (length < 0) damaged = true;
        }
    }
    if (damaged || length < 0) {
        r.pos = start;
        return resynchronise(r) ? ReadResult::BadHeader : ReadResult::End;
    }
    if (length > static_cast<long long>(LSP_SKIP_MAX)) {
        // No client sends such a body: the length is damage, and what follows is read again.
        r.pos = start;
        return resynchronise(r) ? ReadResult::TooLarge : ReadResult::End;
    }
    if (length > static_cast<long long>(LSP_MESSAGE_MAX)) {
        skip(r, static_cast<size_t>(length));  // the body is no header: one answer for the message
        return ReadResult::TooLarge;
    }
    const size_t n = static_cast<size_t>(length);
    if (!want(r, n)) {
        r.pos = r.buffer.size();
        return ReadResult::End;
    }
    body.assign(r.buffer, r.pos, n);
    r.pos += n;
    return ReadResult::Message;
}

bool input_waiting(MessageReader& r) {
    if (r.pos < r.buffer.size()) return true;
    if (r.ended || r.fd < 0) return false;
    pollfd p{r.fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

bool write_message(int fd, const std::string& body, const std::string& more) {
    // The header and the body go out in one call, the body from where it is: a publication
    // or a formatting is megabytes, and a copy of it behind the header cost as much as its write.
    const std::string header = "Content-Length: " + std::to_string(body.size() + more.size()) + "\r\n\r\n";
    iovec parts[3] = {{const_cast<char*>(header.data()), header.size()},
                      {const_cast<char*>(body.data()), body.size()},
                      {const_cast<char*>(more.data()), more.size()}};
    const int count = more.empty() ? 2 : 3;
    int first = 0;  // the first part not yet written whole
    while (first < count) {
        const ssize_t n = ::writev(fd, parts + first, count - first);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        size_t done = static_cast<size_t>(n);
        while (first < count && done >= parts[first].iov_len) {
            done -= parts[first].iov_len;
            ++first;
        }
        if (first < count) {
            parts[first].iov_base = static_cast<char*>(parts[first].iov_base) + done;
            parts[first].iov_len -= done;
        }
    }
    return true;
}

void widen_pipe(int fd) {
#ifdef F_SETPIPE_SZ
    // A megabyte goes into the pipe at once instead of 64 KiB per wake-up of the client; the
    // call fails harmlessly on anything but a pipe, or above the system's limit.
    const int size = ::fcntl(fd, F_GETPIPE_SZ);
    if (size >= 0 && size < PIPE_WIDTH) (void)::fcntl(fd, F_SETPIPE_SZ, PIPE_WIDTH);
#else
    (void)fd;
#endif
}
