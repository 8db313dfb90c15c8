// Frames the 武汉 variant sends of its own: the 59-byte C6 with this
// variant's 0019 record, the exception C7 and the 000A write C8. C0 is
// 贵州's, C1 and C2 河北's.

#include <cstring>
#include <iterator>

#include "protocol/bcddatetime.h"
#include "protocol/kit/file0019head.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/laneamount.h"
#include "protocol/kit/passstation.h"
#include "protocol/kit/tradeparamssnapshot.h"
#include "protocol/wuhan/replies.h"
#include "protocol/wuhan/wuhanprotocol.h"

namespace {

// The version byte of the test data the C8 writes into the 000A file; the
// bytes after it count from 01.
constexpr unsigned char kFile000AVersion = 0x0A;

// The 40-byte record of the 0019 file.
struct File0019Record {
    static constexpr size_t kSize = wuhan::kFile0019Size - sizeof kit::kFile0019Head;
    enum : size_t {
        network = 0,        // 2
        station = 2,        // 2
        lane = 4,
        entryTime = 5,      // 4
        staff = 9,          // 3
        freeClass = 12,     // 免费车种类, 00
        payment = 13,       // 入口付费方式, 01
        entryClass = 14,    // 入口车种
        state = 15,         // the lane mode
        plate = 16,         // 12
        markStation = 28,   // 4, the first bytes of the mark station
        exitNetwork = 32,   // 2
        exitStation = 34,   // 2
        exitTime = 36,      // 4
    };
};
constexpr unsigned char kFreeClass = 0x00;
constexpr unsigned char kPayment = 0x01;

constexpr size_t kC6FieldsSize = std::size(g_byC6Fields);
constexpr size_t kC7FieldsSize = std::size(g_byC7Fields);
static_assert(C6Pos::passStation + File0019Record::kSize <= kC6FieldsSize);
static_assert(C7Pos::passStation + PassStationInfo::kSize <= kC7FieldsSize);

void WriteFile0019Record(unsigned char* record, const TradeParams& params, uint32_t seconds, const B4Record& b4)
{
    std::memcpy(record + File0019Record::network, params.networkNo, 2);
    std::memcpy(record + File0019Record::station, params.stationNo, 2);
    record[File0019Record::lane] = params.laneNo[0];
    kit::StoreBigEndian32(record + File0019Record::entryTime, seconds);
    std::memcpy(record + File0019Record::staff, params.staffNo, 3);
    record[File0019Record::freeClass] = kFreeClass;
    record[File0019Record::payment] = kPayment;
    record[File0019Record::entryClass] = b4.bytes[wuhan::kB4EntryClass];
    record[File0019Record::state] = params.laneMode;
    std::memcpy(record + File0019Record::plate, b4.bytes + B4Record::cardPlate, 12);
    std::memcpy(record + File0019Record::markStation, params.markStation, 4);
    std::memcpy(record + File0019Record::exitNetwork, params.networkNo, 2);
    std::memcpy(record + File0019Record::exitStation, params.stationNo, 2);
    // The exit is the moment the record is complete: the clock is read
    // again, so it can be a second past the entry.
    kit::StoreBigEndian32(record + File0019Record::exitTime, ReadUnixSeconds());
}

}  // namespace

void CWuHanProtocol::BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    // Positions 4-15 (division factor, trade sequence) are not part of this
    // C6 and keep what they held.
    std::memcpy(c6Fields + C6Pos::obuId, b4->bytes + B4Record::obuId, 4);
    unsigned char amount[4];
    kit::AmountInLaneModes(params, kit::kExitAndOpenLanes, amount);
    std::memcpy(c6Fields + C6Pos::amount, amount, 4);
    std::memcpy(c6Fields + C6Pos::tradeTime, clock.time.bytes, BcdDateTime::kSize);
    WriteFile0019Record(c6Fields + C6Pos::passStation, params, clock.unixSeconds, *b4);
    kit::FrameWriter frame(out);
    frame.Byte(0xC6)
        .Bytes(c6Fields + C6Pos::obuId, 4)
        .Bytes(c6Fields + C6Pos::amount, 4)
        .Bytes(kit::kFile0019Head, sizeof kit::kFile0019Head)
        .Bytes(c6Fields + C6Pos::passStation, File0019Record::kSize)
        .Bytes(c6Fields + C6Pos::tradeTime, BcdDateTime::kSize);
    frame.Finish(length);
}

void CWuHanProtocol::BuildC7(unsigned char* c7Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    std::memcpy(c7Fields + C7Pos::obuId, b4->bytes + B4Record::obuId, 4);
    std::memcpy(c7Fields + C7Pos::tradeTime, clock.time.bytes, BcdDateTime::kSize);
    // The national body, the class from the headed 0019 form's place.
    kit::WritePassStation(c7Fields, kC7FieldsSize, C7Pos::passStation,
                          kit::CardPassStation(params, clock.unixSeconds, *b4, B4Record::headedVehicleClass));
    kit::FrameWriter frame(out);
    frame.Byte(0xC7).Bytes(c7Fields + C7Pos::obuId, 4);
    kit::WriteFile0019(frame, c7Fields + C7Pos::passStation);
    frame.Bytes(c7Fields + C7Pos::tradeTime, BcdDateTime::kSize);
    frame.Finish(length);
}

void CWuHanProtocol::BuildC8(unsigned char* /*c8Fields*/, unsigned char* out, int* length)
{
    kit::FrameWriter frame(out);
    frame.Byte(0xC8).Bytes(g_b5Record.bytes + B5Record::obuId, 4).Byte(kFile000AVersion);
    for (size_t k = 1; k < wuhan::kFile000ASize; ++k)
        frame.Byte(static_cast<unsigned char>(k));
    frame.Finish(length);
}
