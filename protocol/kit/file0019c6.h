#pragma once

#include "protocol/records.h"

namespace kit {

// The 59-byte C6 that carries the card's whole 0019 file: OBUID, amount,
// trade time, the file's head, the pass-station body (the class from the
// headed form's place) and the file's last four bytes, which regions fill
// their own way. Positions 4-15 of c6Fields (division factor, trade
// sequence) are not part of it and keep what they held.
void BuildFile0019C6(const unsigned char (&closing)[4], unsigned char* c6Fields, const B4Record* b4,
                     unsigned char* out, int* length);

}  // namespace kit
