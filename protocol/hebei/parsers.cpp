// Replies of the 河北 variant parsed by their layouts in replies.h.

#include "protocol/hebei/hebeiprotocol.h"
#include "protocol/hebei/replies.h"
#include "protocol/kit/fieldcopy.h"

namespace {

// What every B4 of this variant is taken as: a card to answer, in a
// composite trade.
constexpr unsigned char kCardType = 0x00;
constexpr unsigned char kTradeType = 0x10;

}  // namespace

int CHeBeiProtocol::ParseB2(B2Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(hebei::kB2, record, frame, length);
}

int CHeBeiProtocol::ParseB3(B3Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(hebei::kB3, record, frame, length);
}

int CHeBeiProtocol::ParseB4(B4Record* record, const unsigned char* frame, int length)
{
    const int expected = kit::ParseReply(hebei::kB4, record, frame, length);
    record->bytes[B4Record::cardType] = kCardType;
    record->bytes[B4Record::tradeType] = kTradeType;
    return expected;
}

int CHeBeiProtocol::ParseB5(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(hebei::kB5, record, frame, length);
}

int CHeBeiProtocol::ParseB5Alt(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(hebei::kB5Alt, record, frame, length);
}

int CHeBeiProtocol::ParseB6(B6Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(hebei::kB6, record, frame, length);
}
