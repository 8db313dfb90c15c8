// Replies of the 四川 variant: B2 and B5 in 北京's layouts, with their short
// forms (an error B2 cut after its status, a B5 that ends after the PSAM
// terminal number); B3, B4 and the B7 heartbeat in its own, which expect
// their full length whatever arrived.

#include "protocol/kit/fieldcopy.h"
#include "protocol/sichuan/replies.h"
#include "protocol/sichuan/sichuanprotocol.h"

int CSiChuanProtocol::ParseB2(B2Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(sichuan::kB2, record, frame, length);
}

int CSiChuanProtocol::ParseB3(B3Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(sichuan::kB3, record, frame, length);
}

int CSiChuanProtocol::ParseB4(B4Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(sichuan::kB4, record, frame, length);
}

int CSiChuanProtocol::ParseB5(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(beijing::kB5, record, frame, length);
}

int CSiChuanProtocol::ParseB5Alt(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(beijing::kB5Alt, record, frame, length);
}

int CSiChuanProtocol::ParseB7(B7Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(sichuan::kB7, record, frame, length);
}
