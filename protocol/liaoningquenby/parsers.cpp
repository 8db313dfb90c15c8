// The B4 of the 辽宁Quenby variant; its other replies are read as 北京 and
// the national variant read them.

#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/passstationforms.h"
#include "protocol/liaoningquenby/liaoningquenbyprotocol.h"
#include "protocol/liaoningquenby/replies.h"

int CLiaoNingQuenbyProtocol::ParseB4(B4Record* record, const unsigned char* frame, int length)
{
    const int cardLength = kit::ParseReply(liaoningquenby::kB4Card, record, frame, length);
    if (record->bytes[B4Record::status] != 0)
        return cardLength;
    return kit::ParseReply(kit::PassStationFormOf(liaoningquenby::kB4PassStationForms, *record), record, frame,
                           length);
}
