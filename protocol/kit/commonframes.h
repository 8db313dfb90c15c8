#pragma once

#include "protocol/regionprotocol.h"

// Frames and steps that most lane variants share, for a unit to name as its
// own (static constexpr auto BuildC1 = &kit::BuildC1;). A variant whose
// frame differs keeps its own.

namespace kit {

using C1Builder = void (*)(unsigned char* c1Fields, unsigned char* out, int* length);

// C1: OBUID (4 bytes from c1Fields) and the OBU division factor (8), which
// is also written into c1Fields at 4. 13 bytes.
void BuildC1(unsigned char* c1Fields, unsigned char* out, int* length);
// C2: OBUID and the stop type at 4 of c2Fields. 6 bytes.
void BuildC2(unsigned char* c2Fields, unsigned char* out, int* length);
// The short forms of the variants that send no division factor or no stop
// type of the operator's: C1 and C2 with the OBUID alone (5 bytes), and a
// C2 with stop type 01 whatever c2Fields holds at 4 (6 bytes).
void BuildC1ObuIdOnly(unsigned char* c1Fields, unsigned char* out, int* length);
void BuildC2ObuIdOnly(unsigned char* c2Fields, unsigned char* out, int* length);
void BuildC2StopType01(unsigned char* c2Fields, unsigned char* out, int* length);
// 4C 01 and 4C 00.
void BuildAntennaOn(unsigned char* out, int* length);
void BuildAntennaOff(unsigned char* out, int* length);

// Builds a C1 through the BuildC1 slot, as the engine's own C1 goes; the
// variant's builder stands in while no installer has filled the slot.
void BuildC1ThroughSlot(C1Builder ownBuilder, unsigned char* out, int* length);

// The B0 step that answers every B0 that is not a power-on report with a C1
// for no OBU (C1 00 00 00 00 ...).
int AnswerB0WithC1(C1Builder own, unsigned char* buffer, int* length);
template <C1Builder Own>
int AnswerB0WithC1(unsigned char* buffer, int* length)
{
    return AnswerB0WithC1(Own, buffer, length);
}

// The B0 step of a variant that answers only the power-on report (by the
// engine's C0): no reply.
int IgnoreB0(unsigned char* buffer, int* length);

// The B5 step that closes the trade with a C1 for the B5's OBU.
int CloseB5WithC1(C1Builder own, unsigned char* buffer, int* length, int* next);
template <C1Builder Own>
int CloseB5WithC1(unsigned char* buffer, int* length, int* next)
{
    return CloseB5WithC1(Own, buffer, length, next);
}

}  // namespace kit
