// Replies of the 内蒙古 variant: B3, B4, B5 and the B7 with the transaction
// records; B2 is read as 贵州 reads it.

#include "protocol/hebei/replies.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/framereader.h"
#include "protocol/kit/recordlist.h"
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

int CNeiMengGuProtocol::ParseB7(B7Record* record, const unsigned char* frame, int length)
{
    const kit::FrameReader reader(frame, length);
    if (reader.HasLength(neimenggu::kB7ShortLength)) {
        kit::CopyFields(reader, record, kit::Fields(hebei::kB7Head).first(hebei::kB7Count));
        return reader.LengthOf(neimenggu::kB7ShortLength);
    }
    // The count comes from the RSU: the records copied stop at what the
    // record holds and what arrived, the length returned still follows it.
    kit::CopyFields(reader, record, hebei::kB7Head);
    return kit::ParseRecordList(hebei::kB7Records, record, frame, length);
}
