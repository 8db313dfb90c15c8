// Replies of the 辽宁Varrow variant: B3, B4, B5 and the B7 with the
// transaction records; the B2 is read as 贵州 reads it.

#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/framereader.h"
#include "protocol/kit/recordlist.h"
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

int CLiaoNingVarrowProtocol::ParseB7(B7Record* record, const unsigned char* frame, int length)
{
    const kit::FrameReader reader(frame, length);
    kit::CopyFields(reader, record, liaoningvarrow::kB7Head);
    if (reader.HasLength(liaoningvarrow::kShortLength))
        return reader.LengthOf(liaoningvarrow::kShortLength);
    kit::CopyFields(reader, record, liaoningvarrow::kB7Count);
    // The count comes from the RSU: the list copies what the record holds
    // and what arrived, and asks for the length the count makes.
    return kit::ParseRecordList(liaoningvarrow::kB7Records, record, frame, length);
}
