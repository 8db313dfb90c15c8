// Frames the 天津 variant sends in its own form: the C6 and the exception
// frame C7.

#include "protocol/kit/laneamount.h"
#include "protocol/kit/passstation.h"
#include "protocol/kit/trailedwrites.h"
#include "protocol/tianjin/tianjinprotocol.h"

void CTianJinProtocol::BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    // The class of the plain block every B4 of this variant brings.
    kit::BuildTrailedC6(B4Record::plainVehicleClass, kit::kExitAndOpenLanes, c6Fields, b4, out, length);
}

void CTianJinProtocol::BuildC7(unsigned char* c7Fields, const B4Record* b4, unsigned char* out, int* length)
{
    kit::BuildTrailedC7(B4Record::plainVehicleClass, kit::kPassStationTail, c7Fields, b4, out, length);
}
