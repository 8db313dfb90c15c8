// How the 贵州 variant shows its frames. Offsets count for two start bytes:
// the type at 3, the first field at 4; a sent body's index n shows at n + 3.

#include <array>
#include <cstddef>

#include "protocol/guizhou/guizhouprotocol.h"
#include "protocol/guizhou/replies.h"
#include "protocol/kit/b0rows.h"
#include "protocol/kit/b7reply.h"
#include "protocol/kit/decodetext.h"
#include "protocol/kit/framedispatch.h"
#include "protocol/kit/national/frames.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"

namespace {

using kit::Field;
using kit::Print;
namespace national = kit::national;

constexpr size_t kStatusOffset = 8;

constexpr auto kB3 = kit::Joined(national::kReplyHead, guizhou::kB3Body);

// Shown, not parsed: the national B5 four bytes later, after a write time,
// with the balance as bare bytes. The TAC inputs are stored from where it
// shows them.
constexpr auto kB5Moved = kit::Inserted(
    kit::ShiftedFrom(kit::Joined(national::kB5Head, kit::Head<6>(national::kB5Rest)), 2, 4), 2,
    std::to_array<Field>({{"写文件时间：", 9, 4}}));
constexpr auto kB5 = kit::Replaced(kB5Moved, kit::IndexOf(kB5Moved, 37), {"交易后余额：", 37, 4});

// The last body byte (01, offset 19) is not shown.
constexpr auto kC0 = kit::Relabelled(kit::Head<6>(national::kC0Head), 1, "当前日期时间");

// The pass-station body and the four bytes after it in one line.
constexpr auto kC3 = kit::Joined(kit::Head<1>(national::kC3Head), std::to_array<Field>({
                                                                      {"过站信息（0019文件）：", 8, 40},
                                                                      {"交易时间：", 48, 7},
                                                                  }));

// C6 and C7: the C3 head with the amount before the trade time, then the
// headed 0019 file; the C6 shows the division-factor label without its
// colon.
constexpr auto kC7 = kit::Joined(
    kit::Inserted(kit::ShiftedFrom(national::kC3Head, 3, 4), 3,
                  std::to_array<Field>({{"扣款额：", 20, 4, Print::Bytes, kit::kNotKept, kit::Tac::Amount}})),
    kit::Shifted(guizhou::kHeaded0019, 31));
constexpr auto kC6 = kit::Relabelled(kC7, 1, "CPU卡一级分散因子");

constexpr auto kC8 =
    kit::Joined(kit::Head<1>(national::kC1), std::to_array<Field>({{"交易记录条数:", 8, 1, Print::Byte}}));

// One fixed layout, the 0019 file always in its headed form, whatever the
// card type and trade type.
void DecodeB4(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    out.Heading(0xB4).Lines(national::kReplyHead);
    if (out.At(kStatusOffset) != 0x00)
        out.Lines(national::kB4SerialOnly);
    else
        out.Lines(guizhou::kB4Card).Lines(guizhou::kHeaded0019, guizhou::kB4File0019);
}

constexpr kit::FrameDescriptor kFrames[] = {
    {0xB0, nullptr, kit::kB0TwoTerminals},
    kit::ReplyEntry(0xB2, guizhou::kB2),
    {0xB3, nullptr, kB3},
    {0xB4, &DecodeB4},
    {0xB5, nullptr, kB5},
    {0xB7, &kit::DecodeB7},
    {0xC0, nullptr, kC0},
    {0xC1, nullptr, national::kC1},
    {0xC2, nullptr, national::kC2},
    {0xC3, nullptr, kC3},
    {0xC6, nullptr, kC6},
    {0xC7, nullptr, kC7},
    {0xC8, nullptr, kC8},
};

}  // namespace

void CGuiZhouProtocol::DecodeFrame(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeByType(kFrames, text, frame, length);
}
