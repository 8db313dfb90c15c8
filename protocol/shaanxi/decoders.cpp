// How the 陕西 variant shows its frames. Offsets count for two start bytes:
// the type at 3, the first field at 4; a sent body's index n shows at n + 3.
// B0, B3, B4, B5 and C0 show as 内蒙古 shows them, but for a few labels.

#include <array>

#include "protocol/kit/b0rows.h"
#include "protocol/kit/framedispatch.h"
#include "protocol/kit/national/frames.h"
#include "protocol/kit/tableedit.h"
#include "protocol/neimenggu/frames.h"
#include "protocol/neimenggu/replies.h"
#include "protocol/shaanxi/replies.h"
#include "protocol/shaanxi/shaanxiprotocol.h"

namespace {

using kit::Field;
using kit::Print;
namespace national = kit::national;

// 内蒙古's B0 and the RSU's five reserved bytes after its software version.
constexpr auto kB0 = kit::Joined(neimenggu::kB0, kit::Shifted(kit::Tail<4>(kit::kB0RsuRows), 11));
constexpr auto kB3 = kit::Joined(neimenggu::kReplyHead, neimenggu::kB3Body);
constexpr auto kB4 = kit::Joined(neimenggu::kReplyHead, shaanxi::kB4Body);
constexpr auto kB5 = kit::Joined(neimenggu::kReplyHead, shaanxi::kB5Body);

constexpr auto kObuOnly = kit::Head<1>(national::kC1);
constexpr auto kC2 = kit::Relabelled(national::kC2, 1, "StopType:");
// The pass-station body and the bytes after it in one line; the C6 also
// shows the 0019 file's head in it.
constexpr auto kC3 = kit::Joined(kObuOnly, std::to_array<Field>({
                                               {"过站信息（0019文件）：", 8, 40},
                                               {"交易时间：", 48, 7},
                                           }));
constexpr auto kC6 = kit::Joined(kObuOnly, std::to_array<Field>({
                                               {"扣款额：", 8, 4, Print::Bytes, kit::kNotKept, kit::Tac::Amount},
                                               {"过站信息：", 12, 43},
                                               {"交易时间：", 55, 7},
                                           }));

// The C7 that ends after the write-file setting.
constexpr int kC7ShortLength = 11;
constexpr auto kC7Head = kit::Joined(kObuOnly, std::to_array<Field>({{"写文件参数:", 8, 1, Print::Byte}}));
constexpr auto kC7File = kit::Joined(kit::Shifted(shaanxi::kFile0019, 9),
                                     std::to_array<Field>({{"交易时间：", 52, 7}}));

void DecodeC7(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeHeadAndRest(text, frame, length, 0xC7, kC7Head, kC7File, kC7ShortLength);
}

constexpr kit::FrameDescriptor kFrames[] = {
    {0xB0, nullptr, kB0},
    kit::ReplyEntry(0xB2, shaanxi::kB2),
    {0xB3, nullptr, kB3},
    {0xB4, nullptr, kB4},
    {0xB5, nullptr, kB5},
    {0xC0, nullptr, neimenggu::kC0},
    {0xC1, nullptr, kObuOnly},
    {0xC2, nullptr, kC2},
    {0xC3, nullptr, kC3},
    {0xC6, nullptr, kC6},
    {0xC7, &DecodeC7},
};

}  // namespace

void CShaanXiProtocol::DecodeFrame(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeByType(kFrames, text, frame, length);
}
