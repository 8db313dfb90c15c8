// Frames the national-standard variant sends: C0, C3, C6 and the C6 after
// B6; C1, C2 and the antenna frames are the kit's.

#include <cstring>
#include <iterator>

#include "protocol/bcddatetime.h"
#include "protocol/guobiao/guobiaoprotocol.h"
#include "protocol/kit/c0head.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/laneamount.h"
#include "protocol/kit/passstation.h"
#include "protocol/kit/tradeparamssnapshot.h"

namespace {

constexpr unsigned char kGantryHex[3] = {0x00, 0x00, 0x01};

// The national C0 tail after the channel.
void WriteC0Tail(kit::FrameWriter& frame, const kit::C0Head& head)
{
    frame.Byte(head.tradeMode)
        .Byte(0x00)             // Worktype
        .Bytes(kGantryHex, 3)   // GantryHex
        .Zeros(2)               // MarkID
        .Zeros(2);              // Reserved
}

constexpr size_t kC3FieldsSize = std::size(g_byC3Fields);
constexpr size_t kC6FieldsSize = std::size(g_byC6Fields);
constexpr size_t kC3FieldsSent = C3Pos::passStation + PassStationInfo::kSize;  // 59
constexpr size_t kC6FieldsSent = C6Pos::passStation + PassStationInfo::kSize;  // 63
static_assert(kC3FieldsSent <= kC3FieldsSize && kC6FieldsSent <= kC6FieldsSize);

// Fields 0-15 of a C3 or C6 working record: OBUID, CPU card division factor
// and trade sequence number.
void WriteCardHead(unsigned char* fields, const unsigned char* obuId, const TradeParams& params)
{
    std::memcpy(fields + C6Pos::obuId, obuId, 4);
    std::memcpy(fields + C6Pos::divisionFactor, params.cpuDivFactor, 8);
    std::memcpy(fields + C6Pos::tradeSequence, params.tradeSequence, 4);
}

// Lays out the C6 working record (after B4 and after B6 alike): OBUID,
// division factor, amount, trade time, pass-station body.
void WriteC6Fields(unsigned char* c6Fields, const unsigned char* obuId, const TradeParams& params,
                   const TradeClockReading& clock, unsigned char vehicleClass, const unsigned char* plate)
{
    std::memcpy(c6Fields + C6Pos::obuId, obuId, 4);
    std::memcpy(c6Fields + C6Pos::divisionFactor, params.cpuDivFactor, 8);
    unsigned char amount[4];
    kit::AmountInLaneModes(params, kit::kExitAndOpenLanes, amount);
    std::memcpy(c6Fields + C6Pos::amount, amount, 4);
    std::memcpy(c6Fields + C6Pos::tradeTime, clock.time.bytes, BcdDateTime::kSize);
    kit::WritePassStation(c6Fields, kC6FieldsSize, C6Pos::passStation,
                          {&params, clock.unixSeconds, vehicleClass, plate});
}

}  // namespace

void CGuoBiaoProtocol::BuildC0(TradeParams* params, unsigned char* out, int* length)
{
    kit::BuildC0(params, WriteC0Tail, out, length);
}

void CGuoBiaoProtocol::BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    WriteCardHead(c6Fields, b4->bytes + B4Record::obuId, params);
    // The class is read at the headed form's position whatever the form the
    // card's 0019 file came in.
    WriteC6Fields(c6Fields, b4->bytes + B4Record::obuId, params, clock, b4->bytes[B4Record::headedVehicleClass],
                  b4->bytes + B4Record::cardPlate);
    kit::FrameWriter frame(out);
    frame.Byte(0xC6).Bytes(c6Fields, kC6FieldsSent);
    frame.Finish(length);
}

void CGuoBiaoProtocol::BuildAfterB6(unsigned char* c6Fields, const B6Record* b6, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    WriteC6Fields(c6Fields, b6->bytes + B6Record::obuId, params, clock, b6->bytes[B6Record::vehicleClass],
                  b6->bytes + B6Record::plate);
    kit::FrameWriter frame(out);
    frame.Byte(0xC6)
        .Bytes(c6Fields + C6Pos::obuId, 4)
        .Bytes(c6Fields + C6Pos::divisionFactor, 8)
        .Byte(0x00)                              // WriteRecord
        .Bytes(c6Fields + C6Pos::amount, 4)
        .Zeros(3)                                // ETC门架编号
        .Zeros(3)                                // 省内累计金额
        .Bytes(c6Fields + C6Pos::tradeTime, BcdDateTime::kSize)
        .Bytes(c6Fields + C6Pos::passStation, PassStationInfo::kSize)
        .Zeros(28);                              // the pass-station block is 64 bytes
    frame.Finish(length);
}
