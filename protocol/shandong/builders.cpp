// Frames the 山东 variant sends in its own form: C3 and C6 with the entry
// PSAM where its own 0019 file has it, and the exception frame C7.

#include <cstring>

#include "protocol/heilongjiang/replies.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/tradeparamssnapshot.h"
#include "protocol/records.h"
#include "protocol/shandong/shandongprotocol.h"

namespace {

// The B4 brings the card's 0019 file in 40 bytes, without a head, as C3 and
// C6 write it: the entry PSAM number at its bytes 12-17 and the entry
// sequence at 18, after the class at 10 (PassStationInfoPsam).
constexpr size_t kFile0019 = B4Record::file0019;
constexpr size_t kEntryPsamNo = kFile0019 + PassStationInfoPsam::entryPsamNo;
constexpr size_t kEntrySequence = kFile0019 + PassStationInfoPsam::entrySequence;
static_assert(kFile0019 + PassStationInfoPsam::vehicleClass == heilongjiang::kBlockVehicleClass);

// 黑龙江 reads the entry PSAM and sequence three bytes further on, where a
// file with a three-byte head would have them; its writes take them from
// there. Everything else of the B4 stands as it came.
B4Record WithEntryPsamWhereHeiLongJiangReadsIt(const B4Record& b4)
{
    B4Record moved = b4;
    std::memcpy(moved.bytes + heilongjiang::kBlockEntryPsamNo, b4.bytes + kEntryPsamNo, 6);
    moved.bytes[heilongjiang::kBlockEntrySequence] = b4.bytes[kEntrySequence];
    return moved;
}

}  // namespace

void CShanDongProtocol::BuildC3(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const B4Record card = WithEntryPsamWhereHeiLongJiangReadsIt(*b4);
    CHeiLongJiangProtocol::BuildC3(c3Fields, &card, out, length);
}

void CShanDongProtocol::BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const B4Record card = WithEntryPsamWhereHeiLongJiangReadsIt(*b4);
    CHeiLongJiangProtocol::BuildC6(c6Fields, &card, out, length);
}

void CShanDongProtocol::BuildC7(unsigned char* /*c7Fields*/, unsigned char* out, int* length)
{
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    kit::FrameWriter frame(out);
    // The card trade serial: the first two bytes of the trade sequence.
    frame.Byte(0xC7).Bytes(g_b4Record.bytes + B4Record::obuId, 4).Bytes(params.tradeSequence, 2);
    frame.Finish(length);
}
