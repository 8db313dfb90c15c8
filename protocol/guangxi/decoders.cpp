// How the 广西 variant shows its frames. Offsets count for two start bytes:
// the type at 3, the first field at 4; a sent body's index n shows at n + 3.

#include <array>

#include "protocol/guangxi/guangxiprotocol.h"
#include "protocol/guangxi/replies.h"
#include "protocol/guizhou/replies.h"
#include "protocol/kit/framedispatch.h"
#include "protocol/kit/national/frames.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"

namespace {

using kit::Field;
using kit::Print;
namespace national = kit::national;

// No PSAM count: two PSAM terminal numbers right after the main status.
constexpr auto kB0 = kit::Joined(kit::Head<1>(national::kB0Head), std::to_array<Field>({
                                                                      {"PSAM卡1终端机编号：", 5, 6},
                                                                      {"PSAM卡2终端机编号：", 11, 6},
                                                                      {"算法标识：", 17, 1, Print::Byte},
                                                                      {"厂商代码:", 18, 1, Print::Byte},
                                                                      {"RSU编号：", 19, 3},
                                                                      {"RSU软件版本号：", 22, 2},
                                                                  }));

constexpr auto kB3 = kit::Joined(national::kReplyHead, guangxi::kB3Body);
constexpr auto kB4 = kit::Joined(national::kReplyHead, guangxi::kB4Body);
// In the order the parser reads it.
constexpr auto kB5 = kit::Joined(national::kReplyHead, guizhou::kB5Body);

constexpr auto kC0 = kit::Head<6>(national::kC0Head);
constexpr auto kObuOnly = kit::Head<1>(national::kC1);

// The pass-station body with its four reserved bytes, then the trade time;
// C3 shows them at 8, C6 at 12.
constexpr auto kPassStationAndTime =
    kit::Joined(kit::Joined(kit::national::kFile0019Heading, guizhou::kPassStationBody),
                std::to_array<Field>({{"交易时间：", 40, 7}}));
constexpr auto kC3 = kit::Joined(kObuOnly, kit::Shifted(kPassStationAndTime, 8));
constexpr auto kC6 = kit::Joined(
    kit::Joined(kObuOnly, std::to_array<Field>({{"扣款额：", 8, 4, Print::Bytes, kit::kNotKept, kit::Tac::Amount}})),
    kit::Shifted(kPassStationAndTime, 12));

constexpr kit::FrameDescriptor kFrames[] = {
    {0xB0, nullptr, kB0},
    kit::ReplyEntry(0xB2, guangxi::kB2),
    {0xB3, nullptr, kB3},
    {0xB4, nullptr, kB4},
    {0xB5, nullptr, kB5},
    {0xC0, nullptr, kC0},
    {0xC1, nullptr, kObuOnly},
    {0xC2, nullptr, kObuOnly},
    {0xC3, nullptr, kC3},
    {0xC6, nullptr, kC6},
    {0xC8, nullptr, kObuOnly},
    {0xC9, nullptr, kObuOnly},
};

}  // namespace

void CGuangXiProtocol::DecodeFrame(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeByType(kFrames, text, frame, length);
}
