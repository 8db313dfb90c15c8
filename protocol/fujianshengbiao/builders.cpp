// Frames of the 福建省标 variant that differ from 福建国标: C3 with the
// card's file 0012, the short C6, and the exception frames C7 and C8. Every
// class this variant sends is the entry class its B4 parser stores at
// B4Record 142.

#include <cstring>
#include <iterator>

#include "protocol/bcddatetime.h"
#include "protocol/fujianshengbiao/fujianshengbiaoprotocol.h"
#include "protocol/kit/file0019head.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/laneamount.h"
#include "protocol/kit/passstation.h"
#include "protocol/kit/tradeparamssnapshot.h"

namespace {

constexpr size_t kVehicleClass = B4Record::plainVehicleClass;  // 142

// File 0012 body: a pass-station body whose plate runs on for two more
// bytes (14 from B4Record 45), then the entry terminal number.
constexpr size_t kPlateSize = 14;
constexpr size_t kPlateTail = kPlateSize - 12;
constexpr unsigned char kEntryTerminal[6] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
constexpr size_t kFile0012Size = PassStationInfo::kSize + kPlateTail + sizeof kEntryTerminal;  // 44
constexpr size_t kC3Body = C3Pos::passStation;
static_assert(kC3Body + kFile0012Size <= std::size(g_byC3Fields));

constexpr size_t kC6PassStation = C6Pos::passStation;
static_assert(kC6PassStation + PassStationInfo::kSize <= std::size(g_byC6Fields));

constexpr CFuJianCommon::WriteFileLayout kC7Layout{0xC7, C7Pos::writeFileParam, C7Pos::passStation, kVehicleClass};

// The OBUID, the lane-mode amount and the pass-station body that C6 and C8
// take from g_byC6Fields.
void WriteDeductionFields(unsigned char* c6Fields, const B4Record& b4, const TradeParams& params,
                          uint32_t entrySeconds)
{
    std::memcpy(c6Fields + C6Pos::obuId, b4.bytes + B4Record::obuId, 4);
    unsigned char amount[4];
    kit::AmountInLaneModes(params, kit::kExitAndOpenLanes, amount);
    std::memcpy(c6Fields + C6Pos::amount, amount, sizeof amount);
    kit::WritePassStation(c6Fields, std::size(g_byC6Fields), kC6PassStation,
                          kit::CardPassStation(params, entrySeconds, b4, kVehicleClass));
}

}  // namespace

void CFuJianShengBiaoProtocol::BuildC3(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    std::memcpy(c3Fields + C3Pos::obuId, b4->bytes + B4Record::obuId, 4);
    unsigned char* body = c3Fields + kC3Body;
    kit::WritePassStation(body, kFile0012Size, 0,
                          kit::CardPassStation(params, clock.unixSeconds, *b4, kVehicleClass));
    std::memcpy(body + PassStationInfo::kSize, b4->bytes + B4Record::cardPlate + 12, kPlateTail);
    std::memcpy(body + PassStationInfo::kSize + kPlateTail, kEntryTerminal, sizeof kEntryTerminal);

    kit::FrameWriter frame(out);
    frame.Byte(0xC3).Bytes(c3Fields + C3Pos::obuId, 4).Bytes(body, kFile0012Size);
    frame.Finish(length);
}

void CFuJianShengBiaoProtocol::BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    WriteDeductionFields(c6Fields, *b4, params, clock.unixSeconds);

    kit::FrameWriter frame(out);
    frame.Byte(0xC6)
        .Bytes(c6Fields + C6Pos::obuId, 4)
        .Bytes(c6Fields + C6Pos::amount, 4)
        .Bytes(c6Fields + kC6PassStation, CFuJianCommon::kPassStationHeadSize);
    frame.Finish(length);
}

void CFuJianShengBiaoProtocol::BuildC7(unsigned char* c7Fields, const B4Record* b4, unsigned char* out, int* length)
{
    CFuJianCommon::BuildWriteFile(kC7Layout, c7Fields, std::size(g_byC7Fields), b4, out, length);
}

void CFuJianShengBiaoProtocol::BuildC8(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    // The amount is worked out for the TAC check but not sent.
    WriteDeductionFields(c6Fields, *b4, params, clock.unixSeconds);
    std::memcpy(c6Fields + C6Pos::tradeTime, clock.time.bytes, BcdDateTime::kSize);

    kit::FrameWriter frame(out);
    frame.Byte(0xC8)
        .Bytes(c6Fields + C6Pos::obuId, 4)
        .Bytes(c6Fields + C6Pos::tradeTime, BcdDateTime::kSize);
    kit::WriteFile0019Body(frame, c6Fields + kC6PassStation);
    frame.Finish(length);
}
