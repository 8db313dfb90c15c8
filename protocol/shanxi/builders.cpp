// Frames the 山西 variant sends of its own: the deduction C6 and the
// exception C7.

#include <cstring>
#include <iterator>

#include "protocol/bcddatetime.h"
#include "protocol/kit/deductionhead.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/tradeparamssnapshot.h"
#include "protocol/shanxi/shanxiprotocol.h"

namespace {

// The 0019 file's vehicle kind and three reserved bytes, after its body.
constexpr size_t kFile0019Kind = B4Record::file0019 + PassStationInfo::kSize;
// With the 36-byte body before them, these four bytes complete the 40 bytes of the 0019 file that
// a type 00 card brings.
constexpr size_t kFile0019KindSize = 4;
static_assert(kFile0019Kind + kFile0019KindSize <= B4Record::kSize);
static_assert(C6Pos::passStation + PassStationInfo::kSize <= std::size(g_byC6Fields));
static_assert(C6Pos::tradeTime + BcdDateTime::kSize <= std::size(g_byC6Fields));

}  // namespace

// The body adds up to 1 + 4 + 4 + 36 + 4 + 7 = 56 bytes.
void CShanXiProtocol::BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    // Must come before the frame is written, which takes all but the vehicle kind bytes from
    // c6Fields. The trade time left there is what a later BuildC7 sends.
    kit::WriteDeductionFields(c6Fields, *b4, params, clock, B4Record::plainVehicleClass);

    kit::FrameWriter frame(out);
    frame.Byte(0xC6)
        .Bytes(c6Fields + C6Pos::obuId, 4)
        .Bytes(c6Fields + C6Pos::amount, 4)
        .Bytes(c6Fields + C6Pos::passStation, PassStationInfo::kSize)
        .Bytes(b4->bytes + kFile0019Kind, kFile0019KindSize)
        .Bytes(c6Fields + C6Pos::tradeTime, BcdDateTime::kSize);
    frame.Finish(length);
}

// Needs an earlier BuildC6 on the same c6Fields; the exception turns ensure one by starting with
// C6.
void CShanXiProtocol::BuildC7(unsigned char* c7Fields, const unsigned char* c6Fields, const B4Record* b4,
                              unsigned char* out, int* length)
{
    // The OBUID comes from the current B4, so only the time is carried over from the earlier C6.
    std::memcpy(c7Fields + C7Pos::obuId, b4->bytes + B4Record::obuId, 4);
    kit::FrameWriter frame(out);
    frame.Byte(0xC7).Bytes(c7Fields + C7Pos::obuId, 4).Bytes(c6Fields + C6Pos::tradeTime, BcdDateTime::kSize);
    frame.Finish(length);
}
