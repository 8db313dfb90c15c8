// Frames the 辽宁Quenby variant sends in its own form: the C0 with its fixed
// trade type, the C6 and the exception frame C7.

#include "protocol/bcddatetime.h"
#include "protocol/kit/c0head.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/trailedwrites.h"
#include "protocol/liaoningquenby/liaoningquenbyprotocol.h"

namespace {

// Sent in place of the configured trade mode.
constexpr unsigned char kTradeType = 0x01;

// Debited in exit (4) and combined (8) lanes; open lanes (6) are not.
constexpr unsigned char kDebitLanes[] = {4, 8};

constexpr unsigned char kC7Trailer[4] = {0x00, 0x00, 0x00, 0x00};

}  // namespace

void CLiaoNingQuenbyProtocol::BuildC0(TradeParams* params, unsigned char* out, int* length)
{
    kit::BuildC0(params, [](kit::FrameWriter& frame, const kit::C0Head&) { frame.Byte(kTradeType); }, out, length);
}

void CLiaoNingQuenbyProtocol::BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    kit::BuildTrailedC6(B4Record::plainVehicleClass, kDebitLanes, c6Fields, b4, out, length);
}

void CLiaoNingQuenbyProtocol::BuildC7(unsigned char* c7Fields, const B4Record* b4, unsigned char* out, int* length)
{
    kit::BuildTrailedC7(B4Record::plainVehicleClass, kC7Trailer, c7Fields, b4, out, length);
}
