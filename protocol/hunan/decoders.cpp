// How the 湖南 variant shows its frames. Offsets count for two start bytes:
// the type at 3, the first field at 4; a sent body's index n shows at n + 3.
// The replies carry their length byte at 4, the B9 as this variant shows it
// excepted.

#include <array>

#include "protocol/guizhou/replies.h"
#include "protocol/hunan/hunanprotocol.h"
#include "protocol/hunan/replies.h"
#include "protocol/kit/framedispatch.h"
#include "protocol/kit/national/frames.h"
#include "protocol/kit/tableedit.h"

namespace {

using kit::Field;
using kit::Print;
namespace national = kit::national;

constexpr auto kB0 = std::to_array<Field>({
    {"接收数据与长度:", 4, 1, Print::Byte},
    {"主状态参数:", 5, 1, Print::Byte},
    {"PSAM卡终端机号：", 6, 6},
    {"算法标识:", 12, 1, Print::Byte},
    {"厂商代码:", 13, 1, Print::Byte},
    {"RSU编号：", 14, 3},
    {"RSU软件版本号：", 17, 2},
    {"保留字节：", 19, 5},
});

constexpr auto kB3 = kit::Joined(hunan::kHead, hunan::kB3Body);
constexpr auto kB4 = kit::Joined(hunan::kHead, hunan::kB4Body);
// Whatever the status; the TAC inputs are stored from these rows.
constexpr auto kB5 = kit::Joined(hunan::kHead, hunan::kB5Body);
// No length byte in this layout.
constexpr auto kB9 = std::to_array<Field>({
    {"OBU号：", 4, 4},
    {"执行状态代码：", 8, 1, Print::Byte},
    {"IC卡交易序列号：", 9, 2},
});

constexpr auto kC0 = kit::Relabelled(national::kC0Head, 6, "BST发送间隔时间：");
constexpr auto kC1 = kit::Relabelled(national::kC2, 1, "StartType：");
constexpr auto kObuOnly = kit::Head<1>(national::kC1);
constexpr auto kC6 = kit::Joined(
    kit::Joined(std::to_array<Field>({
                    {"数据域长度：", 4, 1, Print::Byte},
                    {"OBU号：", 5, 4},
                    {"扣款额：", 9, 4, Print::Bytes, kit::kNotKept, kit::Tac::Amount},
                    {"交易时间：", 13, 7},
                }),
                kit::national::kFile0019Heading),
    kit::Shifted(hunan::kPassStationWithExit, 20));

constexpr kit::FrameDescriptor kFrames[] = {
    {0xB0, nullptr, kB0},      kit::ReplyEntry(0xB2, hunan::kB2), {0xB3, nullptr, kB3},      {0xB4, nullptr, kB4},
    {0xB5, nullptr, kB5},      {0xB9, nullptr, kB9},      {0xC0, nullptr, kC0},      {0xC1, nullptr, kC1},
    {0xC2, nullptr, national::kC2}, {0xC6, nullptr, kC6}, {0xC8, nullptr, kObuOnly}, {0xC9, nullptr, kObuOnly},
};

}  // namespace

void CHuNanProtocol::DecodeFrame(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeByType(kFrames, text, frame, length);
}
