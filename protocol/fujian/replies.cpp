// The B2 parser both 福建 variants install.

#include "protocol/fujian/fujiancommon.h"
#include "protocol/fujian/replies.h"
#include "protocol/kit/fieldcopy.h"

namespace {

// Only the length marks the short form: a full B2 with an error status is
// copied in full, and the engine stops on the status.
constexpr kit::Reply kB2{kit::national::kReplyHead, fujian::kB2Body, fujian::kB2Length, kit::ShortForm::ByLength,
                         fujian::kB2ShortLength};

}  // namespace

int CFuJianCommon::ParseB2(B2Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB2, record, frame, length);
}
