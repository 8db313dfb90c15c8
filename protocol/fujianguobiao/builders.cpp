// Frames of the 福建国标 variant that differ from 福建省标: C3 and C6 with a
// whole pass-station body and four reserved bytes, and the exception frames
// C7 and C8. Every class this variant sends is the entry class of the headed
// 0019 form its B4 parser stores, at B4Record 145.

#include <cstring>

#include "protocol/fujianguobiao/fujianguobiaoprotocol.h"
#include "protocol/guizhou/guizhouprotocol.h"
#include "protocol/kit/cardfileframes.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/laneamount.h"
#include "protocol/kit/tradeparamssnapshot.h"

namespace {

constexpr size_t kVehicleClass = B4Record::headedVehicleClass;  // 145

// C6 and C8 alike: type, OBUID, lane-mode amount, trade time, pass-station
// body and the reserved bytes, laid out in g_byC6Fields first.
void BuildDeduction(unsigned char type, unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    kit::BuildCardFileDeduction(type, kVehicleClass, kit::kExitAndOpenLanes, kit::kTimeThenBody, c6Fields, b4, out,
                                length);
}

}  // namespace

void CFuJianGuoBiaoProtocol::BuildC3(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length)
{
    // The 贵州 entry-write layout, with the class of the headed 0019 form.
    CGuiZhouProtocol::BuildC3WithClassAt(kVehicleClass, c3Fields, b4, out, length);
}

void CFuJianGuoBiaoProtocol::BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    BuildDeduction(0xC6, c6Fields, b4, out, length);
}

void CFuJianGuoBiaoProtocol::BuildC7(unsigned char* c7Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    std::memcpy(c7Fields + C7Pos::obuId, b4->bytes + B4Record::obuId, 4);
    kit::FrameWriter frame(out);
    // Only the first two bytes of the trade sequence number go out.
    frame.Byte(0xC7).Bytes(c7Fields + C7Pos::obuId, 4).Bytes(params.tradeSequence, 2);
    frame.Finish(length);
}

void CFuJianGuoBiaoProtocol::BuildC8(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    BuildDeduction(0xC8, c6Fields, b4, out, length);
}
