#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Times asm68-lsp over its pipe, as an editor drives it.

    lsp_bench.py ASM68_LSP SOURCE [RUNS]

Prints the median time from a change of SOURCE to its diagnostics (a '*' put before a line,
and keys typed in a comment), each also until the publication's last byte arrived (the rest is
this client decoding the JSON), the median answer times of hover, definition and completion,
the median and worst answer times of documentSymbol and formatting of the whole document,
and what a burst of 200 changes gives.
"""
import json
import os
import select
import statistics
import subprocess
import sys
import time


class Pipe:
    def __init__(self, program):
        self.proc = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        # A bytearray grows in place: a megabyte arriving in many reads is not copied once per
        # read, which would count this client's own work in the time until the last byte.
        self.buffer = bytearray()
        self.next_id = 1

    def send(self, message):
        body = json.dumps(message).encode()
        self.proc.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
        self.proc.stdin.flush()

    def receive(self):
        while True:
            end = self.buffer.find(b"\r\n\r\n")
            if end >= 0:
                length = int(self.buffer[:end].split(b":")[1])
                if len(self.buffer) >= end + 4 + length:
                    self.arrived = time.perf_counter()  # before this client's own decoding
                    body = bytes(self.buffer[end + 4:end + 4 + length])
                    del self.buffer[:end + 4 + length]
                    return json.loads(body)
            select.select([self.proc.stdout], [], [])
            self.buffer += os.read(self.proc.stdout.fileno(), 1 << 20)

    def request(self, method, params):
        ident = self.next_id
        self.next_id += 1
        self.send({"jsonrpc": "2.0", "id": ident, "method": method, "params": params})
        while True:
            message = self.receive()
            if message.get("id") == ident and "method" not in message:
                return message

    def until_published(self, version):
        while True:
            message = self.receive()
            if message.get("method") == "textDocument/publishDiagnostics" and message["params"]["version"] == version:
                return message


def main():
    program, source = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    text = open(source, encoding="latin-1").read()
    lines = text.split("\n")
    uri = "file://" + os.path.abspath(source)
    doc = {"uri": uri}
    p = Pipe(program)
    p.request("initialize", {"capabilities": {}})
    p.send({"jsonrpc": "2.0", "method": "initialized", "params": {}})
    p.send({"jsonrpc": "2.0", "method": "textDocument/didOpen",
            "params": {"textDocument": {"uri": uri, "languageId": "asm68", "version": 1, "text": text}}})
    p.until_published(1)
    version = 1

    # change: one edit inserting text at (line, character), timed until its diagnostics are
    # decoded, and until the publication's last byte arrived, before this client decodes it.
    def change(line, character, text, times, arrivals):
        nonlocal version
        version += 1
        edit = {"range": {"start": {"line": line, "character": character}, "end": {"line": line, "character": character}},
                "text": text}
        start = time.perf_counter()
        p.send({"jsonrpc": "2.0", "method": "textDocument/didChange",
                "params": {"textDocument": {"uri": uri, "version": version}, "contentChanges": [edit]}})
        p.until_published(version)
        times.append(time.perf_counter() - start)
        arrivals.append(p.arrived - start)

    change_times, change_arrivals = [], []
    for i in range(runs):
        change(len(lines) // 2 + i, 0, "*", change_times, change_arrivals)
    # Keys typed into a comment line, one change each, as someone writing a comment sends them.
    comment_line = next(i for i in range(len(lines) // 2, len(lines)) if lines[i].startswith("*"))
    comment_times, comment_arrivals = [], []
    for i in range(runs):
        change(comment_line, len(lines[comment_line]) + i, "x", comment_times, comment_arrivals)

    def timed(method, params):
        times = []
        for _ in range(runs):
            start = time.perf_counter()
            answer = p.request(method, params)
            times.append(time.perf_counter() - start)
            assert "error" not in answer, answer
        return statistics.median(times)

    # A line with a label reference in its operand, for hover and definition.
    target = next(i for i, l in enumerate(lines) if "\tJSR\tL" in l or "\tJMP\tL" in l)
    column = lines[target].index("\tL", 2) + 2
    position = {"textDocument": doc, "position": {"line": target, "character": column}}
    hover = timed("textDocument/hover", position)
    definition = timed("textDocument/definition", position)
    completion = timed("textDocument/completion", position)

    # The whole-document answers, each timed on the same unchanged text, with their worst.
    def timed_whole(method):
        times = []
        arrivals = []
        size = 0
        for _ in range(runs):
            start = time.perf_counter()
            answer = p.request(method, {"textDocument": doc, "options": {"tabSize": 8, "insertSpaces": True}})
            times.append(time.perf_counter() - start)
            arrivals.append(p.arrived - start)
            assert "error" not in answer, answer
            size = len(json.dumps(answer["result"], separators=(",", ":")))
        return statistics.median(times), max(times), size, statistics.median(arrivals)
    symbols = timed_whole("textDocument/documentSymbol")
    formatting = timed_whole("textDocument/formatting")

    # A burst of 200 changes, sent at once: only the latest version is published.
    start = time.perf_counter()
    first = version + 1
    for i in range(200):
        version += 1
        line = len(lines) // 3 + i
        edit = {"range": {"start": {"line": line, "character": 0}, "end": {"line": line, "character": 0}},
                "text": "*"}
        p.send({"jsonrpc": "2.0", "method": "textDocument/didChange",
                "params": {"textDocument": {"uri": uri, "version": version}, "contentChanges": [edit]}})
    published = []
    while True:
        message = p.receive()
        if message.get("method") == "textDocument/publishDiagnostics":
            published.append(message["params"]["version"])
            if published[-1] == version:
                break
    burst = time.perf_counter() - start
    p.request("shutdown", None)
    p.send({"jsonrpc": "2.0", "method": "exit"})
    p.proc.wait()

    print("source: %d lines" % len(lines))
    for name, times, arrivals in (("change to diagnostics", change_times, change_arrivals),
                                  ("a key in a comment to diagnostics", comment_times, comment_arrivals)):
        print("%s: median %.1f ms, worst %.1f ms (%d changes; median %.1f ms, worst %.1f ms"
              " until the publication's last byte, before this client decodes it)"
              % (name, statistics.median(times) * 1000, max(times) * 1000, runs,
                 statistics.median(arrivals) * 1000, max(arrivals) * 1000))
    print("hover %.2f ms, definition %.2f ms, completion %.2f ms (medians)"
          % (hover * 1000, definition * 1000, completion * 1000))
    for name, (mid, worst, size, arrived) in (("documentSymbol", symbols), ("formatting", formatting)):
        print("%s: median %.1f ms, worst %.1f ms (%d requests, answer %.2f MB; median %.1f ms"
              " until its last byte, before this client decodes it)"
              % (name, mid * 1000, worst * 1000, runs, size / 1e6, arrived * 1000))
    print("burst of 200 changes (versions %d-%d): %d publications (%s), the last %.1f ms after the first change"
          % (first, version, len(published), ", ".join(str(v) for v in published), burst * 1000))


if __name__ == "__main__":
    main()
