// How the 山西 variant shows its frames. Offsets count for two start bytes:
// the type at 3, the first field at 4; a sent body's index n shows at n + 3.
// B3, B5 and C3 show as the national variant, 天津 and 辽宁Quenby show them.

#include <array>

#include "protocol/kit/decodetext.h"
#include "protocol/kit/framedispatch.h"
#include "protocol/kit/national/frames.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"
#include "protocol/shaanxi/replies.h"
#include "protocol/shanxi/replies.h"
#include "protocol/shanxi/shanxiprotocol.h"
#include "protocol/tianjin/tianjinprotocol.h"

namespace {

using kit::Field;
using kit::Print;
namespace national = kit::national;

// Two PSAM terminal numbers at fixed places, whatever the count says; the
// national tail after them with a one-byte vendor code and five reserved
// bytes after the software version.
constexpr auto kB0 = kit::Joined(
    kit::Joined(national::kB0Head, std::to_array<Field>({
                                       {"PSAM卡1终端机编号：", 6, 6},
                                       {"PSAM卡2终端机编号：", 12, 6},
                                   })),
    kit::Joined(kit::Replaced(kit::Head<4>(kit::Shifted(national::kB0Tail, 18)), 1,
                              {"RSU厂商代码：", 19, 1, Print::Byte}),
                std::to_array<Field>({{"保留字节：", 25, 5}})));

// Every B4 shows in the layout of card type 00.
constexpr auto kB4 = kit::Joined(kit::Joined(national::kReplyHead, shanxi::kB4Card), shanxi::kB4File0019Lines);

constexpr auto kObuOnly = kit::Head<1>(national::kC1);

// The pass-station body with the vehicle kind and reserved bytes after it,
// under a heading of its own, then the trade time.
constexpr size_t kC6Block = 12;
constexpr auto kC6 = kit::Joined(
    kit::Joined(kit::Joined(kObuOnly, std::to_array<Field>({
                                          {"扣款额：", 8, 4, Print::Bytes, kit::kNotKept, kit::Tac::Amount},
                                          {"/**********过站信息********/\n", 0, 0, Print::Heading},
                                      })),
                kit::Joined(kit::Shifted(national::kPassStationLines, kC6Block),
                            kit::Shifted(shaanxi::kFile0019Tail, static_cast<long>(kC6Block) - 3))),
    std::to_array<Field>({{"交易时间：", 52, 7}}));

constexpr auto kC7 = kit::Joined(kObuOnly, std::to_array<Field>({{"交易时间：", 8, 7}}));

void DecodeB2(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).ReplyText(0xB2, shaanxi::kB2, "数据与协议不符\n");
}

constexpr kit::FrameDescriptor kFrames[] = {
    {0xB0, nullptr, kB0},
    {0xB2, &DecodeB2},
    {0xB3, CGuoBiaoProtocol::DecodeB3},
    {0xB4, nullptr, kB4},
    {0xB5, CTianJinProtocol::DecodeB5},
    {0xC0, nullptr, national::kC0Head},
    {0xC1, nullptr, kObuOnly},
    {0xC2, nullptr, national::kC2},
    {0xC3, CLiaoNingQuenbyProtocol::DecodeC3},
    {0xC6, nullptr, kC6},
    {0xC7, nullptr, kC7},
};

}  // namespace

void CShanXiProtocol::DecodeFrame(std::string& text, const unsigned char* frame, int length)
{
    // B6 to B9, C4 and C5 stay as they are: this variant has none of them.
    kit::DecodeByType(kFrames, text, frame, length);
}
