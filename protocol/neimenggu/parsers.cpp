// Replies of the 内蒙古 variant: B3, B4 and B5; B2 is read as 贵州 reads
// it, B7 in the shared layout with its short form.

#include "protocol/kit/fieldcopy.h"
#include "protocol/neimenggu/neimengguprotocol.h"
#include "protocol/neimenggu/replies.h"

int CNeiMengGuProtocol::ParseB3(B3Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(neimenggu::kB3, record, frame, length);
}

int CNeiMengGuProtocol::ParseB4(B4Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(neimenggu::kB4, record, frame, length);
}

int CNeiMengGuProtocol::ParseB5(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(neimenggu::kB5, record, frame, length);
}
