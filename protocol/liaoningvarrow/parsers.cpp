// Replies of the 辽宁Varrow variant: B3, B4 and B5; the B2 is read as 贵州
// reads it, the B7 in the shared layout with its short form.

#include "protocol/kit/fieldcopy.h"
#include "protocol/liaoningvarrow/liaoningvarrowprotocol.h"
#include "protocol/liaoningvarrow/replies.h"

int CLiaoNingVarrowProtocol::ParseB3(B3Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(liaoningvarrow::kB3, record, frame, length);
}

int CLiaoNingVarrowProtocol::ParseB4(B4Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(liaoningvarrow::kB4, record, frame, length);
}

int CLiaoNingVarrowProtocol::ParseB5(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(liaoningvarrow::kB5, record, frame, length);
}
