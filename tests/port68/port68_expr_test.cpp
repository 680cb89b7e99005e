// SPDX-License-Identifier: MIT
// Expressions of other dialects rewritten into our left-to-right form.
#include <gtest/gtest.h>

#include <random>

#include "port68/expr.h"
#include "port68_support.h"

namespace {

// Feeds expression text through rewrite_expression, is_our_expression and evaluate_constant and
// checks the resulting text, value or refusal. Fixed cases name a dialect, which is looked up and
// passed in along with a name mapper and, in one test, a resolver of known values. The random test
// closes the loop: it rewrites a generated expression, assembles the result and compares the word
// with what evaluate_constant gives for the original text. The mapper here returns names
// unchanged, so differences in the output come from the rewriting alone.
std::string same_name(const std::string& n) { return n; }

struct RewriteCase {
    const char* dialect;   // --from name, or "ours" for the meaning-preserving rules
    const char* text;
    const char* expected;  // "" when no equivalent exists
};

// A name that dialect_find does not know gives DIALECT_SAFE instead of a failure, so a misspelt
// dialect in a case is run under those rules without notice.
const Dialect& dialect_named(const char* name) {
    const Dialect* d = dialect_find(name);
    return d ? *d : DIALECT_SAFE;
}

TEST(Port68Expression, RewritesIntoLeftToRightOrder) {
    // Expected texts are to be read strictly left to right: "-B*2+A" negates B, doubles it, then
    // adds A, which equals A-B*2. "~(A+1)" becomes "-A-1-1" because ~x is -x-1. In the crasm rows
    // | binds before +, so "1 | 2 + 3" is (1|2)+3 = 6, and / binds before *, so "2*7/2" is 2*(7/2)
    // = 2*3 = 6.
    const RewriteCase cases[] = {
        // precedence folded or reordered
        { "dasm",     "A+4*13",          "A+52"          },
        { "dasm",     "VCED + 4 * 13",   "VCED+52"       },
        { "dasm",     "(A+B)/2",         ""              },  // A+B may pass 16 bits there: only values tell
        { "dasm",     "2*(A+1)",         "A+1*2"         },
        { "dasm",     "A-(B+C)",         "A-B-C"         },
        { "dasm",     "A-B*2",           "-B*2+A"        },
        { "dasm",     "A*2+B*3",         ""              },
        { "dasm",     "(A+1)*(B+2)",     ""              },
        { "dasm",     "~A",              "$FFFF-A"       },
        { "dasm",     "~(A+1)",          "-A-1-1"        },
        { "dasm",     "-(A*4)",          "-A*4"          },
        { "dasm",     "A << 8",          "A*256"         },
        { "dasm",     "A >> 8",          "A/256"         },
        { "dasm",     "A % 16",          "A&$F"          },
        { "dasm",     "A % 10",          ""              },
        { "dasm",     "A ^ B",           ""              },
        { "dasm",     "<A",              "A&$FF"         },
        { "dasm",     ">A",              "A/256"         },
        { "dasm",     "1 == 1",          "1"             },
        { "dasm",     "(A",              ""              },
        // crasm binds >>, <<, ^, &, |, /, * and + - in this order (as crasm itself computes them)
        { "crasm",    "1 | 2 + 3",       "6"             },
        { "crasm",    "1<<4>>2",         "2"             },
        { "crasm",    "256>>4<<2>>1",    "32"            },
        { "crasm",    "2*7/2",           "6"             },
        { "crasm",    "12/4|2",          "2"             },
        { "crasm",    "6&3^1",           "2"             },
        { "crasm",    "1|5^3",           "7"             },
        { "crasm",    "2-1<<1",          "0"             },
        { "crasm",    "A + 1 | 2",       "A+3"           },
        // left to right with parentheses
        { "tasm",     "1+2*3",           "9"             },
        { "tasm",     "A+(2*3)",         "A+6"           },
        { "motorola", "A+4*13",          "A+4*13"        },
        // radix forms, characters and the location counter
        { "dasm",     "010",             "8"             },
        { "crasm",    "010",             "010"           },
        { "crasm",    "0x1F",            "$1F"           },
        { "crasm",    "0FFh",            "$FF"           },
        { "crasm",    "1010b",           "$A"            },
        { "crasm",    "17q",             "$F"            },
        { "motorola", "@17",             "$F"            },
        { "crasm",    "'A'",             "'A"            },
        { "crasm",    "'\\n'",           "$A"            },
        { "crasm",    "'AB'",            "$4142"         },
        { "dasm",     "'A",              "'A"            },
        { "dasm",     ".+2",             "*+2"           },
        { "tasm",     "$+3",             "*+3"           },
        { "tasm",     "$12",             "$12"           },
        { "motorola", "$",               "$"             },
        // a source that is already ours keeps its text
        { "ours",     "A+4*13",          "A+4*13"        },
        { "ours",     "'A'",             "'A"            },
        { "ours",     "(A+B)/2",         "A+B/2"         },
    };
    for (const RewriteCase& c : cases) {
        const Dialect& d = dialect_named(c.dialect);
        // The || binds before the ?:, so the source text may be kept only for a dialect that is
        // undecided or left to right, and then only if $ is not its location counter. Otherwise
        // "$+3" could not turn into "*+3". The operators pointer is read only when undecided is
        // false.
        bool keep = d.undecided || d.operators->left_to_right ? !d.dollar_pc : false;
        ExprResult r = rewrite_expression(c.text, d, keep, false, same_name);
        // An empty expected text selects the refusal branch, where a reason is required as well as
        // the failure.
        if (*c.expected) {
            EXPECT_TRUE(r.ok) << c.dialect << " " << c.text << ": " << r.why;
            EXPECT_EQ(r.text, c.expected) << c.dialect << " " << c.text;
        } else {
            EXPECT_FALSE(r.ok) << c.dialect << " " << c.text << " gave " << r.text;
            EXPECT_FALSE(r.why.empty()) << c.text;
        }
    }
}

TEST(Port68Expression, FoldsNamesWithKnownValuesWhenNothingElseWorks) {
    // Returning false leaves *v untouched and means the value is unknown.
    ValueOf values = [](const std::string& n, int64_t* v) {
        if (n != "TDRE") return false;
        *v = 5;
        return true;
    };
    const Dialect& d = dialect_named("dasm");
    // Our grammar has no shift, and a shift count that is a name gives no constant factor to
    // multiply by. With TDRE known as 5 the whole expression folds to 1<<5 = 32.
    EXPECT_EQ(rewrite_expression("1 << TDRE", d, false, false, same_name, values).text, "32");
    // a name that can stay is kept as a name
    EXPECT_EQ(rewrite_expression("TDRE+1", d, false, false, same_name, values).text, "TDRE+1");
    // The same text without the resolver must fail, which shows that the value is what made the
    // fold possible.
    EXPECT_FALSE(rewrite_expression("1 << TDRE", d, false, false, same_name).ok);
}

TEST(Port68Expression, MapsNamesAndRefusesNamesWithoutSpelling) {
    // An empty result from the mapper means the name has no spelling in our form, and the rewrite
    // must then refuse and quote the name in its reason.
    NameMapper names = [](const std::string& n) { return n == "a.b@" ? std::string() : "N_" + n; };
    const Dialect& d = dialect_named("dasm");
    // The product has to come first, since N_X+2*N_Y read left to right would multiply the sum.
    EXPECT_EQ(rewrite_expression("X + 2*Y", d, false, false, names).text, "2*N_Y+N_X");
    ExprResult r = rewrite_expression("a.b@ + 1", d, false, false, names);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.why.find("a.b@"), std::string::npos);
    // kept as written, names mapped all the same
    EXPECT_EQ(rewrite_expression("X+1", DIALECT_SAFE, true, false, names).text, "N_X+1");
}

TEST(Port68Expression, OurGrammarIsRecognised) {
    // A blank is accepted as the quoted character in "' ", while the list below refuses one
    // between two names.
    for (const char* ok : {"1", "-1", "$", "%", "A+B*C", "'A", "' ", "*", "*+2", "A.B$C", ".X"})
        EXPECT_TRUE(is_our_expression(ok)) << ok;
    for (const char* bad : {"", "(1)", "1+", "A B", "'A'", "0x12", "12AB", "~A", "A<<2", "1;x"})
        EXPECT_FALSE(is_our_expression(bad)) << bad;
}

// Random expressions with precedence: every rewrite that succeeds must give, under vorik's own
// evaluator, the value the expression has in the source dialect.
TEST(Port68Expression, RewritesKeepTheValueUnderVorik) {
    // The fixed seed repeats the same draws on each run; adding or removing a draw in the
    // generator changes the expressions that follow.
    std::mt19937 rng(6801);
    const char* names[] = {"ALPHA", "BETA", "GAMMA"};
    // These must agree with the EQU lines in the prelude below: value_of supplies them to
    // evaluate_constant, while the assembler takes them from the prelude.
    const int64_t values[] = {1234, 77, 5};
    auto value_of = [&](const std::string& n, int64_t* v) {
        for (int i = 0; i < 3; ++i) if (n == names[i]) { *v = values[i]; return true; }
        return false;
    };
    // A std::function is needed because the lambda calls itself by name.
    std::function<std::string(int)> gen = [&](int depth) -> std::string {
        // Depths 0 to 3 choose among all nine forms; from depth 4 on only a name or a number can
        // come up, which ends the recursion.
        int pick = rng() % (depth > 3 ? 2 : 9);
        if (pick == 0) return names[rng() % 3];
        if (pick == 1) return std::to_string(rng() % 300);
        if (pick == 2) return "-" + gen(depth + 1);
        if (pick == 3) return "~" + gen(depth + 1);
        if (pick == 4) return "(" + gen(depth + 1) + " << " + std::to_string(rng() % 4) + ")";
        const char* ops[] = {"+", "-", "*", "&", "|"};
        // The parentheses fix the order of evaluation, so the rewriter has to reorder or fold to
        // get rid of them.
        return "(" + gen(depth + 1) + " " + ops[rng() % 5] + " " + gen(depth + 1) + ")";
    };
    const Dialect& d = dialect_named("dasm");
    const std::string prelude = "ALPHA EQU 1234\nBETA EQU 77\nGAMMA EQU 5\n";
    int rewritten = 0;
    for (int n = 0; n < 400; ++n) {
        std::string text = gen(0);
        ExprResult r = rewrite_expression(text, d, false, false, same_name);
        // A refusal is a valid outcome here; the count checked after the loop keeps the test from
        // passing on refusals alone.
        if (!r.ok) continue;
        ++rewritten;
        int64_t want = 0;
        ASSERT_TRUE(evaluate_constant(text, d, value_of, &want)) << text;
        ASSERT_LE(r.text.size(), 63u) << text;
        LineResult got = assemble_line(CPU_MC6801, " FDB " + r.text, prelude);
        ASSERT_EQ(got.diagnostics, "") << text << " -> " << r.text;
        ASSERT_EQ(got.bytes.size(), 2u) << r.text;
        // FDB stores the high byte first. For a wanted value of -1 the bytes are FF FF, giving
        // 255*256+255 = 65535, which equals -1 masked to 16 bits.
        unsigned v = got.bytes[0] * 256u + got.bytes[1];
        ASSERT_EQ(v, static_cast<unsigned>(want & 0xFFFF)) << text << " -> " << r.text;
    }
    EXPECT_GT(rewritten, 100) << "the generator should mostly produce rewritable expressions";
}

TEST(Port68Expression, EvaluatesConstantsForConditions) {
    auto none = [](const std::string&, int64_t*) { return false; };
    int64_t v = 0;
    // The comparison yields 1, and 1 && 3 yields 1 rather than 3.
    EXPECT_TRUE(evaluate_constant("2 > 1 && 3", dialect_named("dasm"), none, &v));
    EXPECT_EQ(v, 1);
    // Equal operators group from the left: (10-2)-3 = 5, where grouping from the right would give
    // 11.
    EXPECT_TRUE(evaluate_constant("10 - 2 - 3", dialect_named("crasm"), none, &v));
    EXPECT_EQ(v, 5);
    EXPECT_FALSE(evaluate_constant("UNKNOWN + 1", dialect_named("dasm"), none, &v));
    // Division by zero is reported as a failed evaluation, just like an unknown name.
    EXPECT_FALSE(evaluate_constant("1 / 0", dialect_named("dasm"), none, &v));
}

}  // namespace
