// SPDX-License-Identifier: MIT
// One run of port68 over a source text: read, choose the dialect, expand, convert.
#include "port68/port68.h"

#include <cstdio>

#include <sys/stat.h>

std::vector<std::string> split_source_lines(std::string_view text, bool* open_end, bool* eof_mark,
                                            std::vector<int>* cut) {
    std::vector<std::string> lines;
    std::string cur;
    *open_end = false;
    bool pending = false;
    bool too_long = false;
    for (char c : text) {
        if (c == '\x1A') {                 // end-of-file mark, as our assemblers read it
            if (eof_mark) *eof_mark = true;
            break;
        }
        if (c == '\r' || c == '\0') continue;  // dropped on reading, as our assemblers do
        if (c == '\n') {
            lines.push_back(cur);
            cur.clear();
            pending = false;
            if (too_long && cut) cut->push_back(static_cast<int>(lines.size()));
            too_long = false;
            continue;
        }
        pending = true;
        if (cur.size() >= MAX_LINE_TEXT) { too_long = true; continue; }
        cur += c;
    }
    if (pending) {
        lines.push_back(cur);
        *open_end = true;
        if (too_long && cut) cut->push_back(static_cast<int>(lines.size()));
    }
    return lines;
}

bool read_file(const std::string& path, std::string* text, std::string* why) {
    // a device or a pipe may never end (/dev/zero): only regular files are read
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        if (why) *why = "cannot be read";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        if (why) *why = "is not a regular file";
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        if (why) *why = "cannot be read";
        return false;
    }
    text->clear();
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text->append(buf, n);
    if (why) *why = "cannot be read";
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

int port_source(PortContext& ctx, const std::string& text) {
    std::vector<int> cut;
    std::vector<std::string> source = split_source_lines(text, &ctx.last_line_open, &ctx.eof_mark, &cut);
    if (!ctx.dialect) {
        std::string reason;
        ctx.dialect = dialect_guess(source, &reason);
        if (ctx.dialect) ctx.dialect_reason = "guessed from " + reason;
        else {
            ctx.dialect = &DIALECT_SAFE;
            ctx.dialect_reason = "no tell-tale directive";
            ctx.escape_evidence = escape_evidence(source);
            if (!ctx.escape_evidence.empty())
                ctx.report.notes.push_back("strings read with the escapes \\\\ and \\' of Motorola's assemblers: " +
                                    ctx.escape_evidence + ", which ends only so");
        }
    } else {
        ctx.dialect_reason = "--from";
    }
    if (ctx.files.empty()) ctx.files.push_back("(source)");
    for (int n : cut) {
        PortLine pl;
        pl.line = n;
        report_problem(ctx, pl, "line longer than " + std::to_string(MAX_LINE_TEXT) + " characters; cut there");
    }
    expand_source(ctx, source);
    convert_checked(ctx);
    if (ctx.last_line_open) {
        ctx.report.notes.push_back("the last line of the source had no line feed; it has one now (our assemblers read such a line all the same)");
    }
    if (ctx.eof_mark) {
        ctx.report.notes.push_back("the source ends at its end-of-file mark (0x1A) after line " +
                            std::to_string(source.size()) + "; what follows the mark is not read");
    }
    if (ctx.file_error) return 1;
    return ctx.report.problems.empty() ? 0 : 3;
}
