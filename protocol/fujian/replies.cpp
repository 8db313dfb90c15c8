// The B2 parser both 福建 variants install.

#include "protocol/fujian/fujiancommon.h"
#include "protocol/fujian/replies.h"
#include "protocol/kit/fieldcopy.h"

int CFuJianCommon::ParseB2(B2Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(fujian::kB2, record, frame, length);
}
