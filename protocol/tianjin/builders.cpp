// Frames the 天津 variant sends in its own form: the C2 with its fixed stop
// type, the C6 and the exception frame C7.

#include "protocol/kit/framewriter.h"
#include "protocol/kit/laneamount.h"
#include "protocol/kit/passstation.h"
#include "protocol/kit/trailedwrites.h"
#include "protocol/tianjin/tianjinprotocol.h"

namespace {

// Whatever the working record holds at the stop type's place.
constexpr unsigned char kStopType = 0x01;

}  // namespace

void CTianJinProtocol::BuildC2(unsigned char* c2Fields, unsigned char* out, int* length)
{
    kit::FrameWriter frame(out);
    frame.Byte(0xC2).Bytes(c2Fields, 4).Byte(kStopType);
    frame.Finish(length);
}

void CTianJinProtocol::BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    // The class of the plain block every B4 of this variant brings.
    kit::BuildTrailedC6(B4Record::plainVehicleClass, kit::kExitAndOpenLanes, c6Fields, b4, out, length);
}

void CTianJinProtocol::BuildC7(unsigned char* c7Fields, const B4Record* b4, unsigned char* out, int* length)
{
    kit::BuildTrailedC7(B4Record::plainVehicleClass, kit::kPassStationTail, c7Fields, b4, out, length);
}
