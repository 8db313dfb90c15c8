// Frames the 贵州 variant sends of its own: C0, C3, C6, the exception C7 and
// the record-read C8.

#include <cstring>
#include <iterator>

#include "protocol/bcddatetime.h"
#include "protocol/guizhou/guizhouprotocol.h"
#include "protocol/kit/c0head.h"
#include "protocol/kit/cardfileframes.h"
#include "protocol/kit/file0019head.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/laneamount.h"
#include "protocol/kit/passstation.h"
#include "protocol/kit/tradeparamssnapshot.h"

namespace {

// Last byte of the C0, where the national C0 carries the trade mode.
constexpr unsigned char kC0Tail = 0x01;

constexpr size_t kC6FieldsSize = std::size(g_byC6Fields);
constexpr size_t kC7FieldsSize = std::size(g_byC7Fields);
constexpr size_t kC8RecordCount = 146;
static_assert(kC8RecordCount < std::size(g_byC8Fields));

// Where a deduction frame (C6, or the C7 that replaces it) lays out its
// fields in its working record.
struct DeductionPositions {
    size_t obuId, divisionFactor, tradeSequence, amount, tradeTime, passStation;
};
constexpr DeductionPositions kC6Positions{C6Pos::obuId,         C6Pos::divisionFactor, C6Pos::tradeSequence,
                                          C6Pos::amount,        C6Pos::tradeTime,      C6Pos::passStation};
// The C7 keeps its amount after the pass-station body.
constexpr DeductionPositions kC7Positions{C7Pos::obuId, 4, 12, 66, C7Pos::tradeTime, C7Pos::passStation};
static_assert(kC6Positions.passStation + PassStationInfo::kSize <= kC6FieldsSize);
static_assert(kC7Positions.passStation + PassStationInfo::kSize <= kC7Positions.amount);
static_assert(kC7Positions.amount + 4 <= kC7FieldsSize);

// The 71-byte deduction layout: type, OBUID, CPU card division factor, trade
// sequence number, amount, trade time, the headed 0019 header, pass-station
// body, 01 02 03 04. The fields go into the working record first and the
// frame is copied from there.
void BuildDeduction(unsigned char type, const DeductionPositions& at, unsigned char* fields, size_t capacity,
                    const B4Record* b4, const unsigned char (&amount)[4], const TradeParams& params,
                    const TradeClockReading& clock, size_t classPosition, unsigned char* out, int* length)
{
    std::memcpy(fields + at.obuId, b4->bytes + B4Record::obuId, 4);
    std::memcpy(fields + at.divisionFactor, params.cpuDivFactor, 8);
    std::memcpy(fields + at.tradeSequence, params.tradeSequence, 4);
    std::memcpy(fields + at.amount, amount, 4);
    std::memcpy(fields + at.tradeTime, clock.time.bytes, BcdDateTime::kSize);
    kit::WritePassStation(fields, capacity, at.passStation,
                          kit::CardPassStation(params, clock.unixSeconds, *b4, classPosition));

    kit::FrameWriter frame(out);
    frame.Byte(type)
        .Bytes(fields + at.obuId, 4)
        .Bytes(fields + at.divisionFactor, 8)
        .Bytes(fields + at.tradeSequence, 4)
        .Bytes(fields + at.amount, 4)
        .Bytes(fields + at.tradeTime, BcdDateTime::kSize);
    kit::WriteFile0019(frame, fields + at.passStation);
    frame.Finish(length);
}

}  // namespace

void CGuiZhouProtocol::BuildC0(TradeParams* params, unsigned char* out, int* length)
{
    // The trade mode is not sent.
    kit::BuildC0(params, [](kit::FrameWriter& frame, const kit::C0Head&) { frame.Byte(kC0Tail); }, out, length);
}

void CGuiZhouProtocol::BuildC3WithClassAt(size_t classPosition, unsigned char* c3Fields, const B4Record* b4,
                                          unsigned char* out, int* length)
{
    kit::BuildCardFileC3(classPosition, kit::kBodyThenTime, c3Fields, b4, out, length);
}

void CGuiZhouProtocol::BuildC3(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length)
{
    BuildC3WithClassAt(B4Record::plainVehicleClass, c3Fields, b4, out, length);
}

void CGuiZhouProtocol::BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    unsigned char amount[4];
    kit::AmountInLaneModes(params, kit::kExitAndOpenLanes, amount);
    // The class is read at the plain form's position, whatever form the
    // card's 0019 file came in.
    BuildDeduction(0xC6, kC6Positions, c6Fields, kC6FieldsSize, b4, amount, params, clock,
                   B4Record::plainVehicleClass, out, length);
}

void CGuiZhouProtocol::BuildC7(unsigned char* c7Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    // The exception write never debits.
    constexpr unsigned char kNoAmount[4] = {};
    BuildDeduction(0xC7, kC7Positions, c7Fields, kC7FieldsSize, b4, kNoAmount, params, clock,
                   B4Record::headedVehicleClass, out, length);
}

void CGuiZhouProtocol::BuildC8(unsigned char* c8Fields, unsigned char* out, int* length)
{
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    c8Fields[kC8RecordCount] = params.recordNum;
    kit::FrameWriter frame(out);
    frame.Byte(0xC8).Bytes(g_b5Record.bytes + B5Record::obuId, 4).Byte(params.recordNum);
    frame.Finish(length);
}
