/*
 * Builds the two card writes in a caller's field buffer first and copies the frame from there, so
 * the fields must be in place before the FrameWriter runs. Each builder works from one clock
 * reading and one parameter snapshot, which keeps the values within a frame consistent.
 */
#include "trailedwrites.h"

#include <cstring>
#include <iterator>

#include "protocol/bcddatetime.h"
#include "protocol/kit/deductionhead.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/passstation.h"
#include "protocol/kit/tradeparamssnapshot.h"

namespace kit {
namespace {

constexpr size_t kC6FieldsSize = std::size(g_byC6Fields);
constexpr size_t kC7FieldsSize = std::size(g_byC7Fields);
// The body starts at 27 and takes 36 bytes; with the type byte and the four-byte tail the frame is
// 1 + 63 + 4 = 68.
constexpr size_t kC6FieldsSent = C6Pos::passStation + PassStationInfo::kSize;  // 63
// The C7 lays out its fields as the C3 does.
constexpr size_t kC7DivisionFactor = 4, kC7TradeSequence = 12;
constexpr size_t kC7FieldsSent = C7Pos::passStation + PassStationInfo::kSize;  // 59
// Checks the global buffers only: c6Fields and c7Fields arrive as bare pointers, so another buffer
// must be at least as large.
static_assert(kC6FieldsSent <= kC6FieldsSize && kC7FieldsSent <= kC7FieldsSize);

}  // namespace

void BuildTrailedC6(size_t classPosition, std::span<const unsigned char> debitLaneModes, unsigned char* c6Fields,
                    const B4Record* b4, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    const TradeParams params = SnapshotTradeParams(&g_tradeParams);
    std::memcpy(c6Fields + C6Pos::divisionFactor, params.cpuDivFactor, 8);
    std::memcpy(c6Fields + C6Pos::tradeSequence, params.tradeSequence, 4);
    WriteDeductionFields(c6Fields, *b4, params, clock, classPosition, debitLaneModes);
    FrameWriter frame(out);
    frame.Byte(0xC6).Bytes(c6Fields, kC6FieldsSent).Bytes(kPassStationTail, sizeof kPassStationTail);
    frame.Finish(length);
}

void BuildTrailedC7(size_t classPosition, const unsigned char (&trailer)[4], unsigned char* c7Fields,
                    const B4Record* b4, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    const TradeParams params = SnapshotTradeParams(&g_tradeParams);
    std::memcpy(c7Fields + C7Pos::obuId, b4->bytes + B4Record::obuId, 4);
    std::memcpy(c7Fields + kC7DivisionFactor, params.cpuDivFactor, 8);
    std::memcpy(c7Fields + kC7TradeSequence, params.tradeSequence, 4);
    std::memcpy(c7Fields + C7Pos::tradeTime, clock.time.bytes, BcdDateTime::kSize);
    // Uses the same clock reading as the trade time above, so the two cannot straddle a second.
    WritePassStation(c7Fields, kC7FieldsSize, C7Pos::passStation,
                     CardPassStation(params, clock.unixSeconds, *b4, classPosition));
    FrameWriter frame(out);
    frame.Byte(0xC7).Bytes(c7Fields, kC7FieldsSent).Bytes(trailer, sizeof trailer);
    frame.Finish(length);
}

}  // namespace kit
