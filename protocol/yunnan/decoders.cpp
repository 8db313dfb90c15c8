// How the 云南 variant shows its frames. Offsets count for two start bytes:
// the type at 3, the first field at 4; a sent body's index n shows at n + 3.
// B2 shows as 广西 shows it. B1, B7, B8, C5, CA and CB get no text of their
// own: the pane shows the length line alone.

#include <array>

#include "protocol/hebei/hebeiprotocol.h"
#include "protocol/kit/b0rows.h"
#include "protocol/kit/b5display.h"
#include "protocol/kit/framedispatch.h"
#include "protocol/kit/national/frames.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"
#include "protocol/neimenggu/replies.h"
#include "protocol/yunnan/replies.h"
#include "protocol/yunnan/yunnanprotocol.h"

namespace {

using kit::Field;
using kit::Print;
namespace national = kit::national;
namespace own = yunnan;

// Two PSAM terminal numbers after the main status, no PSAM count.
constexpr auto kB0 = kit::Joined(kit::Joined(kit::Head<1>(national::kB0Head),
                                             std::to_array<Field>({{"PSAM卡1终端机编号：", 5, 6}, {"PSAM卡2终端机编号:", 11, 6}})),
                                 kit::Shifted(kit::kB0RsuRows, 17));

// 内蒙古's B3, the vehicle dimensions named as this variant names them.
constexpr auto kB3Shown = kit::Joined(own::kHead, neimenggu::kB3Body);
constexpr auto kB3 = kit::Relabelled(kB3Shown, kit::IndexOf(kB3Shown, 25), "车辆尺寸：");

constexpr auto kB4 = kit::Joined(own::kHead, own::kB4Body);

constexpr auto kC0 = kit::Labelled(national::kC0Head, {"距离当前的秒数:", "当前日期时间:", "车道模式:", "最小重读时间：",
                                                       "功率级数：", "信道号：", "处理标识站信息(默认为1)："});

// Every C frame opens with the OBUID.
constexpr auto kObuOnly = kit::Head<1>(national::kC1);

// C3 and C6 show the pass-station body line by line under the 0019 heading;
// C6 has the amount after the OBUID and all later fields four bytes on.
constexpr auto kC3 = kit::Joined(
    kit::Joined(kObuOnly, kit::Joined(national::kFile0019Heading, kit::Shifted(own::kPassStationLines, 8))),
    std::to_array<Field>({{"交易时间：", 48, 7}}));
constexpr auto kC6 = kit::Joined(
    kit::Joined(kObuOnly, std::to_array<Field>({{"扣款额：", 8, 4, Print::Bytes, kit::kNotKept, kit::Tac::Amount}})),
    kit::Joined(kit::Joined(national::kFile0019Heading, kit::Shifted(own::kPassStationLines, 12)),
                std::to_array<Field>({{"交易时间：", 52, 7}})));

constexpr auto kC4 = kit::Joined(kObuOnly, std::to_array<Field>({{"标识站信息0009文件：", 8, 9}}));
constexpr auto kC7 = kit::Joined(kObuOnly, std::to_array<Field>({{"需要读取的记录条数:", 8, 1, Print::Byte}}));
// C8 and C9 alike.
constexpr auto kCardSerial = kit::Joined(kObuOnly, std::to_array<Field>({{"卡交易序号：", 8, 2}}));

// The PSAM terminal number is stored whatever the length; a B5 in the form
// that ends after it stores and shows nothing more.
void DecodeB5(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeB5(text, frame, length, own::kB5Head, own::kB5Rest, hebei::kB5.shortLength);
}

constexpr kit::FrameDescriptor kFrames[] = {
    {0xB0, nullptr, kB0},
    kit::ReplyEntry(0xB2, guangxi::kB2),
    {0xB3, nullptr, kB3},
    {0xB4, nullptr, kB4},
    {0xB5, &DecodeB5},
    kit::ReplyEntry(0xB6, own::kB6),
    {0xB9, nullptr, own::kB9},
    {0xC0, nullptr, kC0},
    {0xC1, nullptr, kObuOnly},
    {0xC2, nullptr, kObuOnly},
    {0xC3, nullptr, kC3},
    {0xC4, nullptr, kC4},
    {0xC6, nullptr, kC6},
    {0xC7, nullptr, kC7},
    {0xC8, nullptr, kCardSerial},
    {0xC9, nullptr, kCardSerial},
};

}  // namespace

void CYunNanProtocol::DecodeFrame(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeByType(kFrames, text, frame, length);
}
