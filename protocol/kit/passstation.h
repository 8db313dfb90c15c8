#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/records.h"
#include "protocol/tradeparams.h"

namespace kit {

// The four bytes after a 36-byte pass-station body, of either layout, that
// make it the card's 40-byte 0019 file.
inline constexpr unsigned char kPassStationTail[4] = {0x01, 0x02, 0x03, 0x04};

// Where the fields of one pass-station body come from.
struct PassStationSource {
    const TradeParams* params = nullptr;    // station fields; the lane mode is the circulation state
    uint32_t entrySeconds = 0;              // the builder's one clock reading
    unsigned char vehicleClass = 0;
    const unsigned char* plate = nullptr;   // 12 bytes
};

// The source of a body for the card of a B4: the class the B4 parser kept
// at classPosition (a position outside the record gives class 0) and the
// plate of the card's 0015 file.
PassStationSource CardPassStation(const TradeParams& params, uint32_t entrySeconds, const B4Record& b4,
                                  size_t classPosition);

// Writes the 36-byte PassStationInfo at position of a working record. A
// body that would not fit the record is not written.
void WritePassStation(unsigned char* record, size_t capacity, size_t position, const PassStationSource& source);

template <size_t N>
void WritePassStation(unsigned char (&record)[N], size_t position, const PassStationSource& source)
{
    WritePassStation(record, N, position, source);
}

// Copies a body field of size bytes from its source, or writes zeros where
// the source has none (no plate, no entry PSAM in the record).
void CopyOrZeros(unsigned char* field, const unsigned char* source, size_t size);

}  // namespace kit
