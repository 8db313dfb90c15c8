// Frames the 辽宁Varrow variant sends of its own: the 59-byte C6 and the
// record-read C7. C0 to C3 are its neighbours'.

#include <iterator>

#include "protocol/kit/file0019c6.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/passstation.h"
#include "protocol/liaoningvarrow/liaoningvarrowprotocol.h"

namespace {

// The record read always asks for one record.
constexpr unsigned char kRecordCount = 0x01;

static_assert(C7Pos::recordCount < std::size(g_byC7Fields));

}  // namespace

void CLiaoNingVarrowProtocol::BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    kit::BuildFile0019C6(kit::kPassStationTail, c6Fields, b4, out, length);
}

void CLiaoNingVarrowProtocol::BuildC7(unsigned char* c7Fields, unsigned char* out, int* length)
{
    c7Fields[C7Pos::recordCount] = kRecordCount;
    kit::FrameWriter frame(out);
    frame.Byte(0xC7).Bytes(g_b5Record.bytes + B5Record::obuId, 4).Byte(kRecordCount);
    frame.Finish(length);
}
