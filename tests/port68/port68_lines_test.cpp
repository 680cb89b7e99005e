// SPDX-License-Identifier: MIT
// The line rules of port68: comments, directives, operands, labels and long lines.
#include <gtest/gtest.h>

#include "port68_support.h"

namespace {

// Runs small sources through convert and checks what comes out: the exact text where the layout
// matters, the assembled bytes where only the meaning does, and the report where a line cannot be
// converted. Status 0 means that the whole source was converted; status 3 means that at least one
// line was reported for a person to handle. Most tests are tables handed to check_cases, which
// compares text, or to check_bytes, which takes the bytes a source must give. Refused lines are
// tested outside the text tables, because check_cases demands status 0 for each row.
struct LineCase {
    const char* from;      // --from, or null for none
    const char* input;
    const char* expected;  // the converted source
};

// Uses EXPECT rather than ASSERT, so one bad row does not hide the rows after it. The profile can
// be replaced because some rewrites depend on the processor.
void check_cases(const LineCase* cases, size_t count, const CpuProfile& cpu = CPU_MC6801) {
    for (size_t i = 0; i < count; ++i) {
        const LineCase& c = cases[i];
        Converted r = convert(c.input, c.from, cpu, "", 1000000, false);
        // The message carries the dialect, the input and the report, since a failure inside the
        // loop would otherwise not show which row it belongs to.
        EXPECT_EQ(r.out, c.expected) << (c.from ? c.from : "(no --from)") << ": " << c.input << r.report;
        EXPECT_EQ(r.status, 0) << c.input << r.report;
    }
}

TEST(Port68Lines, Comments) {
    // A ';' directly after an operand needs a blank before it, and a label followed only by a
    // comment is split into two lines. In the crasm row the operand runs on to the ';', so "#A +
    // 1" is closed up to "#A+1"; left with its blanks, our assembler would end the operand after
    // "#A".
    const LineCase cases[] = {
        { nullptr,    "; a comment\n",                 "*; a comment\n"                },
        { nullptr,    "   ; set all P1 pins\n",        "*   ; set all P1 pins\n"       },
        { nullptr,    " LDAA #1;x\n",                  " LDAA #1 ;x\n"                 },
        { nullptr,    " LDAA #1 ; spaced\n",           " LDAA #1 ; spaced\n"           },
        { nullptr,    "LOOP ; only a comment\n",       "LOOP\n*; only a comment\n"     },
        { nullptr,    " RTS;done\n",                   " RTS ;done\n"                  },
        { "crasm",    " ldaa #A + 1 ; spaced\n",       " ldaa #A+1 ; spaced\n"         },
    };
    check_cases(cases, std::size(cases));
}

TEST(Port68Lines, DataAndLocationDirectives) {
    // Strings and numbers in one list are split, as in DB "AB",0, which becomes an FCC and an FCB.
    // The FCC delimiter must not occur in the text: a/b" contains both '/' and '"', so the quote '
    // is used. A fill value is written out byte by byte, because RMB only reserves space. "*=" in
    // the first column is an ORG for tasm but a comment for motorola.
    const LineCase cases[] = {
        { nullptr,    "T DB 1,2\n",                     "T FCB 1,2\n"                   },
        { nullptr,    " DC.B 1\n",                      " FCB 1\n"                      },
        { nullptr,    " .BYTE 1\n",                     " FCB 1\n"                      },
        { nullptr,    " DW T,2\n",                      " FDB T,2\n"                    },
        { nullptr,    " .WORD $1234\n",                 " FDB $1234\n"                  },
        { nullptr,    " DS 4\n",                        " RMB 4\n"                      },
        { nullptr,    " DS 3,$FF\n",                    " FCB $FF,$FF,$FF\n"            },
        { nullptr,    " .BLOCK 2\n",                    " RMB 2\n"                      },
        { nullptr,    " DB \"AB\",0\n",                 " FCC /AB/\n FCB 0\n"           },
        { nullptr,    " DB \"a/b\\\"\"\n",              " FCC 'a/b\"'\n"                },
        { nullptr,    " DB \"x\\n\"\n",                 " FCC /x/\n FCB $0A\n"          },
        { nullptr,    " .ORG $100\n",                   " ORG $100\n"                   },
        { "dasm",     " .rmb 2\n #fcb 1\n",              " RMB 2\n FCB 1\n"              },
        { "a09",      " FCB 1 + 1, 2 done\n",           " FCB 2,2 done\n"              },
        { "a09",      " FDB 3 * 2 ,1 yes\n",            " FDB 6,1 yes\n"               },
        { nullptr,    "X = 5\n",                        "X EQU 5\n"                     },
        { nullptr,    "X .EQU 5\n",                     "X EQU 5\n"                     },
        { "crasm",    " * = $100\n",                    " ORG $100\n"                  },
        { "tasm",     "*=$200 ; start\n",                "\tORG $200 ; start\n"         },
        { "motorola", "* = $200 is a comment here\n",   "* = $200 is a comment here\n" },
        { nullptr,    "  * EQU $200\n",                  "  ORG $200\n"                 },
        { nullptr,    " FCB 1,2 ,x\n",                   " FCB 1,2 ,x\n"                },
        { "motorola", " TTL MONITOR\n",                 "* TTL MONITOR\n"               },
        { "motorola", "HERE PAGE\n",                    "HERE\n*HERE PAGE\n"            },
        { nullptr,    " HEX 01 0a FF\n",                " FCB $01,$0A,$FF\n"            },
        { nullptr,    " BSZ 2\n",                       " FCB 0,0\n"                    },
        { nullptr,    "MSG FCC \"HI\",13,10 text\n",     "MSG FCC \"HI\" text\n    FCB 13,10\n" },
        { "tasm",     " .FILL 2,$EA\n",                 " FCB $EA,$EA\n"                },
    };
    check_cases(cases, std::size(cases));
}

TEST(Port68Lines, OperandsAndMnemonics) {
    // BHS and BLO are other names for BCC and BCS, and LSL for ASL, so the opcodes do not change.
    // For dasm, #-1 gets &$FF because -1 is $FFFF in 16 bits, too large for a byte operand; the
    // mask leaves $FF. #0x10+1 is folded to 16+1, written as $11.
    const LineCase cases[] = {
        { nullptr,    " LDAA #'A'\n",                   " LDAA #'A\n"                   },
        { nullptr,    " BHS L\nL NOP\n",                " BCC L\nL NOP\n"               },
        { nullptr,    " BLO L\nL NOP\n",                " BCS L\nL NOP\n"               },
        { nullptr,    " LSLA\n LSLD\n",                 " ASLA\n ASLD\n"                },
        { nullptr,    " LSL 4,X\n",                     " ASL 4,X\n"                    },
        { nullptr,    " LDAA ,X\n",                     " LDAA ,X\n"                    },
        { nullptr,    " LDAA #0x10+1\n",                " LDAA #$11\n"                  },
        { "dasm",     " ldaa #-1\n",                    " ldaa #-1&$FF\n"               },
        { "dasm",     " aim #$F0, 5 ,x\n",              " aim #$F0,5,x\n"               },
        { "motorola", " CLR A\n LDA B #1\n",             " CLR A\n LDA B #1\n"          },
    };
    check_cases(cases, std::size(cases));
    // With the MC6800 profile the missing offset is written as an explicit 0, while the table
    // above keeps ",X" unchanged for the MC6801.
    const LineCase halde[] = {
        { nullptr,    " LDAA ,X\n",                     " LDAA 0,X\n"                   },
        { nullptr,    " STX ,x\n",                      " STX 0,x\n"                    },
    };
    check_cases(halde, std::size(halde), CPU_MC6800);
}

TEST(Port68Lines, Labels) {
    // A second EQU is dropped when its value is the same, even if its text differs: A EQU B with B
    // at 1 equals A EQU 1. When the value changes, as with N in crasm, both lines become SET. The
    // first one too, so its form depends on a line further down.
    const LineCase cases[] = {
        { nullptr,    "   LOOP: NOP\n",                 "LOOP NOP\n"                    },
        { nullptr,    "NAME\n EQU 5\n",                 "*NAME\nNAME EQU 5\n"           },
        { nullptr,    "A EQU 1\nA EQU 1\n",             "A EQU 1\n*A EQU 1\n"           },
        { nullptr,    "B EQU 1\nA EQU B\nA EQU 1\n",    "B EQU 1\nA EQU B\n*A EQU 1\n"  },
        { "crasm",    "N = 1\nN = 2\n",                 "N SET 1\nN SET 2\n"            },
        { nullptr,    " FCB 1, 2, 3 comment\n",         " FCB 1,2,3 comment\n"          },
    };
    check_cases(cases, std::size(cases));
}

// A source that is already ours keeps its meaning: operands end at the first blank.
TEST(Port68Lines, OurLinesStayAsWritten) {
    const char* ours =
        "* a comment\n"
        "VCED EQU $10\n"
        " LDAA #VCED + 4 * 13\n"
        " LDAB #VCED+4*3\n"
        " FCC /a;b c/ trailing words\n"
        " NAM MY PROGRAM\n"
        "LOOP: DECB\n"
        " BNE LOOP\n"
        " END LOOP ; the end\n";
    Converted r = convert(ours);
    EXPECT_EQ(r.out, ours);
    // lines 3 and 4 read otherwise where operands are free and * binds before +
    EXPECT_EQ(r.status, 3) << r.report;
    Converted confirmed = convert(ours, "motorola");
    EXPECT_EQ(confirmed.out, ours);
    EXPECT_EQ(confirmed.status, 0) << confirmed.report;
}

TEST(Port68Lines, LongLinesAreCutInTheComment) {
    // With the statement in front, the line is well over the limit, so it has to be cut somewhere
    // inside the comment.
    std::string comment(150, 'c');
    Converted r = convert(" NOP " + comment + "\n");
    ASSERT_EQ(r.status, 0) << r.report;
    // every line fits, the comment text is all there
    std::string joined;
    size_t p = 0;
    while (p < r.out.size()) {
        size_t e = r.out.find('\n', p);
        // The length is measured without the newline; 126 characters plus the newline make 127.
        EXPECT_LE(e - p, 126u);
        std::string l = r.out.substr(p, e - p);
        joined += l;
        p = e + 1;
    }
    // Counting the letter works because the statement has no lower-case c, and it shows that
    // cutting neither lost nor repeated a piece of the comment.
    EXPECT_EQ(std::count(joined.begin(), joined.end(), 'c'), 150);
    EXPECT_NE(r.report.find("long lines cut"), std::string::npos);
    int status = 0;
    // The single byte 01 is the NOP, so the pieces cut off the comment produce no code.
    EXPECT_EQ(assembled_hex(CPU_MC6801, r.out, &status), "01");
    EXPECT_EQ(status, 0);
    // code that is itself too long is refused
    Converted bad = convert(" FCC /" + std::string(130, 'x') + "/\n");
    EXPECT_EQ(bad.status, 3);
    EXPECT_NE(bad.report.find("prog.asm:1:"), std::string::npos);
}

// A name given the same EQU text twice keeps the value each one gives where it stands.
TEST(Port68Lines, RepeatedEquKeepsItsValues) {
    // In the first row both definitions read "equ *", but they stand at $10 and, after the
    // one-byte NOP, at $11; the final fcb must give 11. In the second row Y repeats the text "equ
    // N" while N goes from 1 to 2, so each fcb must see the value valid at its place. Comparing
    // the EQU text alone would drop the second definition in both.
    const ByteCase cases[] = {
        { "crasm", " org $10\nX equ *\n nop\nX equ *\n fcb X\n",                 "01 11"    },
        { "crasm", "N = 1\nY equ N\n fcb Y\nN = 2\nY equ N\n fcb Y\n",         "01 02"    },
        { "crasm", "N = 1\nY equ N\n fcb Y\nN = 1\nY equ N\n fcb Y\n",         "01 01"    },
    };
    check_bytes(cases, std::size(cases));
}

// Our assemblers read a line of more than 127 characters as two; a source in our layout keeps
// what they make of it, also where the second part is code.
TEST(Port68Lines, LongLinesOfOurLayoutSplitAsOursReadThem) {
    std::string fcb = "        FCB     1 ";
    // The filler brings the first part to exactly 127 characters (18 of statement and 109 of c),
    // so " FCB 2" begins the second line and is assembled as code.
    std::string code_tail = fcb + std::string(127 - fcb.size(), 'c') + " FCB 2\n";
    // The star and 126 dashes fill the first line, so HERE lands in the first column of the next
    // one and becomes a label at $10.
    std::string label_tail = " ORG $10\n*" + std::string(126, '-') + "HERE NOP\n FDB HERE\n";
    std::string exact = " NOP " + std::string(122, 'c') + "\n NOP\n";  // 127 characters, then an empty line
    // The cast gives both list elements the type const char*; a bare nullptr beside a string
    // literal would leave the list without a common type to deduce.
    for (const char* from : {static_cast<const char*>(nullptr), "motorola"}) {
        for (const std::string& source : {code_tail, label_tail, exact}) {
            // Both start at -1, so a status that was never filled in cannot be mistaken for
            // success.
            int want_status = -1, got_status = -1;
            // The expected bytes come from assembling the unconverted source, so the test follows
            // what our assembler really does with the long line.
            std::string want = assembled_hex(CPU_MC6801, source, &want_status);
            ASSERT_EQ(want_status, 0) << source;
            Converted r = convert(source, from);
            // a Motorola source reads the rest of the line as comment: where ours reads code
            // there, the line is reported
            EXPECT_EQ(r.status, from && source != exact ? 3 : 0) << r.report;
            // Checked for the reported lines as well: even with status 3 the output must assemble
            // to the same bytes as the source.
            EXPECT_EQ(assembled_hex(CPU_MC6801, r.out, &got_status), want) << r.out;
            EXPECT_EQ(got_status, 0) << r.out;
        }
    }
    // Pins the split itself. Without it, the comparisons above would also hold if the assembler
    // ignored the tail in both source and output.
    EXPECT_EQ(assembled_hex(CPU_MC6801, code_tail), "01 02");
    // a NUL byte is dropped on reading, as our assemblers do
    std::string nul = std::string(" FCB 1\0,2\n", 11);
    Converted r = convert(nul);
    EXPECT_EQ(assembled_hex(CPU_MC6801, r.out), assembled_hex(CPU_MC6801, nul));
    EXPECT_EQ(r.status, 0) << r.report;
}

// Forced addressing gives the bytes the source asked for, also for names defined later.
TEST(Port68Lines, ForcedAddressing) {
    // On LDAA, 96 is the direct opcode with a one-byte address and B6 the extended one with two,
    // so the expected bytes show which form was chosen. In the last row '<' applies to HI alone:
    // $34+$F0 is $124, which no longer fits a byte, and the result is B6 01 24.
    const ByteCase cases[] = {
        { "motorola", " LDAA >$10\n",                              "B6 00 10" },
        { "motorola", " LDAA >LOW\nLOW EQU $20\n",                 "B6 00 20" },
        { "motorola", "LOW EQU $20\n STAB >LOW\n",                 "F7 00 20" },
        { "motorola", " LDAA <LOW\nLOW EQU $20\n",                 "96 20"    },
        { "motorola", "LOW EQU $20\n LDX <LOW\n",                  "DE 20"    },
        { "motorola", " LDAB <LOW\nLOW EQU $20\n",                 "D6 20"    },
        { "motorola", " JMP >$10\n",                               "7E 00 10" },
        { "dasm",     " ldaa.w $10\n",                             "B6 00 10" },
        { "dasm",     " ldaa #<$1234\n ldab #>$1234\n",            "86 34 C6 12" },
        // where the operand runs to ';', "asl a" is the memory at the name a
        { "crasm",    "a = $10\n asl a\n clr b\nb = $20\n",       "78 00 10 7F 00 20" },
        { "dasm",     "b = $10\n ldaa b\n",                         "96 10" },
        // dasm makes a name defined later direct when its value fits; crasm, as ours, does not
        { "dasm",     " ldaa LOW\n ldx LOW+1\nLOW equ $20\n",        "96 20 DE 21" },
        { "crasm",    " ldaa LOW\nLOW = $20\n",                     "B6 00 20" },
        // chains of later EQUs give dasm their value in the end
        { "dasm",     " ldaa Z1\nZ1 equ Z2+1\nZ2 equ $20\n",        "96 21"    },
        { "dasm",     "Z3 equ Z4\n ldaa Z3\nZ4 equ 7\n",            "96 07"    },
        { "dasm",     " ldaa Z3\nZ3 equ Z4\nZ4 equ $1234\n",        "B6 12 34" },
        // an indexed offset has one byte anyway: '<' keeps the indexed form
        { "motorola", " LDAA <ZP,X\nZP EQU $40\n",                "A6 40"    },
        { "tasm",     " LDAA <ZP,X\nZP .EQU $40\n",               "A6 40"    },
        { "a09",      " LDAA <ZP,X\nZP EQU $40\n",                "A6 40"    },
        // in dasm '<' and '>' select the low and high byte, and a byte is direct
        { "dasm",     " ldaa >$10\n ldaa <$1234\n",                "96 00 96 34" },
        { "dasm",     " ldab <HI\n ldab >HI\nHI equ $1234\n",      "D6 34 D6 12" },
        { "dasm",     "HI equ $1234\n staa >HI\n jmp <HI\n",        "97 12 7E 00 34" },
        { "dasm",     " ldaa <HI,x\nHI equ $1234\n",                "A6 34"    },
        { "dasm",     " org $1234\nL nop\n ldaa <L\n ldaa >[L+1]\n",  "01 96 34 96 12" },
        { "dasm",     " ldaa <HI+$F0\nHI equ $1234\n",             "B6 01 24" },
    };
    check_bytes(cases, std::size(cases));
    // CLR has extended and indexed forms but no direct one, so the forced direct address cannot be
    // given and the line is reported.
    Converted no_direct = convert(" CLR <$10\n", "motorola");
    EXPECT_EQ(no_direct.status, 3);
    // The low byte of L alone fits a direct address wherever L is. With $F0 added, the sum may
    // pass $FF depending on the address of L, so the instruction's size is not settled and the
    // line is refused.
    Converted unknown_size = convert(" org $1234\nL nop\n ldaa <L+$F0\n", "dasm");
    EXPECT_EQ(unknown_size.status, 3) << unknown_size.out;
}

// Sections that place labels without writing bytes.
TEST(Port68Lines, SectionsWithoutBytes) {
    const LineCase cases[] = {
        { "crasm", " dummy\nBUF ds 4,$FF\nEND2 ds 1\n code\n db 1\n",
                   "* dummy\nBUF RMB 4\nEND2 RMB 1\n* code\n FCB 1\n" },
        { "dasm",  " seg.u vars\nBUF ds 2, 0\n seg code\n ds 2, 0\n",
                   "* seg.u vars\nBUF RMB 2\n* seg code\n FCB 0,0\n" },
        // dasm's dc.b and dc.w there only reserve space
        { "dasm",  " seg.u vars\nv2 dc.b 5\nv3 dc.w 1,2\n seg code\n dc.b 5\n",
                   "* seg.u vars\nv2 RMB 1\nv3 RMB 4\n* seg code\n FCB 5\n" },
    };
    check_cases(cases, std::size(cases));
    // crasm's db, dw and dl there reserve their space too (crasm places the labels after them
    // so); an instruction there is left for a person
    Converted r = convert(" dummy\n db 1\n dw 1,2\n dl 3\n nop\n", "crasm");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "* dummy\n RMB 1\n RMB 4\n RMB 4\n* nop\n");
}

TEST(Port68Lines, AnAreaEnteredAgainIsReported) {
    // the ASxxxx family goes on at that area's own location there, which the linker decides
    Converted r = convert(" .area CODE (ABS)\n .org 0x100\n .db 1\n .area DATA (ABS)\n .org 0x200\n .db 2\n"
                          " .area CODE\n .db 3\n", "asxxxx");
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.report.find("prog.asm:7: back in the area CODE"), std::string::npos) << r.report;
}

TEST(Port68Lines, CComments) {
    const LineCase cases[] = {
        { "dasm", " nop /* one */\n",                     " nop ;/* one */\n" },
        { "dasm", "/* a\n block */ nop\n swi\n",          "*/* a\n          nop ; block */\n swi\n" },
        { "dasm", " lda #1 ; /* not a block\n nop\n",     " ldaa #1 ; /* not a block\n nop\n" },
    };
    check_cases(cases, std::size(cases));
}

TEST(Port68Lines, LinesLeftForAPersonAreKeptAsComments) {
    // The product of two sums would need both held at once, which left-to-right evaluation cannot
    // do. Each refused line stays in its place as a comment, and the NOP before them is converted
    // as usual.
    Converted r = convert(" NOP\n FROB 1\n LDAA #(A+1)*(B+2)\n", "dasm");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, " NOP\n* FROB 1\n* LDAA #(A+1)*(B+2)\n");
    // The report counts lines of the source, so a person can go straight to the statement.
    EXPECT_NE(r.report.find("prog.asm:2: unknown mnemonic FROB"), std::string::npos) << r.report;
    EXPECT_NE(r.report.find("prog.asm:3: expression"), std::string::npos) << r.report;
}

// Lines whose bytes port68 cannot give exactly are reported, not written differently.
TEST(Port68Lines, LinesWithoutAnExactEquivalentAreReported) {
    struct Case { const char* from; const char* source; const char* why; };
    const Case cases[] = {
        { "crasm", " db \"AB\", 'C'\n",   "prog.asm:1: string \"AB\" in a byte list" },
        { "crasm", " db \"\"\n",          "prog.asm:1: string \"\" in a byte list" },
        { "dasm",  " ldaa Z1\nZ1 equ L+1\n org $10\nL nop\n", "prog.asm:1: the value of Z1 comes from later lines" },
        // 32-bit products before a division of names without a value here or in the round before
        { "crasm", " ldx #(S3*100)/256\n", "prog.asm:1: expression (S3*100)/256: a product" },
    };
    for (const Case& c : cases) {
        Converted r = convert(c.source, c.from);
        EXPECT_EQ(r.status, 3) << c.source << r.out;
        EXPECT_NE(r.report.find(c.why), std::string::npos) << r.report;
    }
    const ByteCase exact[] = {
        { "crasm", " db \"A\", 'C'\n", "41 43" },
        { "crasm", "S3 = $1234\n ldx #(S3*100)/256\n", "CE 07 1C" },
        { "crasm", " ldx #(S3*100)/256\nS3 = $1234\n", "CE 07 1C" },  // S3 from the round before
        { "dasm",  " org $10\nL nop\n dc.w L<<12>>4\n", "01 10 00" },  // L from the round before
        { "crasm", "S3 = $1234\n ldx #S3*100/256\n",   "CE 00 00" },  // crasm's / binds tighter than *
        { "dasm",  "S3 = $1234\n dc.w S3<<4>>4\n",   "12 34"    },
        { "crasm", "S3 = $1234\n dw S3<<4>>4\n",     "12 34"    },  // S3<<(4>>4)
    };
    check_bytes(exact, std::size(exact));
}

TEST(Port68Lines, DialectIsGuessedFromTellTales) {
    struct Case { const char* source; const char* report; };
    const Case cases[] = {
        { " PROCESSOR 6803\n lda #1+2*3\n",     "dialect dasm (guessed from PROCESSOR in line 1)" },
        // every line counts: the first tell-tale does not decide alone
        { " TTL X\n dc.b 1\n dc.w 2\n",          "dialect dasm (guessed from DC.B in line 2 and 1 more tell-tale; "
                                                  "runner-up motorola with 1 (TTL in line 1))" },
        // PAGE alone is no one's; PAGE n,m is crasm's
        { " PAGE\n cpu 6801\n",                   "dialect crasm (guessed from CPU in line 2)" },
        { " PAGE 60,132\n",                        "dialect crasm (guessed from PAGE n,m in line 1)" },
        // a09: OPT with its options, NAME TEXT word, &NAME, IFC
        { " OPT H01,NCL\n",                        "dialect a09 (guessed from OPT H01,NCL in line 1)" },
        { "VER TEXT 12\n IFC &VER,12\n ENDC\n",   "dialect a09 (guessed from NAME TEXT in line 1 and 2 more tell-tales)" },
        { "#define X 1\n .byte X\n",              "dialect tasm (guessed from #DEFINE in line 1 and 1 more tell-tale; "
                                                  "runner-up asxxxx with 1 (.BYTE in line 2))" },
        // tell-tales the ASxxxx family shares with tasm count for both: .area decides
        { " .area CODE (ABS)\n .equ X,1\n .equ Y,2\n .byte 1\n",
                                                  "dialect asxxxx (guessed from .AREA in line 1 and 3 more tell-tales; "
                                                  "runner-up tasm with 3 (.EQU in line 2))" },
    };
    for (const Case& c : cases) {
        Converted r = convert(c.source, nullptr, CPU_MC6801, "", 1000000, false);
        EXPECT_NE(r.report.find(c.report), std::string::npos) << c.source << r.report;
    }
    Converted none = convert(" LDAA #1\n");
    EXPECT_NE(none.report.find("no dialect (no tell-tale directive)"), std::string::npos) << none.report;
}

}  // namespace
