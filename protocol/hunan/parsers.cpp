// Replies of the 湖南 variant: B2 to B5 and B9.

#include "protocol/hunan/hunanprotocol.h"
#include "protocol/hunan/replies.h"
#include "protocol/kit/fieldcopy.h"

// A 12-byte frame counts as the short form by length alone; otherwise the expected length is 51.
int CHuNanProtocol::ParseB2(B2Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(hunan::kB2, record, frame, length);
}

int CHuNanProtocol::ParseB3(B3Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(hunan::kB3, record, frame, length);
}

// The 43-byte 0019 file fills offsets 60 to 102; two more bytes make up the 105.
int CHuNanProtocol::ParseB4(B4Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(hunan::kB4, record, frame, length);
}

// Also serves as ParseB5Alt; with no short form, a failure status still expects 48.
int CHuNanProtocol::ParseB5(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(hunan::kB5, record, frame, length);
}

int CHuNanProtocol::ParseB9(B9Record* /*record*/, const unsigned char* /*frame*/, int length)
{
    // A fixed length here would reject B9 frames of other sizes.
    return length;
}
