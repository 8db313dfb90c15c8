// Decision steps of the 湖南 variant; its B4 exception step is 广西's.

#include "protocol/hunan/hunanprotocol.h"

namespace {

// Where the start type lies in a C1 body.
constexpr int kC1StartType = 5;
// The start type of the C1 that answers a B0.
constexpr unsigned char kStartTypeAfterB0 = 0x02;

}  // namespace

int CHuNanProtocol::IsEntryTransaction(const B4Record* /*b4*/, const TradeParams* /*params*/)
{
    return 0;  // every B4 is debited with C6, entry lanes with an amount of 0
}

int CHuNanProtocol::OnB0(unsigned char* buffer, int* length)
{
    kit::AnswerB0WithC1<&BuildC1>(buffer, length);
    buffer[kC1StartType] = kStartTypeAfterB0;
    return 0;
}
