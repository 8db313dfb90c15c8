// The 山西 B4; B2, B3 and B5 are read as 陕西, the national variant and 北京
// read them.

#include "protocol/kit/fieldcopy.h"
#include "protocol/shanxi/replies.h"
#include "protocol/shanxi/shanxiprotocol.h"

int CShanXiProtocol::ParseB4(B4Record* record, const unsigned char* frame, int length)
{
    // The card type just copied says how much of the 0019 file follows,
    // whatever the status.
    const int cardLength = kit::ParseReply(shanxi::kB4Card59, record, frame, length);
    switch (record->bytes[B4Record::cardType]) {
    case 0x00:
        return kit::ParseReply(shanxi::kB4CpuCard, record, frame, length);
    case 0x01:
        return kit::ParseReply(shanxi::kB4Type01Card, record, frame, length);
    default:
        return cardLength;
    }
}
