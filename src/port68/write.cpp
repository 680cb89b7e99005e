// SPDX-License-Identifier: MIT
// Writing converted lines: comments, code with its comment, and the cut of lines too long
// for our assemblers.
#include <algorithm>

#include "port68/convert.h"
#include "port68/text.h"

namespace {

// text as comment lines of their own: '*' and up to 125 characters each.
void append_comment_pieces(PortContext& ctx, const std::string& text) {
    for (size_t p = 0; p < text.size(); p += OUR_LINE_MAX - 1) ctx.out += "*" + text.substr(p, OUR_LINE_MAX - 1) + "\n";
}

}  // namespace

void write_code(PortContext& ctx, const PortLine& line, const std::string& code, const std::string& gap,
                const std::string& comment) {
    std::string full = comment.empty() ? code : code + gap + comment;
    if (full.size() <= OUR_LINE_MAX) { ctx.out += full; ctx.out += '\n'; return; }
    if (code.size() > OUR_LINE_MAX) {
        report_problem(ctx, line, "the code of this line is longer than 126 characters; kept as a comment");
        append_comment_pieces(ctx, full);
        return;
    }
    note_rule(ctx, RULE_LONG_LINE);
    size_t room = OUR_LINE_MAX - code.size() - gap.size();
    if (code.size() + gap.size() >= OUR_LINE_MAX) room = 0;
    if (room > 0) ctx.out += code + gap + comment.substr(0, room) + "\n";
    else ctx.out += code + "\n";
    std::string rest = comment.substr(std::min(room, comment.size()));
    append_comment_pieces(ctx, rest);
}

void write_comment(PortContext& ctx, const std::string& text) {
    if (text.size() <= OUR_LINE_MAX) { ctx.out += text + "\n"; return; }
    note_rule(ctx, RULE_LONG_LINE);
    ctx.out += text.substr(0, OUR_LINE_MAX) + "\n";
    append_comment_pieces(ctx, text.substr(OUR_LINE_MAX));
}

void keep_as_comment(PortContext& ctx, const PortLine& line, const std::string& why) {
    report_problem(ctx, line, why);
    write_comment(ctx, "*" + line.text);
}

void write_original(PortContext& ctx, const PortLine& line, const Fields& f) {
    if (line.text.size() <= OUR_LINE_MAX) { ctx.out += line.text + "\n"; return; }
    std::string code = line.text.substr(0, line.text.size() - f.comment.size());
    while (!code.empty() && is_blank(code.back())) code.pop_back();
    write_code(ctx, line, code, " ", f.comment);
}
