// Replies of the 福建省标 variant: B3 to B5 (B2 and B7 are shared with
// 福建国标, B3 is the national one). None has a short form; a frame cut
// short fails on its length.

#include "protocol/fujianshengbiao/fujianshengbiaoprotocol.h"
#include "protocol/fujianshengbiao/replies.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/national/replies.h"

namespace {

namespace national = kit::national;
namespace own = fujianshengbiao;

constexpr kit::Reply kB4{national::kReplyHead, own::kB4Body, own::kB4Length};
constexpr kit::Reply kB5{own::kB5Head, own::kB5Rest, own::kB5Length};

}  // namespace

int CFuJianShengBiaoProtocol::ParseB3(B3Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(national::kB3, record, frame, length);
}

int CFuJianShengBiaoProtocol::ParseB4(B4Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB4, record, frame, length);
}

int CFuJianShengBiaoProtocol::ParseB5(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB5, record, frame, length);
}
