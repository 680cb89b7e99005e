# SPDX-License-Identifier: MIT
# 131,073 lines, most of them comment lines: forward and backward references on both sides of
# the lines where the five-digit line number wraps (65,536 and 131,072), decided on the true
# line. The line number shown is the true one modulo 65,536.
awk 'BEGIN {
  at[2]      = " ORG $1000"
  at[100]    = "DP EQU $40            defined on line 100"
  at[60000]  = "EARLY EQU $41         shown as line 60000"
  at[60001]  = " LDAA LATE            forward: LATE is on line 65650 (shown 00114)"
  at[60002]  = "MARK1 NOP"
  at[65535]  = " LDAA FWD1            forward, on line 65535"
  at[65536]  = "MARK2 NOP             shown as line 00000"
  at[65600]  = " LDAA DP              backward: shown 00064, DP shown 00100"
  at[65636]  = " LDAA DP              backward, shown 00100"
  at[65637]  = " LDAA EARLY           backward: EARLY shown 60000"
  at[65650]  = "LATE EQU $42"
  at[65651]  = "FWD1 NOP"
  at[131071] = " LDAA FWD2            forward, on line 131071 (shown 65535)"
  at[131072] = "FWD2 NOP              shown as line 00000"
  at[131073] = " END"
  for (i = 1; i <= 131073; i++) print (i in at) ? at[i] : "*"
}' > prog.asm
