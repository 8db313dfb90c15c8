// How the 内蒙古 variant shows its frames. Offsets count for two start
// bytes: the type at 3, the first field at 4; a sent body's index n shows at
// n + 3. B7 and C7 show as 河北 shows them, C8 as 福建省标 does.

#include <array>

#include "protocol/fujianshengbiao/fujianshengbiaoprotocol.h"
#include "protocol/guizhou/replies.h"
#include "protocol/hebei/file0019.h"
#include "protocol/kit/framedispatch.h"
#include "protocol/kit/national/frames.h"
#include "protocol/kit/tableedit.h"
#include "protocol/neimenggu/frames.h"
#include "protocol/neimenggu/neimengguprotocol.h"
#include "protocol/neimenggu/replies.h"

namespace {

using kit::Field;
using kit::Print;
namespace own = neimenggu;

constexpr auto kB3 = kit::Joined(own::kReplyHead, own::kB3Body);
constexpr auto kB4 = kit::Joined(own::kReplyHead, own::kB4Body);
constexpr auto kB5 = kit::Joined(own::kReplyHead, own::kB5Body);

constexpr auto kObuOnly = kit::Head<1>(kit::national::kC1);

// The 40 bytes C3 and C6 carry after their head, shown where the builders
// put them: the 0019 file's head, the pass-station body, then only one
// reserved byte (00) where the card's file has four.
constexpr auto kSentFile0019 =
    kit::Replaced(hebei::kFile0019, kit::IndexOf(hebei::kFile0019, 39), {"预留:", 39, 1, Print::Byte});
constexpr auto kC3 = kit::Joined(kit::Joined(kObuOnly, kit::Shifted(kSentFile0019, 8)),
                                 std::to_array<Field>({{"交易时间：", 48, 7}}));
constexpr auto kC6 = kit::Joined(
    kit::Joined(kObuOnly, std::to_array<Field>({{"扣款额：", 8, 4, Print::Bytes, kit::kNotKept, kit::Tac::Amount}})),
    kit::Joined(kit::Shifted(kSentFile0019, 12), std::to_array<Field>({{"交易时间：", 52, 7}})));

constexpr kit::FrameDescriptor kFrames[] = {
    {0xB0, nullptr, own::kB0},
    kit::ReplyEntry(0xB2, guizhou::kB2),
    {0xB3, nullptr, kB3},
    {0xB4, nullptr, kB4},
    {0xB5, nullptr, kB5},
    {0xB7, &CHeBeiProtocol::DecodeB7},
    {0xC0, nullptr, own::kC0},
    {0xC1, nullptr, kObuOnly},
    {0xC2, nullptr, kObuOnly},
    {0xC3, nullptr, kC3},
    {0xC6, nullptr, kC6},
    {0xC7, &CHeBeiProtocol::DecodeC7},
    {0xC8, &CFuJianShengBiaoProtocol::DecodeC8},
};

}  // namespace

void CNeiMengGuProtocol::DecodeFrame(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeByType(kFrames, text, frame, length);
}
