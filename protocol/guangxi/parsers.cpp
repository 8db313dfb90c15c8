// Replies of the 广西 variant: B2, B3 and B4; the B5 is read as 贵州 reads
// it.

#include "protocol/guangxi/guangxiprotocol.h"
#include "protocol/guangxi/replies.h"
#include "protocol/kit/fieldcopy.h"

int CGuangXiProtocol::ParseB2(B2Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(guangxi::kB2, record, frame, length);
}

int CGuangXiProtocol::ParseB3(B3Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(guangxi::kB3, record, frame, length);
}

int CGuangXiProtocol::ParseB4(B4Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(guangxi::kB4, record, frame, length);
}
