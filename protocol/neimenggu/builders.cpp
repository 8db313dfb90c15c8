// Frames the 内蒙古 variant sends of its own: the entry write C3 and the
// deduction C6. Both carry the card's 0019 file whole, its head, the
// pass-station body and one byte 00 where the file's reserved bytes begin.

#include "protocol/kit/cardfileframes.h"
#include "protocol/kit/file0019head.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/laneamount.h"
#include "protocol/neimenggu/neimengguprotocol.h"

namespace {

constexpr unsigned char kFirstReserved = 0x00;

void WriteCardFile(kit::FrameWriter& frame, const unsigned char* passStation)
{
    frame.Bytes(kit::kFile0019Head, sizeof kit::kFile0019Head)
        .Bytes(passStation, PassStationInfo::kSize)
        .Byte(kFirstReserved);
}

constexpr kit::CardFileForm kCardFileThenTime{WriteCardFile, false};

}  // namespace

void CNeiMengGuProtocol::BuildC3(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length)
{
    kit::BuildCardFileC3(B4Record::headedVehicleClass, kCardFileThenTime, c3Fields, b4, out, length);
}

void CNeiMengGuProtocol::BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    kit::BuildCardFileDeduction(0xC6, B4Record::headedVehicleClass, kit::kExitAndOpenLanes, kCardFileThenTime, c6Fields,
                                b4, out, length);
}
