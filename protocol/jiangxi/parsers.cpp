// The B4 and B6 parsers both 江西 variants install. Neither has a short
// form: a frame cut short fails on its length.

#include "protocol/jiangxi/jiangxicommon.h"
#include "protocol/jiangxi/tables.h"
#include "protocol/kit/fieldcopy.h"

namespace {

constexpr kit::Reply kB4{kit::national::kReplyHead, jiangxi::kB4Body, jiangxi::kB4Length};
constexpr kit::Reply kB6{jiangxi::kB6, {}, jiangxi::kB6Length};

}  // namespace

int CJiangXiCommon::ParseB4(B4Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB4, record, frame, length);
}

int CJiangXiCommon::ParseB6(B6Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB6, record, frame, length);
}
