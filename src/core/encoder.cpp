// SPDX-License-Identifier: MIT
// Instruction encoder: class rules, addressing-mode offsets and their fallbacks.
#include "core/encoder.h"

#include "core/ascii.h"
#include "core/asm_context.h"
#include "core/expression.h"
#include "output/diagnostics.h"
#include "output/messages.h"

namespace {

// One column of the addressing-mode table: the offset added to the base value and the length.
struct ModeForm {
    int         offset;   // added to opcode
    int         length;   // bytes of the instruction; 0: nothing is encoded
    const char* message;  // reported for this form, or nullptr
    bool        range;    // the operand must fit in 8 bits
};

// Forms of a class by mode, in the order immediate, direct, indexed, extended, bad.
struct ClassForms {
    ModeForm immediate, direct, indexed, extended, bad;
};

constexpr ModeForm form(int offset, int length, const char* message = nullptr, bool range = false) {
    return ModeForm{offset, length, message, range};
}

// Classes 3 and 10 without register letter: there is no direct form.
constexpr ClassForms MEMORY_FORMS = {
    form(0x30, 3, DIAG_IMMEDIATE_NOT_ALLOWED), form(0x30, 3), form(0x20, 2, nullptr, true),
    form(0x30, 3), form(0x30, 3, DIAG_IMMEDIATE_NOT_ALLOWED)};
constexpr ClassForms STORE_FORMS = {  // class 4, and class 6
    form(0x10, 2, DIAG_IMMEDIATE_NOT_ALLOWED), form(0x10, 2), form(0x20, 2, nullptr, true),
    form(0x30, 3), form(0x10, 2, DIAG_IMMEDIATE_NOT_ALLOWED)};
constexpr ClassForms JUMP_FORMS = {  // class 5: the value is the indexed form
    form(0x10, 3, DIAG_INVALID_MODE), form(0x10, 3), form(0x00, 2, nullptr, true),
    form(0x10, 3), form(0x10, 3, DIAG_INVALID_MODE)};
constexpr ClassForms WORD_FORMS = {  // class 7: 16-bit immediate
    form(0x00, 3), form(0x10, 2), form(0x20, 2, nullptr, true), form(0x30, 3), form(0, 0)};
constexpr ClassForms ACC_FORMS = {  // classes 8 and 11: 8-bit immediate
    form(0x00, 2, nullptr, true), form(0x10, 2), form(0x20, 2, nullptr, true), form(0x30, 3),
    form(0, 0)};
constexpr ClassForms ARITH_D_FORMS = {  // class 11 with D: 16-bit immediate
    form(0x00, 3), form(0x10, 2), form(0x20, 2, nullptr, true), form(0x30, 3), form(0, 0)};

// The register letter of the mnemonic (upper case), or 0 when there is none.
char register_letter(const AsmContext& ctx) {
    return ctx.mnemonic_text[3] == ' ' ? ascii_upper(ctx.mnemonic_text[4]) : '\0';
}

void check_operand_end(AsmContext& ctx) {
    if (ctx.operand_text[ctx.operand_ptr] != '\0') report_error(ctx, DIAG_EXTRA_IN_OPERAND);
}

void check_byte_range(AsmContext& ctx) {
    if (ctx.operand_value > 0xFF) report_error(ctx, DIAG_VALUE_RANGE);
}

// Classifies the operand and applies the class's form for the mode found.
void encode_with_mode(AsmContext& ctx, const ClassForms& forms) {
    const OperandMode mode = classify_operand(ctx);
    ctx.operand_mode = mode;
    const ModeForm* f = &forms.bad;
    switch (mode) {
    case MODE_IMMEDIATE: f = &forms.immediate; break;
    case MODE_DIRECT:    f = &forms.direct; break;
    case MODE_INDEXED:   f = &forms.indexed; break;
    case MODE_EXTENDED:  f = &forms.extended; break;
    case MODE_BAD:       f = &forms.bad; break;
    }
    if (f->length > 0) {
        ctx.opcode += f->offset;
        ctx.insn_length = static_cast<uint16_t>(f->length);
    }
    if (f->message != nullptr) report_error(ctx, f->message);
    if (f->range) check_byte_range(ctx);
    check_operand_end(ctx);
}

// Classes 4, 8 and 11 need an accumulator letter; B selects the B form.
void accumulator_letter(AsmContext& ctx, char letter) {
    if (letter == '\0') {
        report_error(ctx, DIAG_NEED_REGISTER);
    } else if (letter == 'B') {
        ctx.opcode += 0x40;
    }
}

void encode_relative(AsmContext& ctx) {
    const uint16_t target = evaluate_expression(ctx);
    ctx.operand_value = static_cast<uint16_t>(target - (ctx.location + 2));
    check_operand_end(ctx);
    if (ctx.operand_value > 0x7F && ctx.operand_value < 0xFF80) report_error(ctx, DIAG_BRANCH_RANGE);
    ctx.insn_length = 2;
}

// Classes 3 and 10 with a register letter: the accumulator forms, and LSRD / ASLD.
void encode_register_form(AsmContext& ctx, char letter) {
    if (ctx.insn_class == CLASS_SHIFT_D && letter == 'D') {
        ctx.opcode = ctx.opcode == 0x44 ? 0x04 : 0x05;
    } else if (letter == 'B') {
        ctx.opcode += 0x10;
    }
    ctx.insn_length = 1;
}

void encode_stack(AsmContext& ctx, char letter) {
    if (letter == '\0') {
        report_error(ctx, DIAG_NEED_REGISTER);
    } else if (letter == 'X' && ctx.cpu->stack_x_form) {
        ctx.opcode = ctx.opcode == 0x32 ? 0x38 : 0x3C;
    } else if (letter == 'B') {
        ctx.opcode += 1;
    }
    ctx.insn_length = 1;
}

// AIM, OIM, EIM, TIM: #mask,address (direct) or #mask,offset,X (indexed).
void encode_bit_immediate(AsmContext& ctx) {
    const char* text = ctx.operand_text;
    if (text[ctx.operand_ptr] == '#') {
        ++ctx.operand_ptr;
    } else {
        report_error(ctx, DIAG_MUST_IMMEDIATE);
    }
    const uint16_t mask = evaluate_expression(ctx);
    const int16_t signed_mask = static_cast<int16_t>(mask);
    if (signed_mask > 0xFF) report_error(ctx, DIAG_VALUE_RANGE);  // a negative mask passes
    if (text[ctx.operand_ptr] == ',') {
        ++ctx.operand_ptr;
    } else {
        report_error(ctx, DIAG_NEED_COMMA);
    }
    const uint16_t address = evaluate_expression(ctx);
    if (address > 0xFF) report_error(ctx, DIAG_VALUE_RANGE);
    if (text[ctx.operand_ptr] == ',') {
        ++ctx.operand_ptr;
        const char x = text[ctx.operand_ptr];
        if ((x == 'X' || x == 'x') && text[ctx.operand_ptr + 1] == '\0') {
            ++ctx.operand_ptr;
        } else {
            report_error(ctx, DIAG_X_REQUIRED);
        }
    } else {
        if (text[ctx.operand_ptr] != '\0') report_error(ctx, DIAG_EXTRA_AFTER_ADDRESS);
        ctx.opcode += 0x10;
    }
    ctx.operand_value = static_cast<uint16_t>(((mask & 0xFF) << 8) | (address & 0xFF));
    ctx.insn_length = 3;
}

}  // namespace

void encode_instruction(AsmContext& ctx) {
    const char letter = register_letter(ctx);
    switch (ctx.insn_class) {
    case CLASS_INHERENT:
        ctx.insn_length = 1;
        break;
    case CLASS_RELATIVE:
        encode_relative(ctx);
        break;
    case CLASS_MEMORY:
    case CLASS_SHIFT_D:
        if (letter != '\0') {
            encode_register_form(ctx, letter);
        } else {
            encode_with_mode(ctx, MEMORY_FORMS);
        }
        break;
    case CLASS_STORE_ACC:
        accumulator_letter(ctx, letter);
        encode_with_mode(ctx, STORE_FORMS);
        break;
    case CLASS_JUMP:
        encode_with_mode(ctx, JUMP_FORMS);
        break;
    case CLASS_NO_IMMEDIATE:
        encode_with_mode(ctx, STORE_FORMS);
        break;
    case CLASS_WORD:
        encode_with_mode(ctx, WORD_FORMS);
        break;
    case CLASS_ACC:
        accumulator_letter(ctx, letter);
        encode_with_mode(ctx, ACC_FORMS);
        break;
    case CLASS_ARITH_D:
        if (letter == 'D') {
            ctx.opcode = ctx.opcode == 0x80 ? 0x83 : 0xC3;
            encode_with_mode(ctx, ARITH_D_FORMS);
        } else {
            accumulator_letter(ctx, letter);
            encode_with_mode(ctx, ACC_FORMS);
        }
        break;
    case CLASS_STACK:
        encode_stack(ctx, letter);
        break;
    case CLASS_BIT_IMM:
        encode_bit_immediate(ctx);
        break;
    default:  // CLASS_INVALID
        if (ctx.mnemonic_text[0] != '\0') {
            report_error(ctx, DIAG_OPCODE_ERROR);
            ctx.opcode = 0;
            ctx.insn_length = 1;
        }
        break;
    }
    ctx.opcode &= 0xFF;
}
