// Display decoders of the 辽宁Quenby variant and its dispatcher. The B3 and
// the B5 show as the national variant and 天津 show them.

#include <array>
#include <cstddef>

#include "protocol/beijing/replies.h"
#include "protocol/kit/b4display.h"
#include "protocol/kit/decodetext.h"
#include "protocol/kit/framedispatch.h"
#include "protocol/kit/national/frames.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"
#include "protocol/liaoningquenby/liaoningquenbyprotocol.h"
#include "protocol/liaoningquenby/replies.h"

namespace {

using kit::Field;
using kit::Print;
namespace national = kit::national;

// Two fixed PSAM terminal numbers where the national B0 counts PSAM entries
// (the count is shown, not used); vendor code and RSU number two bytes each.
// The count's label ends in an ASCII colon.
constexpr auto kB0Lines = kit::Joined(
    kit::Joined(kit::Relabelled(national::kB0Head, 1, "PSAM卡个数:"), std::to_array<Field>({
                                                                          {"PSAM卡1终端机编号：", 6, 6},
                                                                          {"PSAM卡2终端机编号：", 12, 6},
                                                                      })),
    kit::Replaced(kit::Replaced(kit::Head<4>(kit::Shifted(national::kB0Tail, 18)), 1, {"RSU厂商代码：", 19, 2}), 2,
                  {"RSU编号：", 21, 2}));

// The trade type is always sent as 01.
constexpr auto kC0 =
    kit::Relabelled(national::kC0Head, kit::IndexOf(national::kC0Head, 19), "交易类型(应固定取值为“1”)");

// The pass-station body of the C3 and the C7 shows as one run of bytes, the
// C7's with the four bytes after it.
constexpr auto kC3 = kit::Joined(national::kC3Head, std::to_array<Field>({{"过站信息（0012文件）：", 27, 36}}));
constexpr auto kC7 = kit::Joined(national::kC3Head, std::to_array<Field>({{"过站信息：", 27, 40}}));

// The amount follows the trade sequence and moves the trade time on by four;
// the block after it shows as in the B4.
constexpr size_t kC6Block = 31;
constexpr auto kC6 = kit::Joined(
    kit::ShiftedFrom(kit::Inserted(national::kC3Head, kit::IndexOf(national::kC3Head, 20),
                                   std::to_array<Field>({{"扣款额：", 20, 4, Print::Bytes, kit::kNotKept,
                                                          kit::Tac::Amount}})),
                     kit::IndexOf(national::kC3Head, 20) + 1, 4),
    kit::Shifted(liaoningquenby::kB4BlockLines,
                 static_cast<long>(kC6Block) - static_cast<long>(national::kB4PassStation)));

constexpr kit::FrameDescriptor kFrames[] = {
    {0xB0, CLiaoNingQuenbyProtocol::DecodeB0}, {0xB2, CLiaoNingQuenbyProtocol::DecodeB2},
    {0xB3, CLiaoNingQuenbyProtocol::DecodeB3}, {0xB4, CLiaoNingQuenbyProtocol::DecodeB4},
    {0xB5, CLiaoNingQuenbyProtocol::DecodeB5}, {0xC0, CLiaoNingQuenbyProtocol::DecodeC0},
    {0xC1, CLiaoNingQuenbyProtocol::DecodeC1}, {0xC2, CLiaoNingQuenbyProtocol::DecodeC2},
    {0xC3, CLiaoNingQuenbyProtocol::DecodeC3}, {0xC6, CLiaoNingQuenbyProtocol::DecodeC6},
    {0xC7, CLiaoNingQuenbyProtocol::DecodeC7},
};

}  // namespace

void CLiaoNingQuenbyProtocol::DecodeFrame(std::string& text, const unsigned char* frame, int length)
{
    // B6 to B9 stay as they are: this variant has none of them.
    kit::DecodeByType(kFrames, text, frame, length);
}

void CLiaoNingQuenbyProtocol::DecodeB0(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Heading(0xB0).Lines(kB0Lines);
}

void CLiaoNingQuenbyProtocol::DecodeB2(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).ReplyText(0xB2, beijing::kB2, "数据与协议不符\n");
}

void CLiaoNingQuenbyProtocol::DecodeB4(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    if (kit::ShowB4Head(out))
        out.Lines(liaoningquenby::kB4CardLines).Lines(liaoningquenby::kB4BlockLines);
}

void CLiaoNingQuenbyProtocol::DecodeC0(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Heading(0xC0).Lines(kC0);
}

void CLiaoNingQuenbyProtocol::DecodeC1(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Heading(0xC1).Lines(national::kC1);
}

void CLiaoNingQuenbyProtocol::DecodeC2(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Heading(0xC2).Lines(national::kC2);
}

void CLiaoNingQuenbyProtocol::DecodeC3(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Heading(0xC3).Lines(kC3);
}

void CLiaoNingQuenbyProtocol::DecodeC6(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeTable(text, frame, length, 0xC6, kC6);
}

void CLiaoNingQuenbyProtocol::DecodeC7(std::string& text, const unsigned char* frame, int length)
{
    // Stores nothing: the exception frame carries no amount.
    kit::DecodeText(text, frame, length).Heading(0xC7).Lines(kC7);
}
