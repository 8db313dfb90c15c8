// How the 辽宁Varrow variant shows its frames. Offsets count for two start
// bytes: the type at 3, the first field at 4; a sent body's index n shows at
// n + 3.

#include <array>
#include <cstddef>

#include "protocol/guizhou/replies.h"
#include "protocol/hebei/hebeiprotocol.h"
#include "protocol/kit/b0rows.h"
#include "protocol/kit/framedispatch.h"
#include "protocol/kit/national/frames.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"
#include "protocol/liaoningvarrow/liaoningvarrowprotocol.h"
#include "protocol/liaoningvarrow/replies.h"

namespace {

using kit::Field;
using kit::Print;
namespace national = kit::national;
namespace varrow = liaoningvarrow;

// One PSAM terminal number, no PSAM count, five reserved bytes.
constexpr auto kB0 = kit::Joined(
    kit::Joined(kit::Head<1>(national::kB0Head), std::to_array<Field>({{"PSAM卡终端机编号:", 5, 6}})),
    kit::Shifted(kit::kB0RsuRows, 11));

constexpr auto kB3 = kit::Joined(varrow::kReplyHead, varrow::kB3Body);
constexpr auto kB4 = kit::Joined(varrow::kReplyHead, varrow::kB4Body);

// No trade mode; the 01 that closes the C0 is not shown.
constexpr auto kC0 =
    kit::Labelled(kit::Head<6>(national::kC0Head),
                     {"距离当前的秒数:", "当前日期时间:", "车道模式:", "最小重读时间:", "功率级数:", "信道号:"});

constexpr auto kObuOnly = kit::Head<1>(national::kC1);

// The pass-station body and the four bytes after it in one line.
constexpr auto kC3 = kit::Joined(kObuOnly, std::to_array<Field>({
                                               {"过站信息（0019文件）：", 8, 40},
                                               {"交易时间：", 48, 7},
                                           }));

// The amount and the trade time, then the 0019 file in its headed form.
constexpr size_t kC6File0019 = 19;
constexpr auto kC6 =
    kit::Joined(kit::Joined(kObuOnly, std::to_array<Field>({
                                          {"扣款额：", 8, 4, Print::Bytes, kit::kNotKept, kit::Tac::Amount},
                                          {"交易时间：", 12, 7},
                                      })),
                kit::Shifted(guizhou::kHeaded0019, kC6File0019));

constexpr auto kC7 = kit::Joined(kObuOnly, std::to_array<Field>({{"交易记录条数:", 8, 1, Print::Byte}}));
constexpr auto kC8 = kit::Joined(kObuOnly, std::to_array<Field>({{"卡交易序号：", 8, 2}}));

constexpr kit::FrameDescriptor kFrames[] = {
    {0xB0, nullptr, kB0},
    kit::ReplyEntry(0xB2, guizhou::kB2),
    {0xB3, nullptr, kB3},
    {0xB4, nullptr, kB4},
    {0xB5, nullptr, varrow::kB5Rows},
    {0xB7, &CHeBeiProtocol::DecodeB7},  // the short form too, 河北's labels
    {0xC0, nullptr, kC0},
    {0xC1, nullptr, kObuOnly},
    {0xC2, nullptr, kObuOnly},
    {0xC3, nullptr, kC3},
    {0xC6, nullptr, kC6},
    {0xC7, nullptr, kC7},
    {0xC8, nullptr, kC8},
};

}  // namespace

void CLiaoNingVarrowProtocol::DecodeFrame(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeByType(kFrames, text, frame, length);
}
