* for vorik
* Port and flag handling with the HD6301 bit instructions. AIM ANDs the
* mask into memory, OIM ORs it, EIM exclusive-ORs it, TIM only tests.
P1DDR   EQU     $00
PORT1   EQU     $02
LED     EQU     %00000001       bit 0 of port 1
RELAY   EQU     %00001000       bit 3 of port 1
NLED    EQU     %11111110       everything but the LED bit
        ORG     $80
FLAGS   RMB     1
READY   EQU     $40             bit 6 of FLAGS
        ORG     $F000
START   LDAA    #$FF
        STAA    P1DDR           port 1 all outputs [quiet]
        AIM     #LED,PORT1      switch the LED off [trap aim-mask-sense]
        AIM     #NLED,PORT1     switch the LED off [quiet]
        AIM     #$FE,PORT1      switch the LED off [quiet]
        OIM     #LED,PORT1      switch the LED on [quiet]
        OIM     #3,PORT1        switch on the relay, bit 3 [trap bit-number-mask]
        OIM     #RELAY,PORT1    switch on the relay, bit 3 [quiet]
        AIM     #$F7,PORT1      switch the relay off again [quiet]
        EIM     #LED,PORT1      toggle the LED [quiet]
        OIM     #$FF-LED,FLAGS  set every flag except bit 0 [quiet]
        AIM     #$00,FLAGS      clear all flags [quiet]
        AIM     #-1,FLAGS       clear all flags [trap aim-mask-sense]
        OIM     #6,FLAGS        mark the data ready, bit 6 [trap bit-number-mask]
        OIM     #READY,FLAGS    mark the data ready, bit 6 [quiet]
        TIM     #READY,FLAGS    is the data ready? [quiet]
        BEQ     START           not ready yet, go round again [quiet]
        TIM     #READY,FLAGS    is the data ready? [quiet]
        BNE     IDLE            branch while not ready [trap tim-sense]
        TIM     #READY,FLAGS    is the data ready? [quiet]
        BCS     IDLE            branch if ready [trap tim-sense]
        EIM     #READY,FLAGS    clear the ready flag [trap eim-for-clear]
        AIM     #$FF-READY,FLAGS clear the ready flag [quiet]
        LDX     #FLAGS
        AIM     #$BF,0,X        clear the ready flag through X [quiet]
        OIM     #READY,0,X      set it through X [quiet]
        TIM     #LED|RELAY,PORT1 LED and relay both on? [quiet]
        BNE     IDLE            either one is on [quiet]
        TIM     #LED|RELAY,PORT1 LED and relay both on? [quiet]
        BMI     IDLE            both are on [trap tim-sense]
IDLE    XGDX                    copy D into X for indexing, D still needed [trap xgdx-exchange]
        XGDX                    swap D and X back [quiet]
        SLP                     sleep until the next interrupt [quiet]
        BRA     START
