#pragma once

#include <cstddef>
#include <span>

#include "protocol/bcddatetime.h"
#include "protocol/kit/laneamount.h"
#include "protocol/kit/passstationpsam.h"
#include "protocol/records.h"
#include "protocol/tradeparams.h"

namespace kit {

// The fields every deduction keeps at the national places of its working
// record (g_byC6Fields): the OBUID, the amount, where the TAC check reads
// it (the configured amount in the debiting lane modes, else zero), and the
// trade time of the builder's one clock reading.
void WriteDeductionHead(unsigned char* c6Fields, const B4Record& b4, const TradeParams& params,
                        const TradeClockReading& clock,
                        std::span<const unsigned char> debitLaneModes = kExitAndOpenLanes);

// The deduction head and, at its national place, the 36-byte pass-station
// body of the card, its class read where the B4 parser kept it
// (classPosition).
void WriteDeductionFields(unsigned char* c6Fields, const B4Record& b4, const TradeParams& params,
                          const TradeClockReading& clock, size_t classPosition,
                          std::span<const unsigned char> debitLaneModes = kExitAndOpenLanes);
// The same with the body that carries the entry PSAM, the card's entry
// fields read at places.
void WriteDeductionFields(unsigned char* c6Fields, const B4Record& b4, const TradeParams& params,
                          const TradeClockReading& clock, const CardEntryPlaces& places);

}  // namespace kit
