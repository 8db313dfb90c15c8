// How the 黑龙江 variant shows its frames. Offsets count for two start
// bytes: the type at 3, the first field at 4; a sent body's index n shows at
// n + 3. The display layouts of B3, B6 and C7 are longer than the frames
// the variant parses and sends; they are shown as they are.

#include <array>
#include <mutex>

#include "protocol/heilongjiang/heilongjiangprotocol.h"
#include "protocol/heilongjiang/replies.h"
#include "protocol/kit/b0rows.h"
#include "protocol/kit/decodetext.h"
#include "protocol/kit/framedispatch.h"
#include "protocol/kit/framereader.h"
#include "protocol/kit/national/frames.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tacinputs.h"
#include "protocol/kit/tableedit.h"
#include "protocol/tradetacrecord.h"

namespace {

using kit::Field;
using kit::Print;
namespace national = kit::national;
namespace hlj = heilongjiang;

using kit::kLengthMismatch;

// Full lengths the length check asks for; the B6 is shown at 94 bytes.
constexpr int kB2Shown = 40;
constexpr int kB4Shown = 108;
constexpr int kB5Shown = 36;
constexpr int kB6Shown = 94;

// The TAC check reads every B5 of this variant as a composite trade.
constexpr unsigned char kB5TacTradeType = 0x10;

// No PSAM count: two PSAM terminal numbers right after the main status; no
// reserved bytes shown.
constexpr auto kB0 = kit::Joined(kit::Joined(kit::Head<1>(national::kB0Head),
                                             std::to_array<Field>({{"PSAM卡1终端机编号：", 5, 6}, {"PSAM卡3终端机编号:", 11, 6}})),
                                 kit::Shifted(kit::Head<4>(kit::kB0RsuRows), 17));

constexpr auto kB3 = kit::Joined(hlj::kHead, hlj::kB3Body);

constexpr auto kB9 = kit::Joined(hlj::kHead, std::to_array<Field>({{"CPU卡脱机交易序号：", 9, 2}}));

constexpr auto kC0 = kit::Relabelled(
    kit::Relabelled(kit::Relabelled(kit::Relabelled(national::kC0Head, 0, "距离当前的秒数:"), 1, "当前日期时间:"), 2,
                    "车道模式:"),
    6, "标识站信息：");

// Every C frame opens with the OBUID.
constexpr auto kObuOnly = kit::Head<1>(national::kC1);
constexpr auto kC3 = kit::Joined(kObuOnly, std::to_array<Field>({
                                               {"交易时间：", 8, 7},
                                               {"过站信息（0019文件）：", 15, 40},
                                           }));
constexpr auto kC4 = kit::Joined(kObuOnly, std::to_array<Field>({{"标识站信息0009文件：", 8, 9}}));
constexpr auto kC6 = kit::Joined(kObuOnly, std::to_array<Field>({
                                               {"扣款额：", 8, 4, Print::Bytes, kit::kNotKept, kit::Tac::Amount},
                                               {"交易时间：", 12, 7},
                                               {"过站信息（0019文件）：", 19, 40},
                                           }));
constexpr auto kC7 = kit::Joined(kObuOnly, std::to_array<Field>({{"卡片交易序列号：", 8, 2}}));
constexpr auto kC9 = kit::Joined(kObuOnly, std::to_array<Field>({{"卡交易序号：", 8, 2}}));

// The OBUID and status lines; true when the status is 00 and the frame has
// the full length, so the rest of the layout follows.
bool ShowHead(kit::DecodeText& out, unsigned char type, kit::Fields head, int fullLength)
{
    out.Heading(type).Lines(head);
    return out.ReplyLengthFits(hlj::kStatusOffset, hlj::kShortLength, fullLength, kLengthMismatch);
}

void DecodeB2(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    if (ShowHead(out, 0xB2, hlj::kB2.head, kB2Shown))
        out.Lines(hlj::kB2Body);
}

void DecodeB4(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    if (ShowHead(out, 0xB4, hlj::kHead, kB4Shown))
        out.Lines(hlj::kB4Body);
}

// A B5 that fails the check stores nothing.
void DecodeB5(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    if (!ShowHead(out, 0xB5, hlj::kHead, kB5Shown))
        return;
    out.Lines(hlj::kB5Body);
    kit::StoreTacInputs(kit::FrameReader(frame, length), hlj::kB5Body);
    std::lock_guard lock(g_tradeTacMutex);
    g_tradeTacRecord.tradeType = kB5TacTradeType;
}

void DecodeB6(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    if (ShowHead(out, 0xB6, hlj::kB6Head, kB6Shown))
        out.Lines(hlj::kB6Body);
}

constexpr kit::FrameDescriptor kFrames[] = {
    {0xB0, nullptr, kB0},      {0xB2, &DecodeB2},         {0xB3, nullptr, kB3},      {0xB4, &DecodeB4},
    {0xB5, &DecodeB5},         {0xB6, &DecodeB6},         {0xB9, nullptr, kB9},      {0xC0, nullptr, kC0},
    {0xC1, nullptr, kObuOnly}, {0xC2, nullptr, kObuOnly}, {0xC3, nullptr, kC3},      {0xC4, nullptr, kC4},
    {0xC5, nullptr, kObuOnly}, {0xC6, nullptr, kC6},      {0xC7, nullptr, kC7},      {0xC9, nullptr, kC9},
};

}  // namespace

void CHeiLongJiangProtocol::DecodeFrame(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeByType(kFrames, text, frame, length);
}
