/*
 * Fills the deduction's working record, head first and then the pass-station body, without
 * building a frame. The caller passes in the parameter snapshot and the clock reading, so the
 * trade time and the body's time stem from the same moment. The two WriteDeductionFields overloads
 * differ in the body's layout.
 */
#include "deductionhead.h"

#include <cstring>
#include <iterator>

#include "protocol/kit/passstation.h"

namespace kit {

// Checks the PSAM layout; the plain one has the same size.
static_assert(C6Pos::passStation + PassStationInfoPsam::kSize <= std::size(g_byC6Fields));

void WriteDeductionHead(unsigned char* c6Fields, const B4Record& b4, const TradeParams& params,
                        const TradeClockReading& clock, std::span<const unsigned char> debitLaneModes)
{
    unsigned char amount[4];
    AmountInLaneModes(params, debitLaneModes, amount);
    std::memcpy(c6Fields + C6Pos::obuId, b4.bytes + B4Record::obuId, 4);
    std::memcpy(c6Fields + C6Pos::amount, amount, 4);
    std::memcpy(c6Fields + C6Pos::tradeTime, clock.time.bytes, BcdDateTime::kSize);
}

void WriteDeductionFields(unsigned char* c6Fields, const B4Record& b4, const TradeParams& params,
                          const TradeClockReading& clock, size_t classPosition,
                          std::span<const unsigned char> debitLaneModes)
{
    WriteDeductionHead(c6Fields, b4, params, clock, debitLaneModes);
    // The capacity given is that of g_byC6Fields, so c6Fields must point to a record at least as
    // large.
    WritePassStation(c6Fields, std::size(g_byC6Fields), C6Pos::passStation,
                     CardPassStation(params, clock.unixSeconds, b4, classPosition));
}

void WriteDeductionFields(unsigned char* c6Fields, const B4Record& b4, const TradeParams& params,
                          const TradeClockReading& clock, const CardEntryPlaces& places)
{
    // No mode list is passed, so the default kExitAndOpenLanes decides the amount.
    WriteDeductionHead(c6Fields, b4, params, clock);
    WritePassStationPsam(c6Fields, std::size(g_byC6Fields), C6Pos::passStation,
                         CardPassStationPsam(params, clock.unixSeconds, b4, places));
}

}  // namespace kit
