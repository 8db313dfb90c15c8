// The 陕西 B2; B3, B4 and B5 are read as 内蒙古 reads them.

#include "protocol/kit/fieldcopy.h"
#include "protocol/shaanxi/replies.h"
#include "protocol/shaanxi/shaanxiprotocol.h"

int CShaanXiProtocol::ParseB2(B2Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(shaanxi::kB2, record, frame, length);
}
