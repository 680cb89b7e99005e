// SPDX-License-Identifier: MIT
// The checker's rules: each fires where the assembler reads a line otherwise than it looks,
// names the place and the value, and stays quiet on the near misses that are right.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/checker.h"
#include "cpu/cpu_profile.h"

namespace {

using asm68::Finding;
using asm68::Severity;

struct RuleCase {
    const char* rule;
    const char* source;
    unsigned    line;    // 0: the rule must find nothing
    int         column;
    const char* text;    // a part of the finding's text
    const CpuProfile* cpu = &CPU_MC6801;
};

std::string describe(const asm68::Findings& findings) {
    std::string s;
    for (const Finding& f : findings) {
        s += std::to_string(f.line) + ":" + std::to_string(f.column) + ": " + f.text + "\n";
    }
    return s;
}

void expect_case(const RuleCase& c) {
    const auto analysis = asm68::analyze_source(c.source, *c.cpu);
    const auto found = asm68::run_rule(c.rule, analysis);
    SCOPED_TRACE(std::string(c.rule) + " on:\n" + c.source + "found:\n" + describe(found));
    if (c.line == 0) {
        EXPECT_TRUE(found.empty());
        return;
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, c.line);
    EXPECT_EQ(found[0].column, c.column);
    EXPECT_NE(found[0].text.find(c.text), std::string::npos);
}

const std::string LINE_131 = " NOP" + std::string(123, ' ') + "GONE\n";
const std::string COMMENT_140 = "*" + std::string(139, '.') + "\n";
const std::string LINE_126 = " NOP" + std::string(122, ' ') + "\n";

const RuleCase FIRING[] = {
    {"precedence", "BUF EQU $20\n STAA BUF+2*3\n", 2, 7, "BUF+2*3 is $0066 read left to right"},
    {"precedence", "BUF EQU $20\n STAA BUF+2*3\n", 2, 7, "would be $0026"},
    {"precedence", "A EQU 10\nB EQU 3\n LDAA #A-B*2\n", 3, 8, "A-B*2 is $000E"},
    {"precedence", "X1 EQU 2\nY EQU 1\nZ EQU 1\n FCB X1|Y&Z\n", 4, 6, "X1|Y&Z is $0001 read left to right, as the assembler does; with the usual precedence it would be $0003"},
    {"precedence", "A EQU 1\nB EQU 2\nC EQU 4\n FDB A&B+C\n", 4, 6, "A&B+C is $0004"},
    {"precedence", " FCB 1,2+3*4\n", 1, 8, "2+3*4 is $0014"},
    {"blank-in-operand", " LDAA 1 , X\n", 1, 7, "'1' is the operand and ', X' is comment"},
    {"blank-in-operand", " FCB 1, 2\n", 1, 6, "'1,' is the operand and '2' is comment"},
    {"blank-in-operand", "BASE EQU 4\n LDX #BASE + 2\n", 2, 6, "'+ 2' is comment"},
    {"blank-in-operand", "BASE EQU 4\n LDX #BASE +BASE\n", 2, 6, "'+BASE' is comment"},
    {"fcc-unclosed", " FCC /ABC\n", 1, 6, "no closing /"},
    {"fcc-unclosed", " FCC \"\n", 1, 6, "no closing \""},
    {"value-wrap", " FCB 256\n", 1, 6, "FCB value 256 = 256 is outside -128..255: the byte written is $00"},
    {"value-wrap", " FCB 1,-129\n", 1, 8, "$7F"},
    {"value-wrap", " FDB $12345\n", 1, 6, "keeps $2345"},
    {"value-wrap", " FDB -32769\n", 1, 6, "FDB value -32769"},
    {"value-wrap", " LDX #70000\n", 1, 7, "immediate value 70000"},
    {"value-wrap", " ORG $FFF0\n BRA *+$20\n", 2, 6, "wraps to $0010"},
    {"value-wrap", " ORG $10\n BRA *-$20\n", 2, 6, "= -16"},
    {"value-wrap", " RMB -2\n", 1, 6, "reserves $FFFE bytes"},
    {"location-wrap", " ORG $FFFE\n FDB 1,2\n", 2, 2, "2 of the bytes from $FFFE on go to $0000"},
    {"location-wrap", " ORG $FFFF\n LDX #1\n", 2, 2, "2 of the bytes"},
    {"location-wrap", " ORG $FFFE\n FDB 1\n* the end of memory\n NOP\n NOP\n", 4, 2,
     "went past $FFFF on the line before: this line's bytes go to $0000"},
    {"org-overlap", " ORG $100\n NOP\n NOP\n ORG $101\n LDAA #1\n", 5, 2,
     "$0101 is written twice: line 3 wrote it first (ORG region of line 1), this line in the ORG region of line 4"},
    {"long-line", LINE_131.c_str(), 1, 128, "line of 131 characters"},
    {"long-line", COMMENT_140.c_str(), 1, 128, "('.............')"},
    {"long-name", "ABCDEFGHIJKLMNOPQ NOP\n", 1, 1, "label ABCDEFGHIJKLMNOPQ has 17 characters"},
    {"long-name", "ABCDEFGHIJKLMNOP NOP\n LDX #ABCDEFGHIJKLMNOPQRS\n", 2, 7,
     "finds the label ABCDEFGHIJKLMNOP"},
    {"after-end", " NOP\n END\n* fine\n\n NOP\n RTS\n", 5, 2, "after END (line 2)"},
    {"after-end", " END\n FCB 1\n", 2, 2, "code or data after END"},
    {"alias", " CLRX\n", 1, 2, "CLRX is read as CLRA: there is no CLRX; for X write LDX #0, for A write CLRA"},
    {"alias", " LDAD #1\n", 1, 2, "LDAD is read as LDAA"},
    {"alias", " PSHD\n", 1, 2, "PSHD is read as PSHA"},
    {"forward-direct", " LDAA LATER\nLATER EQU $40\n", 1, 7, "LATER ($40) is a forward reference"},
    {"forward-direct", " STX VAR\n NOP\nVAR RMB 2\n", 1, 6, "VAR ($04)"},
    {"forward-direct", " JSR SUB\nSUB RTS\n", 1, 6, "SUB ($03)"},
    {"phase", " ORG $10\nHERE LDAA HERE\nL NOP\n", 2, 11, "the first pass takes 3 bytes, the second 2"},
    {"phase", " ORG $1000\nN SET 1\nN SET N+1\n LDAA N\nL NOP\n", 3, 7,
     "N counts from the location counter in the first pass ($1001) but from the earlier SET in the second ($0002): line 4"},
};

const RuleCase QUIET[] = {
    {"precedence", "A EQU 2\n LDAA #A*2+1\n", 0, 0, ""},         // product first: the same
    {"precedence", "A EQU 2\n LDAA #A+2-1\n", 0, 0, ""},         // one rank
    {"precedence", "A EQU 0\n LDAA #A+2*3\n", 0, 0, ""},         // differs only where A is not 0
    {"blank-in-operand", " LDAA 1,X  load the byte\n", 0, 0, ""},
    {"blank-in-operand", " LDAA #5   - the count\n", 0, 0, ""},  // a word that is no symbol
    {"blank-in-operand", " NOP       , then go on\n", 0, 0, ""},  // no operand at all
    {"blank-in-operand", " LDAA #'+  the plus sign\n LDX #*  + here\n", 0, 0, ""},  // terms, not operators
    {"blank-in-operand", " FCC /a b/ with blanks\n NAM prog, - 1\n", 0, 0, ""},  // no expressions
    {"fcc-unclosed", " FCC /ABC/\n FCC 'X'\n", 0, 0, ""},
    {"value-wrap", " FCB -1,255,-128\n FDB -1,$FFFF\n LDX #-32768\n", 0, 0, ""},
    {"value-wrap", "MINUS EQU -1\n FCB MINUS\n", 0, 0, ""},          // $FFFF read as -1
    {"value-wrap", " ORG $F000\nL NOP\n BRA L\n", 0, 0, ""},          // a high address is no wrap
    {"value-wrap", " RMB 0\n RMB $10\n", 0, 0, ""},
    {"location-wrap", " ORG $FFFE\n FDB $1234\n ORG 0\n NOP\n", 0, 0, ""},  // ends exactly at $FFFF
    {"org-overlap", " ORG $100\n NOP\n ORG $101\n NOP\n ORG $100\n RMB 4\n", 0, 0, ""},
    {"long-line", LINE_126.c_str(), 0, 0, ""},  // 126 characters fit
    {"long-name", "ABCDEFGHIJKLMNOP NOP\n LDX #ABCDEFGHIJKLMNOP\n", 0, 0, ""},
    {"after-end", " NOP\n END\n* notes\nX EQU 1\n", 0, 0, ""},
    {"alias", " LDAB #1\n PSHX\n ASLD\n XGDX\n LDA A #1\n", 0, 0, ""},
    {"alias", " XGD\n", 0, 0, ""},  // XGD is XGDX, which is what it says
    {"forward-direct", "LATER EQU $40\n LDAA LATER\n LDAA BIG\nBIG EQU $1234\n", 0, 0, ""},
    {"forward-direct", " JMP LATER\nLATER RTS\n", 0, 0, ""},  // JMP has no direct form
    {"phase", " ORG $1000\nHERE LDAA HERE\nN SET 1\nN SET N+1\nL NOP\n", 0, 0, ""},
};

TEST(CheckerRules, FireWhereTheReadingDiffers) {
    for (const RuleCase& c : FIRING) expect_case(c);
}

TEST(CheckerRules, QuietOnTheNearMisses) {
    for (const RuleCase& c : QUIET) expect_case(c);
}

TEST(CheckerRules, AliasDependsOnTheProcessor) {
    // halde takes only A and B as fourth letters: CLRX is unknown there, not an alias.
    expect_case({"alias", " CLRX\n", 0, 0, "", &CPU_MC6800});
    // vorik's JSR has a direct form, halde's has not.
    expect_case({"forward-direct", " JSR SUB\nSUB RTS\n", 0, 0, "", &CPU_MC6800});
}

TEST(Checker, DiagnosticsAreErrorsAndFindingsSorted) {
    const auto analysis = asm68::analyze_source(" LDAA UNDEF\n CLRX\n FCB 256\n", CPU_MC6801);
    const auto all = asm68::check_analysis(analysis);
    ASSERT_EQ(all.size(), 3u) << describe(all);
    EXPECT_EQ(all[0].severity, Severity::Error);
    EXPECT_EQ(all[0].text, "Undefined label");
    EXPECT_EQ(all[1].line, 2u);
    EXPECT_EQ(all[2].line, 3u);
    EXPECT_STREQ(all[2].rule, "value-wrap");
}

TEST(Checker, DiagnosticsPointAtTheirField) {
    struct Case {
        const char* source;
        const char* text;
        int column, end_column;
    };
    const Case cases[] = {
        {"1BAD NOP\n", "invalid label", 1, 5},
        {"        FROB    #1\n", "opcode error", 9, 17},
        {"        LDAA    #1+UNDEF\n", "Undefined label", 20, 25},
        {"        LDAA    #$100\n", "value out of range", 17, 22},
        {"        PSHX\n", "opcode error", 9, 13},  // halde: no operand, the mnemonic
    };
    for (const Case& c : cases) {
        const auto all = asm68::check_analysis(asm68::analyze_source(c.source, CPU_MC6800));
        SCOPED_TRACE(c.source + describe(all));
        ASSERT_FALSE(all.empty());
        EXPECT_EQ(all[0].text, c.text);
        EXPECT_EQ(all[0].column, c.column);
        EXPECT_EQ(all[0].end_column, c.end_column);
    }
}

TEST(Checker, EveryRuleHasAName) {
    int rules = 0;
    for (const asm68::Rule* r = asm68::CHECK_RULES; r->name != nullptr; ++r) {
        ++rules;
        EXPECT_TRUE((r->run != nullptr) != (r->run_flow != nullptr)) << r->name;  // one of the two
    }
    EXPECT_GT(rules, 0);
}

}  // namespace

namespace {

TEST(CheckerRules, PastLine65535) {
    // The engine's line number wraps as shown; the rules count on the unwrapped one: the
    // forward reference is still one, and each line is compared with its own first pass.
    std::string source;
    for (int i = 0; i < 66000; ++i) source += "*\n";
    source += " LDAA LATER\nLATER EQU $40\nEND NOP\n";
    const auto analysis = asm68::analyze_source(source, CPU_MC6801);
    const auto found = asm68::check_analysis(analysis);
    ASSERT_EQ(found.size(), 1u) << describe(found);
    EXPECT_STREQ(found[0].rule, "forward-direct");
    EXPECT_EQ(found[0].line, 66001u);
}

}  // namespace

namespace {

// The rules on reading, values, strings, the HD6301 masks and the memory map: each case a
// trap as a user writes it, and beside it the correct line that must stay quiet.
const RuleCase READING_FIRING[] = {
    {"missing-immediate", "MAXLEN EQU 40\n CMPA MAXLEN\n", 2, 7, "CMPA MAXLEN reads memory at $0028"},
    {"missing-immediate", " ANDA $7F\n", 1, 7, "write ANDA #$7F"},
    {"missing-immediate", " CMPA 'Q\n", 1, 7, "not the value 'Q"},
    {"missing-immediate", "MSG FCC /HELLO/\n LDX MSG\n", 2, 6, "LDX MSG loads the two bytes at MSG ('HE')"},
    {"missing-immediate", "STKTOP EQU $FF\n LDS STKTOP\n", 2, 6, "write LDS #STKTOP"},
    {"missing-immediate", " ORG $80\nLINE RMB 64\n LDX LINE\n", 3, 6, "write LDX #LINE"},
    {"missing-immediate", " SUBD 1\n", 1, 7, "write SUBD #1"},
    {"extra-immediate", " ORG $80\nCOUNT RMB 1\n LDAB #COUNT\n", 3, 7, "takes the address of the variable COUNT"},
    {"extra-immediate", " ORG $80\nPTR RMB 2\n LDX #PTR\n LDX PTR\n", 3, 6, "write LDX PTR for the value"},
    {"mnemonic-as-label", "RTS\n", 1, 1, "RTS in column 1 is a label"},
    {"operand-ignored", " ASLA 2\n", 1, 7, "for 2 shifts write ASLA on 2 lines"},
    {"operand-ignored", " ORG $80\nFLAGS RMB 1\n ASLA FLAGS\n", 3, 7, "for the memory at FLAGS write ASL FLAGS"},
    {"register-or-symbol", " ORG $80\nB RMB 1\n CLR B\n", 3, 2, "CLR B is read as CLRB, the register B"},
    {"empty-number", " LDAA #$ 7F\n", 1, 8, "$ with no digit after it is 0"},
    {"fcc-delimiter", " FCC STATUS\n", 1, 6, "the string is 'TATU' (4 bytes)"},
    {"fcc-escape", " FCC /A\\nB/\n", 1, 8, "\\n is the two bytes $5C $6E"},
    {"fcc-escape", " FCC /A\tB/\n", 1, 8, "the tab"},
    {"unsigned-division", " FDB -6/2\n", 1, 6, "-6/2 is $7FFD"},
    {"unsigned-division", " LDD #-100/4\n", 1, 7, "for the signed quotient write -25"},
    {"set-before-defined", " FCB N\nN SET 5\n", 1, 6, "N is used above its first SET (line 2)"},
    {"end-operand", "ENTRY NOP\n END ENTRY\n", 2, 6, "the S9 record holds 0000"},
    {"opt-ignored", " OPT NOLIST\n", 1, 6, "OPT NOLIST changes nothing"},
    {"label-before-org", "VECT\n ORG $FFFE\n FDB VECT\n", 1, 1, "keeps $0000, not the new location $FFFE"},
    {"decimal-address", "PIA EQU 8006\n STAA PIA\n", 1, 9, "8006 is decimal, $1F46"},
    {"bit-mask", "PORT EQU 3\n AIM #$08,PORT\n", 2, 6, "AIM #$08 clears every bit but bit 3"},
    {"bit-mask", " AIM #-8,3\n", 1, 6, "#-8 is $F8, the two's complement: the complement of 8 is $F7"},
    {"bit-mask", " OIM #3,3\n", 1, 6, "for bit 3 write the mask $08"},
    {"bit-mask", "BIT3 EQU 3\n OIM #BIT3,3\n", 2, 6, "BIT3 is the bit number 3"},
    {"bit-mask", " AIM #5,$F0,X\n", 1, 6, "write AIM #$F0,5,X"},
    {"value-wrap", "CLOCK EQU 1000000\n", 1, 11, "EQU value 1000000"},
    {"value-wrap", " LDAA #65541\n", 1, 8, "keeps $0005"},
    {"value-wrap", " LDAA $E0080\n", 1, 7, "keeps $0080, direct"},
    {"value-wrap", " RMB 40*2000\n", 1, 6, "more than 65535"},
    {"value-wrap", "TOPRAM EQU $FFFF\n CPX #TOPRAM+1\n", 2, 7, "TOPRAM+1 = 65536"},
    {"value-wrap", " FDB 30000*3/4\n", 1, 6, "the product 90000 passes $FFFF before the division"},
    {"value-wrap", " ORG $E049\nTABLE1 NOP\n FCB TABLE1\n", 3, 6, "= $E049 is outside -128..255"},
    {"blank-in-operand", " LDAA #%1111 0000\n", 1, 7, "'0000' is comment"},
    {"blank-in-operand", " LDAA #$12 34\n", 1, 7, "'34' is comment"},
    {"blank-in-operand", " FCC /HELLO/ ,0\n", 1, 6, "FCC takes one string: ',0'"},
    {"blank-in-operand", " FCB 13 10\n", 1, 6, "separate the items with commas (13,10)"},
    {"blank-in-operand", "T1 NOP\nT2 NOP\n FDB T1 T2\n", 3, 6, "(T1,T2)"},
    {"blank-in-operand", " LDAB 4 -1,X      the last byte\n", 1, 7, "'-1,X...' is comment"},
    {"precedence", "FLAGS EQU 1\nMASK EQU 2\nBIT7 EQU $80\n LDAA #BIT7|FLAGS&MASK\n", 4, 8, "write FLAGS&MASK|BIT7"},
    {"precedence", "VAL EQU 100\n LDAA #VAL/2+VAL/4\n", 2, 8, "give VAL/4 a name of its own"},
    {"org-overlap", " ORG $80\nVAR RMB 4\n ORG $82\n FCB 1\n", 4, 2, "$0082 is reserved or written by line 2"},
    {"location-wrap", " ORG $FFF0\n RMB $20\n", 2, 2, "RMB takes the location counter past $FFFF: it goes on at $0010"},
    {"internal-registers", " ORG $00\nV RMB 2\n", 1, 6, "where the MC6801 has its internal registers"},
    {"register-access", "TDR EQU $13\n LDAA TDR\n", 2, 7, "TDR ($13) is write only"},
    {"register-access", " LDD $0A\n", 1, 6, "the low byte of one register"},
    {"vector-slot", "START NOP\nNMIH RTI\n ORG $FFFE\n FDB NMIH\n", 4, 6, "the vector at $FFFE holds $0001, named for NMI"},
};

const RuleCase READING_QUIET[] = {
    // A comment set off by a tab, and a name that begins a comment written all in capitals.
    {"blank-in-operand", "PWRS10 FCB $27\t10000\nCOMA RMB 2\t,\n", 0, 0, ""},
    {"operand-ignored", " ORG $80\nFIND RMB 1\n ORG $100\n INX FIND END OF LINE\n", 0, 0, ""},
    {"missing-immediate", "PORT EQU $03\n LDAA PORT\n ORG $80\nPTR RMB 2\n LDX PTR\nT FDB 1\n LDX T\n", 0, 0, ""},
    {"missing-immediate", " LDAA 2\n LDAA $40\n", 0, 0, ""},  // a register and a variable by address
    {"extra-immediate", " ORG $80\nBUF RMB 16\nTOP RMB 2\n LDX #BUF\n LDS #TOP\n LDAA #BUF/256\n", 0, 0, ""},
    // X pointed at a variable for a routine that prints it (a monitor's LDX #XHI, BSR OUT4HS).
    {"extra-immediate", " ORG $80\nXHI RMB 2\n ORG $E000\nP RTS\n LDX #XHI\n BSR P\n LDX #XHI\n LDAA 0,X\n", 0, 0, ""},
    {"mnemonic-as-label", "RTSX NOP\n RTS\nEND\n", 0, 0, ""},
    {"operand-ignored", " ASLA   times 2\n INX    next byte\n ORG $80\nCOUNT RMB 1\n DECB   count down\n", 0, 0, ""},
    {"register-or-symbol", " CLR B\n ORG $80\nB1 RMB 1\n CLRB\n", 0, 0, ""},  // no symbol B; CLRB written whole
    {"fcc-delimiter", " FCC /STATUS/\n FCC \"It's\"\n", 0, 0, ""},
    {"fcc-escape", " FCC /C:\\DIR/\n FCC /50% full/\n", 0, 0, ""},
    {"unsigned-division", " ORG $F000\nT NOP\n LDAA #T/256\nE EQU *\n FCB E-T/2\n LDAA #-T/256*256+T\n", 0, 0, ""},
    {"set-before-defined", "N SET 1\n FCB N\nN SET N+1\n", 0, 0, ""},
    {"end-operand", "START NOP\n ORG $FFFE\n FDB START\n END START\n", 0, 0, ""},  // the vector holds it
    {"opt-ignored", " OPT FOO\n", 0, 0, ""},
    {"label-before-org", "HERE\n NOP\n ORG $100\nL2\n ORG *\n", 0, 0, ""},
    {"decimal-address", "COUNT EQU 1000\n LDX #COUNT\nPIA EQU $8006\n STAA PIA\n", 0, 0, ""},
    {"bit-mask", "PORT EQU 3\n AIM #$F7,PORT\n OIM #$08,PORT\n OIM #1,PORT\n AIM #$F0,5,X\n OIM #$FF-1,PORT\n", 0, 0, ""},
    {"value-wrap", "MINUS EQU -2\n LDX #$1000+MINUS\n FDB 3000*3/4\n FCB T&$FF\nT EQU $E049\n", 0, 0, ""},
    {"blank-in-operand", " LDAA 0,X  ,X is the pointer\n LDAA #3 -1 when empty\n LDAA #5 +COUNT more\n", 0, 0, ""},
    {"blank-in-operand", " FCB 1,2,3 three bytes\n FCC /A B/ with blanks\n FCB 13 carriage return\n", 0, 0, ""},
    {"precedence", " ORG $100\nTABLE FDB 1,2,3\nTEND EQU *\n LDAB #TEND-TABLE/2\n", 0, 0, ""},
    {"org-overlap", " ORG $80\nA RMB 2\n ORG $80\nB RMB 2\n", 0, 0, ""},  // an overlay from the same address
    {"location-wrap", " ORG $FFF0\n RMB $10\n", 0, 0, ""},
    {"internal-registers", " ORG $80\nV RMB 2\n LDS #$FF\n", 0, 0, ""},
    {"register-access", "RDR EQU $12\nTDR EQU $13\n LDAA RDR\n STAA TDR\n LDD $09\n STD $0B\n", 0, 0, ""},
    {"vector-slot", "RESET NOP\n ORG $FFF8\n FDB RESET,RESET,RESET,RESET\n", 0, 0, ""},  // unused ones restart
    {"vector-slot", "RESET NOP\nNMIH RTI\nIRQH RTI\n ORG $FFF8\n FDB IRQH\n FDB IRQH  SWI vector\n FDB NMIH\n FDB RESET\n", 0, 0, ""},
};

TEST(CheckerRules, ReadingValuesAndMemory) {
    for (const RuleCase& c : READING_FIRING) expect_case(c);
    for (const RuleCase& c : READING_QUIET) expect_case(c);
    // Only the MC6801 has the registers at $00-$1F.
    expect_case({"register-access", " LDAA $13\n", 0, 0, "", &CPU_MC6800});
    expect_case({"internal-registers", " ORG $00\nV RMB 2\n", 0, 0, "", &CPU_MC6800});
}

// The rules on the program's flow, on small programs with a reset vector.
const RuleCase FLOW_FIRING[] = {
    {"falls-into-data", "START LDAA #1\nMSG FCC /HI/\n RTS\n", 2, 5, "LDAA #1 on line 1 runs on into this FCC"},
    {"falls-into-data", "P RTS\nS JSR P\nM FCC /X/\n BRA S\n", 3, 3, "JSR P on line 2 runs on into this FCC"},
    {"jump-into-data", "S JSR MSG\n RTS\nMSG FCC /HI/\n", 1, 3, "the data of line 3 (FCC)"},
    {"jump-into-data", " ORG $80\nVEC RMB 2\n ORG $100\n JSR VEC\n RTS\n", 4, 2, "reserved by RMB on line 2"},
    {"jump-into-data", " BEQ *+4\n STAA LATER\n RTS\nLATER EQU $40\n", 1, 2, "inside the instruction at $0002"},
    {"branch-to-next", " BRA *+2\n LDAA #2\n RTS\n", 1, 2, "to skip the next 2-byte instruction write *+4"},
    {"return-kind", "R NOP\nH RTS\n ORG $FFF8\n FDB H\n ORG $FFFE\n FDB R\n", 2, 3, "RTS ends the interrupt handler H"},
    {"return-kind", "S JSR P\n BRA S\nP NOP\n RTI\n", 4, 2, "RTI ends the subroutine P (called on line 1)"},
    {"jump-to-subroutine", "S BSR P\n JMP P\nP RTS\n", 2, 2, "JMP P: P is a subroutine (called on line 1)"},
    {"flag-not-set", " DECB\n BCS X\n BNE X\nX RTS\n", 2, 2, "BCS X tests C, but DECB on line 1 sets only N, Z and V"},
    {"flag-not-set", " PULA\n BEQ X\nX RTS\n", 2, 2, "PULA on line 1 sets no flag"},
    {"flag-not-set", " TST 0,X\nE PSHA\n PULA\n BEQ X\nX RTS\n", 4, 2, "PULA on line 3 sets no flag"},
    {"flag-not-set", " DEX\n BPL X\nX RTS\n", 2, 2, "only BEQ and BNE follow it"},
    {"flag-not-set", " TST 0,X\n BCS X\nX RTS\n", 2, 2, "always leaves C at the same value"},
    {"flag-not-set", " CPX #5\n BEQ X\n BCS X\nX RTS\n", 3, 2, "on the MC6800 only BEQ and BNE follow CPX", &CPU_MC6800},
    {"daa-after", " SUBA #1\n DAA\n RTS\n", 2, 2, "after SUBA #1 (line 1)"},
    {"daa-after", " ADDB #5\n DAA\n RTS\n", 2, 2, "DAA works on A"},
    {"stack-balance", "S JSR P\n BRA S\nP PSHA\n PSHB\n PULA\n INS\n RTS\n", 5, 2, "PULA pulls the B pushed by PSHB on line 4"},
    {"stack-balance", "S JSR P\n BRA S\nP PSHX\n PULA\n INS\n RTS\n", 4, 2, "the high byte of the X"},
    {"stack-balance", "S JSR P\n BRA S\nP PSHB\n NOP\n RTS\n", 5, 2, "RTS while 1 pushed byte(s) are still on the stack (the last by PSHB on line 3)"},
    {"stack-offset", "S JSR P\n BRA S\nP PSHA\n PSHB\n PSHX\n TSX\n LDAB 0,X\n PULX\n PULB\n PULA\n RTS\n", 7, 7,
     "LDAB 0,X after TSX (line 6) reads the high byte of the pushed X: X is S+1, so 0,X is the byte pushed last; the pushed B is at 2,X"},
    {"stack-pointer", " ORG $80\nSTACK RMB 32\n ORG $E000\n LDS #STACK\n", 4, 6, "write LDS #STACK+31, the last byte"},
    {"stack-pointer", " LDX #$FF\n TXS\n", 2, 2, "TXS sets S to X-1: after LDX #$FF, S is $00FE"},
    {"store-to-code", " ORG $F000\nR LDAA #1\n STAA V\n BRA R\nV RMB 1\n NOP\n ORG $FFFE\n FDB R\n", 3, 7,
     "stores to $F007, which RMB on line 5 reserves among the instructions"},
};

const RuleCase FLOW_QUIET[] = {
    {"falls-into-data", " LDAA #1\n RTS\nMSG FCC /HI/\n", 0, 0, ""},
    {"falls-into-data", " LDAA #1\n FCB 2\n", 0, 0, ""},  // lines without one routine that ends
    {"falls-into-data", " LDAA #1\n FCB $8C\n LDAA #2\n RTS\n", 0, 0, ""},  // the CPX # skip
    {"falls-into-data", " SWI\n FCB 3\n RTS\n", 0, 0, ""},  // a monitor's call number
    // A routine that takes the bytes after its call as its text: it pulls its return address.
    {"falls-into-data", "M JSR OUT\n FCC /HI/\n FCB 0\n BRA M\nOUT PULX\nO1 LDAA 0,X\n INX\n TSTA\n BNE O1\n JMP 0,X\n", 0, 0, ""},
    {"falls-into-data", "M JSR OUT\n FCC /HI/\n BRA M\nOUT TSX\n LDX 0,X\n RTS\n", 0, 0, ""},
    {"falls-into-data", "P EQU $1234\n LDAA #1\n FCB $B7\n FDB P\n RTS\n", 0, 0, ""},  // STAA P as bytes
    {"jump-into-data", " JSR $E1D1\n JMP 0,X\nL BRA *\n BRA *+4\n NOP\n NOP\n", 0, 0, ""},
    {"branch-to-next", " BRA *+4\n LDAA #2\n RTS\n BEQ L\nL RTS\n", 0, 0, ""},
    {"return-kind", "R NOP\nH RTI\nS RTS\n JSR S\n ORG $FFF8\n FDB H\n ORG $FFFE\n FDB R\n", 0, 0, ""},
    // A subroutine's error path back to the command loop, which sets the stack anew and may
    // end in RTI (a monitor's GO).
    {"return-kind", "C LDS #$FF\n JSR S\n BNE C\n RTI\nS BEQ C\n RTS\n", 0, 0, ""},
    {"jump-to-subroutine", "S BSR P\n BRA S\nP LDAA #1\n JMP Q\nQ RTS\n", 0, 0, ""},  // a tail call
    {"flag-not-set", " DECB\n BEQ X\n INCA\n BMI X\n STD 0,X\n BEQ X\n MUL\n BCC X\n JSR X\n BCS X\n CLC\n BCC X\nX RTS\n", 0, 0, ""},
    {"flag-not-set", " CPX #5\n BEQ X\n BCS X\nX RTS\n", 0, 0, ""},  // the MC6801's CPX sets C
    // Flags kept on purpose: through a pull (CMPA, PULA, BEQ), C through TSX, C through DECB
    // when the loop's own branch comes first (a monitor's breakpoint loop).
    {"flag-not-set", " CMPA #1\n PULA\n BEQ X\n CMPA #2\n TSX\n BCS X\nL DECB\n BNE L\n BCC X\nX RTS\n", 0, 0, ""},
    // The flags of a routine kept through a pull (JSR NUMBER, PULA, BLE); the sign test BGT
    // after TST, where V is always 0.
    {"flag-not-set", "N CLRA\n RTS\n PSHA\n JSR N\n PULA\n BLE X\n TST 0,X\n BGT X\n LDAA 0,X\n BGE X\nX RTS\n", 0, 0, ""},
    {"daa-after", " ADDA #1\n DAA\n ADCA #0\n BCC L\n DAA\nL ABA\n DAA\n", 0, 0, ""},
    {"stack-balance", "S JSR P\n BRA S\nP PSHA\n PSHB\n PSHX\n PULX\n PULB\n PULA\n RTS\nQ PULX\n JMP 0,X\n", 0, 0, ""},
    // Values moved through the stack: A to B, D to X, X to D, and bytes pushed as data.
    {"stack-balance", "S JSR P\n BRA S\nP PSHA\n TBA\n PULB\n PSHB\n PSHA\n PULX\n PSHX\n PULA\n PULB\n RTS\n", 0, 0, ""},
    {"stack-balance", "S JSR P\n BRA S\nP PSHA\n PSHA\n PULB\n PULB\n RTS\n", 0, 0, ""},
    // A's pushed byte pulled into B to be added at once; an RTS that jumps to an address just
    // pushed (a table's entry); C cleared on the way into a labelled pull that keeps it.
    {"stack-balance", "S JSR P\n BRA S\nP PSHB\n PSHA\n PULB\n ABA\n PULB\n RTS\n", 0, 0, ""},
    {"stack-balance", "S JSR P\n BRA S\nP LDAB 0,X\n PSHB\n LDAB #$E0\n PSHB\nQ CLRB\n RTS\n", 0, 0, ""},
    {"flag-not-set", "S JSR P\n BRA S\nP PSHB\n TSTB\n BPL M1\n CLC\nM1 PULB\n BCC X\nX RTS\n", 0, 0, ""},
    // Published monitors and BASICs: C or N carried past loads, stores and INX on purpose; a
    // branch to a skip byte; an RTI through a frame the routine pushed to start a program.
    {"flag-not-set", " ORG $80\nV RMB 2\n ORG $100\nS BSR P\n BRA S\nP BSR T\n STX V\n LDX V\n BCS X\n ADDA V\n STAA V\n BCC X\nL LDAA 0,X\n INX\n BPL L\nX RTS\nT CLC\n RTS\n", 0, 0, ""},
    {"jump-into-data", "S BSR P\n BSR Q\n BRA S\nQ FCB $8C\nP LDAB #$20\n RTS\n", 0, 0, ""},
    {"falls-into-data", "S BSR P\n BRA S\nP CLC\n FCB $9C\n SEC\n RTS\n", 0, 0, ""},
    {"return-kind", "S BSR P\n BRA S\nP PSHA\n PSHB\n BSR Q\n PSHA\n PSHB\n PSHA\n PSHB\n TPA\n PSHA\n RTI\nQ RTS\n", 0, 0, ""},
    {"stack-balance", "S BSR P\n BRA S\nP PSHA\n PSHB\n BSR Q\n PSHA\n PSHB\n PSHA\n PSHB\n TPA\n PSHA\n RTI\nQ RTS\n", 0, 0, ""},
    // A program in RAM (no reset vector) keeps its variables among its code.
    {"store-to-code", " ORG $100\nR LDAA #1\n STAA V\n BRA R\nV RMB 1\n NOP\n", 0, 0, ""},
    {"store-to-code", " ORG $80\nV RMB 1\n ORG $F000\nR STAA V\n BRA R\n ORG $FFFE\n FDB R\n", 0, 0, ""},
    {"stack-offset", "S JSR P\n BRA S\nP PSHA\n PSHB\n PSHX\n TSX\n LDAB 2,X\n LDAA 3,X\n INX\n LDAB 0,X\n PULX\n PULB\n PULA\n RTS\n", 0, 0, ""},
    {"stack-pointer", " ORG $80\n RMB 56\nSTACK RMB 7\n ORG $E000\n LDS #STACK\n", 0, 0, ""},  // the area below
    {"stack-pointer", " ORG $80\nSTACK RMB 32\nTOP EQU *-1\n ORG $E000\n LDS #TOP\n LDS #STACK+31\n TSX\n TXS\n", 0, 0, ""},
};

TEST(CheckerRules, ProgramFlow) {
    for (const RuleCase& c : FLOW_FIRING) expect_case(c);
    for (const RuleCase& c : FLOW_QUIET) expect_case(c);
}

TEST(Checker, SilencedByCommentsAndOptions) {
    const char* source =
        "* check-file:no-value-wrap\n"
        "BUF EQU $20\n"
        " STAA BUF+2*3 check:no-precedence\n"
        "* check:no-precedence\n"
        " STAA BUF+2*3\n"
        " FCB 256\n"
        " STAA BUF+2*3 check:no-value-wrap,no-blank-in-operand\n"
        " LDAA UNDEF check:no-all\n";
    const auto analysis = asm68::analyze_source(source, CPU_MC6801);
    const auto found = asm68::check_analysis(analysis);
    ASSERT_EQ(found.size(), 2u) << describe(found);
    EXPECT_EQ(found[0].line, 7u);  // another rule's name silences nothing
    EXPECT_STREQ(found[0].rule, "precedence");
    EXPECT_STREQ(found[1].rule, "assembler");  // the engine's errors are never silenced
    asm68::CheckOptions options;
    options.disabled = {"precedence"};
    EXPECT_EQ(asm68::check_analysis(analysis, options).size(), 1u);
    EXPECT_TRUE(asm68::rule_known("falls-into-data"));
    EXPECT_FALSE(asm68::rule_known("assembler"));
}

TEST(Checker, FirstLineNamesTheProcessor) {
    EXPECT_EQ(asm68::first_line_cpu("* for halde\n NOP\n", &CPU_MC6801), &CPU_MC6800);
    EXPECT_EQ(asm68::first_line_cpu("* cpu=6801\n", &CPU_MC6800), &CPU_MC6801);
    EXPECT_EQ(asm68::first_line_cpu("* haldemar\n", &CPU_MC6801), &CPU_MC6801);  // a word of its own
    EXPECT_EQ(asm68::first_line_cpu(" NOP halde\n", &CPU_MC6801), &CPU_MC6801);  // no comment line
}

TEST(Checker, FixesOfTheAssemblersDiagnostics) {
    // The mechanical fixes the language server offers, written by --fix as well.
    struct Case {
        const char* source;
        const char* fixed;
        const CpuProfile* cpu;
    };
    const Case cases[] = {
        {" LSLA\n BHS L\nL BLO L\n", " ASLA\n BCC L\nL BCS L\n", &CPU_MC6801},
        {"; a comment\n    ; indented\n", "* a comment\n* indented\n", &CPU_MC6801},
        {" LDAA #'A'\n", " LDAA #'A\n", &CPU_MC6801},
        {" LDAA ,X\n", " LDAA 0,X\n", &CPU_MC6800},
        {" LSLD\n", " LSLD\n", &CPU_MC6800},  // halde has no ASLD: nothing to write
    };
    for (const Case& c : cases) {
        int applied = 0;
        EXPECT_EQ(asm68::fix_source(c.source, *c.cpu, asm68::CheckOptions(), &applied), c.fixed) << c.source;
    }
}

TEST(Checker, FixesThatHoldAreWritten) {
    int applied = 0;
    const std::string fixed = asm68::fix_source("BUF EQU $20\nBIG EQU 300\n STAA BUF+2*3\n CMPA BIG\n RTS\n",
                                                CPU_MC6801, asm68::CheckOptions(), &applied);
    EXPECT_EQ(fixed, "BUF EQU $20\nBIG EQU 300\n STAA 2*3+BUF\n CMPA BIG\n RTS\n");  // CMPA #300 is an error
    EXPECT_EQ(applied, 1);
}

}  // namespace
