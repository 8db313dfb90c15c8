// Frames the 广西 variant sends of its own: C0, C3 and C6. The
// exception frames C8 and C9 are built by the B4 exception step.

#include "protocol/guangxi/guangxiprotocol.h"
#include "protocol/guizhou/guizhouprotocol.h"
#include "protocol/kit/c0head.h"
#include "protocol/kit/cardfileframes.h"

namespace {

// Debited in exit, open and combined lanes.
constexpr unsigned char kDebitLanes[] = {4, 6, 8};

}  // namespace

void CGuangXiProtocol::BuildC0(TradeParams* params, unsigned char* out, int* length)
{
    kit::BuildC0(params, nullptr, out, length);  // and nothing after the channel
}

void CGuangXiProtocol::BuildC3(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length)
{
    // The 贵州 entry-write layout, with the class where this variant's B4
    // parser puts it (the headed 0019 form).
    CGuiZhouProtocol::BuildC3WithClassAt(B4Record::headedVehicleClass, c3Fields, b4, out, length);
}

void CGuangXiProtocol::BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    kit::BuildCardFileDeduction(0xC6, B4Record::headedVehicleClass, kDebitLanes, kit::kBodyThenTime, c6Fields, b4, out,
                                length);
}
