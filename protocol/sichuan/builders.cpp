// Frames the 四川 variant sends in its own form: the C0 that names the link,
// the 75-byte C3 and the 127-byte C6 or C7; C1 is the kit's, C2 河北's.

#include <cstring>
#include <iterator>

#include "link/linkfacade.h"
#include "protocol/bcddatetime.h"
#include "protocol/kit/c0head.h"
#include "protocol/kit/deductionhead.h"
#include "protocol/kit/file0019head.h"
#include "protocol/kit/entryframe.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/passstation.h"
#include "protocol/kit/tradeparamssnapshot.h"
#include "protocol/sichuan/sichuanprotocol.h"

std::atomic<int> g_bSiChuanNextIsC7{0};

namespace {

// Fixed test bytes the RSU expects after the fields: 1, 2, ... count.
constexpr size_t kC3Tail = 12;
constexpr size_t kC6Tail = 7;
constexpr size_t kC6Data = 50;
// The C0 ends with five bytes that hold their own body positions.
constexpr unsigned char kC0Tail[5] = {0x11, 0x12, 0x13, 0x14, 0x15};

// The link type (01 serial, 02 TCP) and kC0Tail; the trade mode is not sent.
void WriteC0Tail(kit::FrameWriter& frame, const kit::C0Head& /*head*/)
{
    frame.Byte(static_cast<unsigned char>(g_nTransport.load() + 1)).Bytes(kC0Tail, sizeof kC0Tail);
}

// The C6 and C7 frames carry these three zero bytes, which the working
// record keeps at 70 to 72.
constexpr size_t kC6Zeros = 70, kC6ZerosSize = 3;

constexpr size_t kC3FieldsSize = std::size(g_byC3Fields);
constexpr size_t kC6FieldsSize = std::size(g_byC6Fields);
static_assert(C3Pos::passStation + PassStationInfo::kSize <= kC3FieldsSize);
static_assert(kC6Zeros + kC6ZerosSize <= kC6FieldsSize);

void CountFromOne(kit::FrameWriter& frame, size_t count)
{
    for (size_t i = 1; i <= count; ++i)
        frame.Byte(static_cast<unsigned char>(i));
}

}  // namespace

void CSiChuanProtocol::BuildC0(TradeParams* params, unsigned char* out, int* length)
{
    kit::BuildC0(params, WriteC0Tail, out, length);
}

void CSiChuanProtocol::BuildC3(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    kit::WriteEntryFields(c3Fields, *b4, params, clock, B4Record::headedVehicleClass);
    std::memcpy(c3Fields + C3Pos::divisionFactor, params.cpuDivFactor, 8);
    std::memcpy(c3Fields + C3Pos::tradeSequence, params.tradeSequence, 4);
    kit::FrameWriter frame(out);
    frame.Byte(0xC3)
        .Bytes(c3Fields, C3Pos::passStation)
        .Bytes(kit::kFile0019Head, sizeof kit::kFile0019Head)
        .Bytes(c3Fields + C3Pos::passStation, PassStationInfo::kSize);
    CountFromOne(frame, kC3Tail);
    frame.Finish(length);
}

void CSiChuanProtocol::BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    // Every call turns the flag, whichever transaction it serves.
    const bool c7 = g_bSiChuanNextIsC7.fetch_xor(1) != 0;
    std::memcpy(c6Fields + C6Pos::divisionFactor, params.cpuDivFactor, 8);
    std::memcpy(c6Fields + C6Pos::tradeSequence, params.tradeSequence, 4);
    kit::WriteDeductionFields(c6Fields, *b4, params, clock, B4Record::headedVehicleClass);
    std::memset(c6Fields + kC6Zeros, 0, kC6ZerosSize);
    kit::FrameWriter frame(out);
    frame.Byte(c7 ? 0xC7 : 0xC6)
        .Bytes(c6Fields, C6Pos::passStation)
        .Bytes(kit::kFile0019Head, sizeof kit::kFile0019Head)
        .Bytes(c6Fields + C6Pos::passStation, PassStationInfo::kSize);
    CountFromOne(frame, kC6Tail);
    frame.Bytes(c6Fields + kC6Zeros, kC6ZerosSize);
    CountFromOne(frame, kC6Data);
    frame.Finish(length);
}
