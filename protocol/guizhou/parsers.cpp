// Replies of the 贵州 variant: B2, B3, B4 and B5 (its B7 is the shared one).

#include "protocol/guizhou/guizhouprotocol.h"
#include "protocol/guizhou/replies.h"
#include "protocol/kit/b4passstation.h"
#include "protocol/kit/fieldcopy.h"

namespace {

// The pass-station file follows 000E; its headed form carries four reserved
// bytes after the three-byte head and the body.
constexpr size_t kB4Headed = 43;

}  // namespace

int CGuiZhouProtocol::ParseB2(B2Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(guizhou::kB2, record, frame, length);
}

int CGuiZhouProtocol::ParseB3(B3Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(guizhou::kB3, record, frame, length);
}

int CGuiZhouProtocol::ParseB4(B4Record* record, const unsigned char* frame, int length)
{
    return kit::ParseB4PassStation(guizhou::kB4Card, guizhou::kB4File0019, kB4Headed, record, frame, length);
}

int CGuiZhouProtocol::ParseB5(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(guizhou::kB5, record, frame, length);
}
