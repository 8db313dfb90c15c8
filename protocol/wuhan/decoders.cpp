// How the 武汉 variant shows its frames, and the dispatcher. Offsets count
// for two start bytes: the type at 3, the first field at 4; a sent body's
// index n shows at n + 3.

#include <array>
#include <cstddef>

#include "protocol/hebei/replies.h"
#include "protocol/kit/decodetext.h"
#include "protocol/kit/framedispatch.h"
#include "protocol/kit/national/frames.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"
#include "protocol/wuhan/replies.h"
#include "protocol/wuhan/wuhanprotocol.h"

namespace {

using kit::Field;
using kit::Print;
namespace national = kit::national;

// 河北's B0 with its terminal number under the plain label; selecting the
// line stores that number as the TAC's.
constexpr auto kB0 = kit::Replaced(hebei::kB0, 1,
                                   {"PSAM卡终端机编号：", 5, 6, Print::Bytes, kit::kNotKept, kit::Tac::PsamTerminalNo});

constexpr auto kB5 = kit::Joined(national::kReplyHead, wuhan::kB5Body);

// No trade mode; the date-time label has no colon.
constexpr auto kC0 = kit::Relabelled(kit::Head<6>(national::kC0Head), 1, "当前日期时间");
constexpr auto kObuOnly = kit::Head<1>(national::kC1);

// A C3 of OBUID, 40 bytes of pass-station data and the trade time.
constexpr auto kC3 = kit::Joined(kObuOnly, std::to_array<Field>({
                                               {"过站信息（0019文件）：", 8, 40, Print::Bytes},
                                               {"交易时间：", 48, 7, Print::Bytes},
                                           }));

// The 0019 file at q and the trade time after it.
template <size_t Q>
constexpr auto File0019AndTime()
{
    return kit::Joined(kit::Joined(national::kFile0019Heading, kit::Shifted(wuhan::kFile0019, Q)),
                       std::to_array<Field>({{"交易时间：", Q + wuhan::kFile0019Size, 7, Print::Bytes}}));
}
constexpr auto kC6 = kit::Joined(
    kit::Joined(kObuOnly, std::to_array<Field>({{"扣款额：", 8, 4, Print::Bytes, kit::kNotKept, kit::Tac::Amount}})),
    File0019AndTime<12>());
// The exception C7 carries the national body where these lines show this
// variant's record: the lines after "入口时间:" show its bytes under other
// names.
constexpr auto kC7 = kit::Joined(kObuOnly, File0019AndTime<8>());
constexpr auto kC8 = kit::Joined(kit::Joined(kObuOnly, std::to_array<Field>({
                                                           {"/*****写000A的前48个字节*****\n", 0, 0, Print::Heading},
                                                       })),
                                 kit::Shifted(wuhan::kFile000A, 8));

constexpr kit::FrameDescriptor kFrames[] = {
    {0xB0, &CWuHanProtocol::DecodeB0}, {0xB2, &CWuHanProtocol::DecodeB2}, {0xB3, &CWuHanProtocol::DecodeB3},
    {0xB4, &CWuHanProtocol::DecodeB4}, {0xB5, &CWuHanProtocol::DecodeB5}, {0xB8, &CWuHanProtocol::DecodeB8},
    {0xC0, &CWuHanProtocol::DecodeC0}, {0xC1, &CWuHanProtocol::DecodeC1}, {0xC2, &CWuHanProtocol::DecodeC2},
    {0xC3, &CWuHanProtocol::DecodeC3}, {0xC6, &CWuHanProtocol::DecodeC6}, {0xC7, &CWuHanProtocol::DecodeC7},
    {0xC8, &CWuHanProtocol::DecodeC8},
};

}  // namespace

void CWuHanProtocol::DecodeFrame(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeByType(kFrames, text, frame, length);
}

void CWuHanProtocol::DecodeB0(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeTable(text, frame, length, 0xB0, kB0);
}

void CWuHanProtocol::DecodeB2(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).ReplyText(0xB2, wuhan::kB2, kit::kLengthMismatch);
}

void CWuHanProtocol::DecodeB3(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Heading(0xB3).Lines(hebei::kB3.head).Lines(hebei::kB3.body);
}

void CWuHanProtocol::DecodeB4(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Heading(0xB4).Lines(wuhan::kB4.head).Lines(wuhan::kB4.body);
}

void CWuHanProtocol::DecodeB5(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeTable(text, frame, length, 0xB5, kB5);
}

void CWuHanProtocol::DecodeB8(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeTable(text, frame, length, 0xB8, wuhan::kB8Body);
}

void CWuHanProtocol::DecodeC0(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeTable(text, frame, length, 0xC0, kC0);
}

void CWuHanProtocol::DecodeC1(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeTable(text, frame, length, 0xC1, kObuOnly);
}

void CWuHanProtocol::DecodeC2(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeTable(text, frame, length, 0xC2, national::kC2);
}

void CWuHanProtocol::DecodeC3(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeTable(text, frame, length, 0xC3, kC3);
}

void CWuHanProtocol::DecodeC6(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeTable(text, frame, length, 0xC6, kC6);
}

void CWuHanProtocol::DecodeC7(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeTable(text, frame, length, 0xC7, kC7);
}

void CWuHanProtocol::DecodeC8(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeTable(text, frame, length, 0xC8, kC8);
}
