// The 山东 B3 and B6; B2, B4 and B5 are read as 黑龙江 reads them.

#include "protocol/kit/fieldcopy.h"
#include "protocol/shandong/replies.h"
#include "protocol/shandong/shandongprotocol.h"

int CShanDongProtocol::ParseB3(B3Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(shandong::kB3, record, frame, length);
}

int CShanDongProtocol::ParseB6(B6Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(shandong::kB6, record, frame, length);
}
