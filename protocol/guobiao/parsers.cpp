// Replies of the national-standard variant: B2 to B6, in the national
// layouts. None of these parsers has a short error form.

#include "protocol/guobiao/guobiaoprotocol.h"
#include "protocol/kit/b4passstation.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/framereader.h"
#include "protocol/kit/national/replies.h"

namespace {

namespace national = kit::national;

constexpr kit::Reply kB5{national::kB5Head, national::kB5Rest, national::kB5Length};

// The headed pass-station file is the three-byte head and the body.
constexpr size_t kB4Headed = 39;

}  // namespace

int CGuoBiaoProtocol::ParseB2(B2Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(national::kB2, record, frame, length);
}

int CGuoBiaoProtocol::ParseB3(B3Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(national::kB3, record, frame, length);
}

int CGuoBiaoProtocol::ParseB4(B4Record* record, const unsigned char* frame, int length)
{
    return kit::ParseB4PassStation(national::kB4Card, national::kB4PassStation, kB4Headed, record, frame, length);
}

int CGuoBiaoProtocol::ParseB5(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB5, record, frame, length);
}

int CGuoBiaoProtocol::ParseB6(B6Record* record, const unsigned char* frame, int length)
{
    const kit::FrameReader reader(frame, length);
    kit::CopyFields(reader, record, national::kB6Head);
    kit::CopyFields(reader, record, national::kB6Card);
    kit::CopyFields(reader, record, national::kB6Tail);
    // A B6 is accepted at any length.
    return length;
}
