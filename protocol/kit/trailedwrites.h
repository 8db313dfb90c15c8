#pragma once

#include <cstddef>
#include <span>

#include "protocol/records.h"

// The card writes after B4 that several variants send in the national C3's
// field order with four fixed bytes at the end: a 68-byte deduction C6 and a
// 64-byte exception C7. Variants differ in where the vehicle class comes
// from, in the lane modes that debit and in the C7's last four bytes.

namespace kit {

// C6: OBUID, CPU card division factor, trade sequence number, amount, trade
// time and the pass-station body, laid out in c6Fields (g_byC6Fields) at the
// national positions, where the TAC check reads the amount, then
// kPassStationTail. The amount is the configured one in debitLaneModes and zero
// in every other lane mode; the class is the B4 record's byte at
// classPosition.
void BuildTrailedC6(size_t classPosition, std::span<const unsigned char> debitLaneModes, unsigned char* c6Fields,
                    const B4Record* b4, unsigned char* out, int* length);

// C7: the same without the amount, laid out in c7Fields (g_byC7Fields:
// OBUID 0-3, division factor 4-11, trade sequence number 12-15, trade time
// 16-22, pass-station body 23-58), then the four bytes of trailer.
void BuildTrailedC7(size_t classPosition, const unsigned char (&trailer)[4], unsigned char* c7Fields,
                    const B4Record* b4, unsigned char* out, int* length);

}  // namespace kit
