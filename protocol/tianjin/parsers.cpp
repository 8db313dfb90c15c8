// The B4 of the 天津 variant; its other replies are read as 北京 and the
// national variant read them.

#include "protocol/beijing/replies.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"
#include "protocol/tianjin/tianjinprotocol.h"

namespace {

// The national card files, then always the plain 40-byte pass-station block
// (the body and four reserved bytes), whatever the card and trade type. No
// short form: a cut B4 fails on its length.
constexpr auto kB4Body = kit::Joined(kit::national::kB4Card, beijing::kB4PlainPassStation);
constexpr kit::Reply kB4{kit::national::kReplyHead, kB4Body, 105};

}  // namespace

int CTianJinProtocol::ParseB4(B4Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB4, record, frame, length);
}
