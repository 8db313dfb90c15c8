// Replies of the 北京 variant: B2 to B5. B2 knows the 11-byte short form and
// ParseB5 a 21-byte form that ends after the PSAM terminal number; the
// others have none.

#include "protocol/beijing/beijingprotocol.h"
#include "protocol/beijing/localcard.h"
#include "protocol/beijing/replies.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/framereader.h"
#include "protocol/kit/national/replies.h"

int CBeiJingProtocol::ParseB2(B2Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(beijing::kB2, record, frame, length);
}

int CBeiJingProtocol::ParseB3(B3Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kit::national::kB3, record, frame, length);
}

int CBeiJingProtocol::ParseB4(B4Record* record, const unsigned char* frame, int length)
{
    const kit::FrameReader reader(frame, length);
    kit::CopyFields(reader, record, kit::national::kReplyHead);
    kit::CopyFields(reader, record, beijing::kB4Card);
    const bool local = beijing::IsLocalIssuer(record->bytes + B4Record::issuerCopy);
    return kit::ParseReply(local ? beijing::kB4Local : beijing::kB4Other, record, frame, length);
}

int CBeiJingProtocol::ParseB5(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(beijing::kB5, record, frame, length);
}

int CBeiJingProtocol::ParseB5Alt(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(beijing::kB5Alt, record, frame, length);
}
