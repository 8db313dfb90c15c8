/*
 * Builds the C6 that carries the whole 0019 file, filling the working record first and copying the
 * frame from it.
 */
#include "file0019c6.h"

#include "protocol/bcddatetime.h"
#include "protocol/kit/deductionhead.h"
#include "protocol/kit/file0019head.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/tradeparamssnapshot.h"

namespace kit {

void BuildFile0019C6(const unsigned char (&closing)[4], unsigned char* c6Fields, const B4Record* b4,
                     unsigned char* out, int* length)
{
    const TradeClockReading clock = ReadTradeClock();
    const TradeParams params = SnapshotTradeParams(&g_tradeParams);
    WriteDeductionFields(c6Fields, *b4, params, clock, B4Record::headedVehicleClass);
    FrameWriter frame(out);
    // The parts add up to 1 + 4 + 4 + 7 here, then 3 + 36 + 4 from WriteFile0019, 59 bytes in all.
    frame.Byte(0xC6)
        .Bytes(c6Fields + C6Pos::obuId, 4)
        .Bytes(c6Fields + C6Pos::amount, 4)
        .Bytes(c6Fields + C6Pos::tradeTime, BcdDateTime::kSize);
    WriteFile0019(frame, c6Fields + C6Pos::passStation, closing);
    frame.Finish(length);
}

}  // namespace kit
