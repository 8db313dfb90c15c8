// Replies of the 四川 variant that are its own: B3, B4 and the B7 heartbeat.
// None has a short form; each expects its full length whatever arrived.

#include "protocol/kit/fieldcopy.h"
#include "protocol/sichuan/replies.h"
#include "protocol/sichuan/sichuanprotocol.h"

int CSiChuanProtocol::ParseB3(B3Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(sichuan::kB3, record, frame, length);
}

int CSiChuanProtocol::ParseB4(B4Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(sichuan::kB4, record, frame, length);
}

int CSiChuanProtocol::ParseB7(B7Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(sichuan::kB7, record, frame, length);
}
