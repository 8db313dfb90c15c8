/*
 * Lays out the entry write in its working record and, for the national C3, sends it from there.
 * WriteEntryFields sets the OBUID, the trade time and the pass-station body; BuildC3 adds the
 * division factor and trade sequence before copying the record into the frame.
 */
#include "entryframe.h"

#include <cstring>
#include <iterator>

#include "protocol/bcddatetime.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/passstation.h"
#include "protocol/kit/passstationpsam.h"
#include "protocol/kit/tradeparamssnapshot.h"

namespace kit {
namespace {

constexpr size_t kC3FieldsSize = std::size(g_byC3Fields);
// The body starts at 23 and takes 36 bytes, which makes 59; the type byte brings the frame to 60.
constexpr size_t kC3FieldsSent = C3Pos::passStation + PassStationInfo::kSize;  // 59
static_assert(kC3FieldsSent <= kC3FieldsSize);
static_assert(C3Pos::passStation + PassStationInfoPsam::kSize <= kC3FieldsSize);

void WriteEntryHead(unsigned char* c3Fields, const B4Record& b4, const TradeClockReading& clock)
{
    std::memcpy(c3Fields + C3Pos::obuId, b4.bytes + B4Record::obuId, 4);
    std::memcpy(c3Fields + C3Pos::tradeTime, clock.time.bytes, BcdDateTime::kSize);
}

}  // namespace

void WriteEntryFields(unsigned char* c3Fields, const B4Record& b4, const TradeParams& params,
                      const TradeClockReading& clock, size_t classPosition)
{
    WriteEntryHead(c3Fields, b4, clock);
    // Bounded by the size of g_byC3Fields, which c3Fields must therefore match or exceed.
    WritePassStation(c3Fields, kC3FieldsSize, C3Pos::passStation,
                     CardPassStation(params, clock.unixSeconds, b4, classPosition));
}

void WriteEntryFields(unsigned char* c3Fields, const B4Record& b4, const TradeParams& params,
                      const TradeClockReading& clock, const CardEntryPlaces& places)
{
    WriteEntryHead(c3Fields, b4, clock);
    WritePassStationPsam(c3Fields, kC3FieldsSize, C3Pos::passStation,
                         CardPassStationPsam(params, clock.unixSeconds, b4, places));
}

void BuildC3(size_t classPosition, unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length)
{
    // Read once, so that the trade time and the seconds used for the body cannot fall on different
    // moments.
    const TradeClockReading clock = ReadTradeClock();
    const TradeParams params = SnapshotTradeParams(&g_tradeParams);
    WriteEntryFields(c3Fields, *b4, params, clock, classPosition);
    // WriteEntryFields leaves these two fields alone; without the copies the frame would carry
    // whatever the record held before.
    std::memcpy(c3Fields + C3Pos::divisionFactor, params.cpuDivFactor, 8);
    std::memcpy(c3Fields + C3Pos::tradeSequence, params.tradeSequence, 4);
    FrameWriter frame(out);
    frame.Byte(0xC3).Bytes(c3Fields, kC3FieldsSent);
    frame.Finish(length);
}

}  // namespace kit
