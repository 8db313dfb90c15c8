// Replies of the 云南 variant read by its own layouts: B4, B6 and B9. B2,
// B3, B5 and B7 are read as the variants named in the unit read them.

#include "protocol/kit/fieldcopy.h"
#include "protocol/yunnan/replies.h"
#include "protocol/yunnan/yunnanprotocol.h"

int CYunNanProtocol::ParseB4(B4Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(yunnan::kB4, record, frame, length);
}

int CYunNanProtocol::ParseB6(B6Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(yunnan::kB6, record, frame, length);
}

int CYunNanProtocol::ParseB9(B9Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(yunnan::kB9Reply, record, frame, length);
}
