#pragma once

#include <cstddef>

#include "protocol/kit/field.h"
#include "protocol/records.h"

namespace kit {

// Parses a B4 whose card files say in what form the card's pass-station
// file (0019) follows them, at `passStation`, just before the BCC: the
// national head and the `card` rows first, then the file in the form their
// card type and trade type choose (PassStationFormOf): the 36-byte body, the
// headed form of `headedCount` bytes, the 32-byte cut body, or none. Returns
// the frame length that form makes.
int ParseB4PassStation(Fields card, size_t passStation, size_t headedCount, B4Record* record,
                       const unsigned char* frame, int length);

}  // namespace kit
