// Frames the 北京 variant sends in its own form: C0 without the national
// tail, C3, the 68-byte C6 and the exception frame C7.

#include <cstring>
#include <iterator>

#include "protocol/bcddatetime.h"
#include "protocol/beijing/beijingprotocol.h"
#include "protocol/beijing/localcard.h"
#include "protocol/kit/c0head.h"
#include "protocol/kit/deductionhead.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/passstation.h"
#include "protocol/kit/tradeparamssnapshot.h"

namespace {

// Both the C6 and the C7 end with these four bytes.
constexpr unsigned char kFrameTail[4] = {0x01, 0x02, 0x03, 0x04};

constexpr size_t kC3FieldsSize = std::size(g_byC3Fields);
constexpr size_t kC6FieldsSize = std::size(g_byC6Fields);
constexpr size_t kC7FieldsSize = std::size(g_byC7Fields);
constexpr size_t kC3FieldsSent = C3Pos::passStation + PassStationInfo::kSize;  // 59
constexpr size_t kC6FieldsSent = C6Pos::passStation + PassStationInfo::kSize;  // 63
// The C7 lays out its fields as the C3 does.
constexpr size_t kC7DivisionFactor = 4, kC7TradeSequence = 12;
constexpr size_t kC7FieldsSent = C7Pos::passStation + PassStationInfo::kSize;  // 59
static_assert(kC3FieldsSent <= kC3FieldsSize && kC6FieldsSent <= kC6FieldsSize && kC7FieldsSent <= kC7FieldsSize);

}  // namespace

void CBeiJingProtocol::BuildC0(TradeParams* params, unsigned char* out, int* length)
{
    kit::BuildC0(
        params, [](kit::FrameWriter& frame, const kit::C0Head& head) { frame.Byte(head.tradeMode); }, out, length);
}

void CBeiJingProtocol::BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    // A local card is diversified by its own issuer code, sent twice.
    const unsigned char* issuerCode = b4->bytes + B4Record::issuerIdentifier;
    if (beijing::IsLocalIssuer(issuerCode)) {
        std::memcpy(c6Fields + C6Pos::divisionFactor, issuerCode, 4);
        std::memcpy(c6Fields + C6Pos::divisionFactor + 4, issuerCode, 4);
    } else {
        std::memcpy(c6Fields + C6Pos::divisionFactor, params.cpuDivFactor, 8);
    }
    std::memcpy(c6Fields + C6Pos::tradeSequence, params.tradeSequence, 4);
    // C6 and C7 read the class at the headed form's position whatever the
    // form the card's 0019 file came in.
    kit::WriteDeductionFields(c6Fields, *b4, params, clock, B4Record::headedVehicleClass);
    kit::FrameWriter frame(out);
    frame.Byte(0xC6).Bytes(c6Fields, kC6FieldsSent).Bytes(kFrameTail, sizeof kFrameTail);
    frame.Finish(length);
}

void CBeiJingProtocol::BuildC7(unsigned char* c7Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    std::memcpy(c7Fields + C7Pos::obuId, b4->bytes + B4Record::obuId, 4);
    // No local-card rule here: always the configured factor.
    std::memcpy(c7Fields + kC7DivisionFactor, params.cpuDivFactor, 8);
    std::memcpy(c7Fields + kC7TradeSequence, params.tradeSequence, 4);
    std::memcpy(c7Fields + C7Pos::tradeTime, clock.time.bytes, BcdDateTime::kSize);
    kit::WritePassStation(c7Fields, kC7FieldsSize, C7Pos::passStation,
                          kit::CardPassStation(params, clock.unixSeconds, *b4, B4Record::headedVehicleClass));
    kit::FrameWriter frame(out);
    frame.Byte(0xC7).Bytes(c7Fields, kC7FieldsSent).Bytes(kFrameTail, sizeof kFrameTail);
    frame.Finish(length);
}
