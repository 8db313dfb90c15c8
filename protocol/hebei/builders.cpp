// Frames the 河北 variant sends in its own form: C0 without the trade mode,
// its own 59-byte C6 and the record read C7.

#include <iterator>

#include "protocol/bcddatetime.h"
#include "protocol/hebei/hebeiprotocol.h"
#include "protocol/kit/c0head.h"
#include "protocol/kit/file0019c6.h"
#include "protocol/kit/framewriter.h"
#include "protocol/kit/tradeparamssnapshot.h"

namespace {

// The 0019 file's last four bytes are reserved: zeros.
constexpr unsigned char kFile0019Reserved[4] = {};

constexpr size_t kC3FieldsSize = std::size(g_byC3Fields);
constexpr size_t kC3FieldsSent = C3Pos::passStation + PassStationInfo::kSize;  // 59
static_assert(kC3FieldsSent <= kC3FieldsSize);
static_assert(C7Pos::recordCount < std::size(g_byC7Fields));

}  // namespace

void CHeBeiProtocol::BuildC0(TradeParams* params, unsigned char* out, int* length)
{
    kit::BuildC0(params, nullptr, out, length);  // no trade mode and no tail
}

void CHeBeiProtocol::BuildC6(unsigned char* c6Fields, const B4Record* b4, unsigned char* out, int* length)
{
    kit::BuildFile0019C6(kFile0019Reserved, c6Fields, b4, out, length);
}

void CHeBeiProtocol::BuildC7(unsigned char* c7Fields, unsigned char* out, int* length)
{
    const unsigned char recordCount = kit::SnapshotTradeParams(&g_tradeParams).recordNum;
    c7Fields[C7Pos::recordCount] = recordCount;
    kit::FrameWriter frame(out);
    frame.Byte(0xC7).Bytes(g_b5Record.bytes + B5Record::obuId, 4).Byte(recordCount);
    frame.Finish(length);
}
