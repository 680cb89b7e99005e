// SPDX-License-Identifier: MIT
// Reading and writing the info file. A line is a keyword and its words; '#' starts a comment
// line; numbers are $hex, 0xhex or decimal.
#include "dis68/info.h"

#include <cstdio>
#include <cstdlib>

#include "dis68/trace.h"
#include "dis68/write_lines.h"

namespace dis68 {
namespace {

// Carries a user's knowledge about an image between a text file and the Program. info_read splits
// each line into words and checks them into an Info, stopping at the first bad line. info_apply
// then enters types, names and comments before any tracing, and info_trace later starts traces
// from the entries and code ranges, since it needs the marks that tracing leaves. info_write goes
// the other way and puts the finished Program into the same keywords, so that its output can be
// edited and read again.
std::vector<std::string> words_of(std::string_view line, size_t max_words) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        // With max_words 3, "comment $E000 read  the key" gives a third word "read  the key" with
        // its inner blanks. With 0 the test is never true, so the line is split without a limit.
        if (words.size() + 1 == max_words) {  // the last word takes the rest of the line
            size_t end = line.size();
            while (end > i && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
            words.emplace_back(line.substr(i, end - i));
            break;
        }
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        words.emplace_back(line.substr(start, i - start));
    }
    return words;
}

// The reverse of the keywords that info_read accepts for ranges; a type without a keyword of its
// own is written as bytes.
const char* type_word(uint8_t type) {
    switch (type) {
    case DT_CODE: return "code";
    case DT_BYTES: return "bytes";
    case DT_WORDS: return "words";
    case DT_TEXT: return "text";
    default: return "bytes";
    }
}

}  // namespace

// value is set only on success. "$E000", "0xE000" and "57344" give the same address.
bool address_number(const std::string& text, uint16_t& value) {
    if (text.empty()) return false;
    const char* digits = text.c_str();
    int base = 10;
    if (text[0] == '$') {
        digits += 1;
        base = 16;
    } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        digits += 2;
        base = 16;
    }
    // A lone "$" ends here. A lone "0x" is too short for the prefix test, so it is read as decimal
    // and fails at the x.
    if (*digits == '\0') return false;
    char* end = nullptr;
    const unsigned long v = strtoul(digits, &end, base);
    // strtoul takes a sign and stops quietly at the first foreign character, so both are tested
    // here. A number too large for it comes back as its maximum and fails the range test.
    if (*end != '\0' || v > 0xFFFF || *digits == '-' || *digits == '+') return false;
    value = static_cast<uint16_t>(v);
    return true;
}

// On failure, info keeps the lines read before the bad one.
bool info_read(std::string_view text, Info& info, uint32_t& error_line, std::string& error) {
    uint32_t number_of_line = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        // Steps over the newline; for a last line without one, at passes the end of the text and
        // the loop stops.
        at = end + 1;
        ++number_of_line;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto bad = [&](const std::string& what) {
            error_line = number_of_line;
            error = what;
            return false;
        };
        std::vector<std::string> w = words_of(line, 0);
        // Only a '#' that begins the first word makes a comment; further along the line it is part
        // of a word like others.
        if (w.empty() || w[0][0] == '#') continue;
        const std::string& key = w[0];
        InfoLine l;
        if (key == "cpu") {
            if (w.size() != 2) return bad("cpu takes one word: 6800, 6801 or 6301");
            l.kind = INFO_CPU;
            if (w[1] == "6800") l.cpu = DIS_CPU_6800;
            else if (w[1] == "6801" || w[1] == "6803") l.cpu = DIS_CPU_6801;
            else if (w[1] == "6301" || w[1] == "6303") l.cpu = DIS_CPU_6301;
            else return bad("unknown processor '" + w[1] + "'");
            // With several cpu lines the last one wins.
            info.has_cpu = true;
            info.cpu = l.cpu;
        } else if (key == "entry" || key == "label") {
            // For entry the first test compares the size with itself and never fails, so the other
            // two allow 2 or 3 words; label needs exactly 3.
            if (w.size() != (key == "entry" ? w.size() : 3u) || w.size() < 2 || w.size() > 3) {
                return bad(key == "entry" ? "entry takes an address and perhaps a name" : "label takes an address and a name");
            }
            l.kind = key == "entry" ? INFO_ENTRY : INFO_LABEL;
            if (!address_number(w[1], l.from)) return bad("bad address '" + w[1] + "'");
            if (w.size() == 3) {
                if (!names_valid(w[2])) return bad("bad name '" + w[2] + "'");
                l.text = w[2];
            }
        } else if (key == "code" || key == "bytes" || key == "words" || key == "text") {
            // A range is a single word, so blanks around the dash are refused by the count.
            if (w.size() != 2) return bad(key + " takes one address or a range FROM-TO");
            l.kind = INFO_RANGE;
            l.type = key == "code" ? DT_CODE : key == "bytes" ? DT_BYTES : key == "words" ? DT_WORDS : DT_TEXT;
            // Without a dash, find gives npos and substr takes the whole word, so "$E000" becomes
            // the range $E000 to $E000. Both ends are inclusive.
            const size_t dash = w[1].find('-');
            if (!address_number(w[1].substr(0, dash), l.from)) return bad("bad address '" + w[1].substr(0, dash) + "'");
            l.to = l.from;
            if (dash != std::string::npos && !address_number(w[1].substr(dash + 1), l.to)) {
                return bad("bad address '" + w[1].substr(dash + 1) + "'");
            }
            if (l.to < l.from) return bad("the range ends before it starts");
        } else if (key == "comment") {
            // Splits the line again so that the text stays in one piece. key refers to w[0], so it
            // must not be read after this assignment.
            w = words_of(line, 3);
            if (w.size() < 2) return bad("comment takes an address and a text");
            l.kind = INFO_COMMENT;
            if (!address_number(w[1], l.from)) return bad("bad address '" + w[1] + "'");
            l.text = w.size() == 3 ? w[2] : "";
            if (l.text.size() > 100) return bad("a comment of more than 100 characters");
        } else {
            return bad("unknown keyword '" + key + "'");
        }
        info.lines.push_back(l);
    }
    return true;
}

void info_apply(const Info& info, Program& p) {
    for (const InfoLine& l : info.lines) {
        switch (l.kind) {
        case INFO_RANGE:
            // The counter is wider than l.to: a 16-bit one would never pass a range end of $FFFF.
            for (uint32_t a = l.from; a <= l.to; ++a) {
                p.info_type[a] = l.type;
                // A code range leaves data_type alone; info_trace turns it into instructions
                // later.
                if (l.type != DT_CODE) p.data_type[a] = l.type;
            }
            break;
        case INFO_ENTRY:
        case INFO_LABEL:
            // An entry without a name leaves an earlier name in place, while a later name for the
            // same address replaces it.
            if (!l.text.empty()) p.names[l.from] = Name{l.text, true};
            break;
        case INFO_COMMENT:
            p.comments[l.from].push_back(l.text);
            break;
        // Nothing to do: dis_run has built the decode table before it calls info_apply.
        case INFO_CPU:
            break;
        }
    }
}

void info_trace(const Info& info, Program& p) {
    // Entries and the starts of code ranges go first, so that the last loop fills only what their
    // flow left uncovered.
    for (const InfoLine& l : info.lines) {
        if (l.kind == INFO_ENTRY) trace_entry(p, l.from, ENTRY_INFO);
        if (l.kind == INFO_RANGE && l.type == DT_CODE) trace_entry(p, l.from, ENTRY_RANGE);
    }
    for (const InfoLine& l : info.lines) {  // a words range is a table: its words refer
        if (l.kind != INFO_RANGE || l.type != DT_WORDS) continue;
        // An odd byte at the end is left out: $E000-$E004 refers through the words at $E000 and
        // $E002 only.
        for (uint32_t a = l.from; a + 1 <= l.to; a += 2) {
            // A vector's reference was already recorded by trace_from_vectors; taking it here
            // would enter it twice.
            if (p.vectors.count(static_cast<uint16_t>(a)) != 0 || !image_holds(*p.image, a, 2)) continue;
            const uint16_t target = image_word(*p.image, a);
            if (p.image->present[target]) p.refs[target].push_back({static_cast<uint16_t>(a), REF_TABLE});
        }
    }
    for (const InfoLine& l : info.lines) {  // the rest of each code range, byte by byte
        if (l.kind != INFO_RANGE || l.type != DT_CODE) continue;
        for (uint32_t a = l.from; a <= l.to; ++a) {
            // covered is read afresh at each address because the trace just made may have covered
            // the bytes that follow.
            if (!p.covered[a] && p.image->present[a]) trace_entry(p, static_cast<uint16_t>(a), ENTRY_RANGE);
        }
    }
}

std::string info_write(const Program& p, const Names& names, const std::string& image_name) {
    std::string out = "# dis68 info file of " + image_name + "\n";
    out += "# Rename, retype and comment, then run dis68 with --info on this file.\n";
    const DisCpu cpu = p.table->cpu;
    out += std::string("cpu ") + (cpu == DIS_CPU_6800 ? "6800" : cpu == DIS_CPU_6801 ? "6801" : "6301") + "\n";
    for (const Entry& e : p.entries) {
        // Vectors and the start address come from the image again, and range entries from the code
        // lines written below.
        if (e.origin == ENTRY_VECTOR || e.origin == ENTRY_START || e.origin == ENTRY_RANGE) continue;  // found again
        out += "entry " + hex4(e.address);
        // The note needs a line of its own: after the address, info_read would count its words as
        // part of the entry and refuse the line.
        if (e.origin == ENTRY_GUESS) out += "\n# guessed: the entry above";
        if (e.origin == ENTRY_TABLE) out += "\n# from an address table: the entry above";
        out += "\n";
    }
    // the ranges: code, and data by its type, as runs of the image
    const Image& im = *p.image;
    uint32_t a = 0;
    while (a <= 0xFFFF) {
        if (!im.present[a]) {
            ++a;
            continue;
        }
        // Instructions come before any data type. Untyped bytes are written as bytes, so when the
        // file is read back they are typed and take_table no longer looks for a table in them.
        auto type_at = [&](uint32_t x) -> uint8_t {
            if (p.covered[x]) return DT_CODE;
            return p.data_type[x] == DT_NONE ? static_cast<uint8_t>(DT_BYTES) : p.data_type[x];
        };
        const uint8_t type = type_at(a);
        // end is inclusive, and a gap or a change of type closes the run: six bytes from $E000,
        // the first four covered and the others untyped, give "code $E000-$E003" and "bytes
        // $E004-$E005".
        uint32_t end = a;
        while (end + 1 <= 0xFFFF && im.present[end + 1] && type_at(end + 1) == type) ++end;
        out += std::string(type_word(type)) + " " + hex4(a) + (end > a ? "-" + hex4(end) : "") + "\n";
        a = end + 1;
    }
    for (const auto& [address, name] : names.label) out += "label " + hex4(address) + " " + name + "\n";
    for (const auto& [address, name] : names.equ) out += "label " + hex4(address) + " " + name + "\n";
    for (const auto& [address, lines] : p.comments) {
        // An empty comment survives the round trip: its line has two words, which info_read takes
        // as an empty text.
        for (const std::string& c : lines) out += "comment " + hex4(address) + " " + c + "\n";
    }
    return out;
}

}  // namespace dis68
