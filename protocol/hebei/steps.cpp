// Decision steps of the 河北 variant.

#include "protocol/hebei/hebeiprotocol.h"
#include "protocol/variantflags.h"

namespace {

// Cards of this user type are written (C3), every other one is debited.
constexpr unsigned char kEntryUserType = 0x06;

}  // namespace

int CHeBeiProtocol::IsEntryTransaction(const B4Record* b4, const TradeParams* /*params*/)
{
    // Neither the lane mode nor the trade type counts; the engine tests for
    // non-zero.
    return b4->bytes[B4Record::cardUserType] == kEntryUserType ? -1 : 0;
}
