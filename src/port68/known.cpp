// SPDX-License-Identifier: MIT
// The expression step and the record of names known on the current line, which the line
// recipe, the instruction rules and the data rules share (none of them calls another for it).
#include "port68/convert.h"
#include "port68/expr.h"
#include "port68/line_state.h"
#include "port68/port68.h"
#include "port68/text.h"

bool convert_expression(PortContext& ctx, const PortLine& line, const std::string& text, std::string* out) {
    bool keep = ctx.dialect->undecided || ctx.dialect->operators->left_to_right ? !ctx.dialect->dollar_pc : false;
    NameMapper names = [&](const std::string& n) { return resolve_name(ctx, n); };
    std::string_view t = trim_expr(text);
    if (!ctx.dialect->closing_quote && !ctx.dialect->undecided && t == "'") {
        // an apostrophe that ends the operand is a blank (LDAA #'), as ours reads it too
        *out = std::string(t);
        return true;
    }
    check_precedence(ctx, line, text);
    bool located = false;
    ExprResult r = rewrite_expression(text, *ctx.dialect, keep, !ctx.names.numeric_defs.empty(), names,
                                      values_in(ctx.conv.constants, ctx.dialect->case_sensitive),
                                      located_values(ctx, &located));
    if (r.ok && r.wants_values && !ctx.round.line_address.empty()) {
        // a later round still without the values: the names as written would give other bytes
        report_problem(ctx, line, "expression " + quoted(trim_expr(text)) + ": its value depends on labels "
                                  "whose values are not known here (a division or right shift of a value "
                                  "that may be below zero in the source's arithmetic)");
        return false;
    }
    if (r.located) note_rule(ctx, RULE_LOCATED_VALUE);
    if (!r.ok && r.wants_values && ctx.engine_check && !ctx.conv.no_placeholders) {
        // the first round: a 0 holds the place, so that the line keeps its label and its
        // bytes, and the next round has the values it asked for
        *out = "0";
        ctx.conv.placeholders.emplace_back(ctx.conv.current, "expression " + quoted(trim_expr(text)) + ": " + r.why);
        return true;
    }
    if (!r.ok) {
        report_problem(ctx, line, "expression " + quoted(trim_expr(text)) + ": " + r.why);
        return false;
    }
    if (r.text != trim_expr(text)) {
        if (r.reordered) note_rule(ctx, RULE_EXPRESSION);
        if (r.number_form) note_rule(ctx, RULE_NUMBER_FORM);
        if (r.char_form) note_rule(ctx, RULE_CHAR_CONSTANT);
        if (r.dollar) note_rule(ctx, RULE_LOCATION_DOLLAR);
    }
    *out = r.text;
    if (ctx.conv.relocated && ctx.conv.rorg_delta && !shift_location(out, -ctx.conv.rorg_delta)) {
        report_problem(ctx, line, "the location counter in " + quoted(r.text) + " in a RORG block, where port68 cannot tell its address");
        return false;
    }
    return true;
}

void mark_known(PortContext& ctx, const std::string& label, const std::string& value) {
    bool known = names_known(ctx, value);
    if (known) ctx.conv.known.insert(upper(label));
    else ctx.conv.known.erase(upper(label));
}

bool names_from_equ(const PortContext& ctx, const std::string& value) {
    bool any = false;
    for_each_name(value, [&](const std::string& n) { if (!ctx.conv.known.count(n) && ctx.conv.equ_names.count(n)) any = true; });
    return any;
}

bool names_known(const PortContext& ctx, const std::string& value) {
    bool known = true;
    for_each_name(value, [&](const std::string& n) { if (!ctx.conv.known.count(n)) known = false; });
    return known;
}
