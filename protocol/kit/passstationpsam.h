#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/records.h"
#include "protocol/tradeparams.h"

namespace kit {

// Where the fields of one PassStationInfoPsam come from: the layout that
// carries the entry PSAM terminal number and sequence read from the card.
struct PassStationPsamSource {
    const TradeParams* params = nullptr;         // station fields; the lane mode is the circulation state
    uint32_t entrySeconds = 0;                   // the builder's one clock reading
    unsigned char vehicleClass = 0;
    const unsigned char* entryPsamNo = nullptr;  // 6 bytes
    unsigned char entrySequence = 0;
    const unsigned char* plate = nullptr;        // 12 bytes
};

// Where the B4 parser keeps a card's entry fields for this layout.
struct CardEntryPlaces {
    size_t vehicleClass = 0;
    size_t entryPsamNo = 0;  // 6 bytes
    size_t entrySequence = 0;
};

// The source of a body for the card of a B4: its entry fields read at
// places (a place outside the record reads as zeros), the plate from its
// 0015 file.
PassStationPsamSource CardPassStationPsam(const TradeParams& params, uint32_t entrySeconds, const B4Record& b4,
                                          const CardEntryPlaces& places);

// Writes the 36-byte PassStationInfoPsam at position of a working record.
// The three station bytes are the two of the station number with the second
// one again, the four staff bytes the three staff bytes and the byte that
// follows them in the parameter field. A body that would not fit the record
// is not written.
void WritePassStationPsam(unsigned char* record, size_t capacity, size_t position,
                          const PassStationPsamSource& source);

template <size_t N>
void WritePassStationPsam(unsigned char (&record)[N], size_t position, const PassStationPsamSource& source)
{
    WritePassStationPsam(record, N, position, source);
}

}  // namespace kit
