// Replies of the 武汉 variant parsed by their layouts in replies.h. B2 knows
// the 11-byte short form; the others expect their full length whatever
// arrived.

#include "protocol/kit/fieldcopy.h"
#include "protocol/wuhan/replies.h"
#include "protocol/wuhan/wuhanprotocol.h"

int CWuHanProtocol::ParseB2(B2Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(wuhan::kB2, record, frame, length);
}

int CWuHanProtocol::ParseB4(B4Record* record, const unsigned char* frame, int length)
{
    // Card type, trade type and the physical card fields are not in this
    // B4: they keep what they held, the card type the 00 the trade thread
    // starts with, so every good B4 is answered.
    return kit::ParseReply(wuhan::kB4, record, frame, length);
}

int CWuHanProtocol::ParseB5(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(wuhan::kB5, record, frame, length);
}

int CWuHanProtocol::ParseB8(B8Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(wuhan::kB8, record, frame, length);
}
