// Display decoders and the dispatcher: the replies B0 to B6 by their rules,
// the frames the bench sends by their national tables.

#include <array>
#include <cstddef>

#include "protocol/guobiao/guobiaoprotocol.h"
#include "protocol/kit/b4display.h"
#include "protocol/kit/b5display.h"
#include "protocol/kit/decodetext.h"
#include "protocol/kit/framedispatch.h"
#include "protocol/kit/national/frames.h"
#include "protocol/kit/national/replies.h"

namespace {

using kit::Field;
using kit::Print;
namespace national = kit::national;

// The headed form of the card's pass-station file opens with its own three
// bytes.
constexpr auto kB4HeadedPassStation = std::to_array<Field>({
    {"/************过站信息**********/\n", 0, 0, Print::Heading},
    {"复合应用类型标识符:", 63, 1, Print::Byte},
    {"记录长度:", 64, 1, Print::Byte},
    {"应用锁定标志:", 65, 1, Print::Byte},
});
// The head fills bytes 63 to 65, so the body starts at 63 + 3 = 66. This is the base for
// kPassStationLines, whose offsets count from the body's first byte.
constexpr size_t kB4HeadedBody = 66;
constexpr unsigned char kB4HeadedMark = 0xAA;
constexpr const char* kB4PlainHeading = "/**********过站信息*********/\n";

// A row holds either a decoder function or a table of lines. The replies have functions because
// some of them repeat entries or choose their lines by content or length, while each sent frame is
// one flat table. A type without a row leaves the text as it is.
constexpr kit::FrameDescriptor kFrames[] = {
    {0xB0, &CGuoBiaoProtocol::DecodeB0},
    {0xB2, &CGuoBiaoProtocol::DecodeB2},
    {0xB3, &CGuoBiaoProtocol::DecodeB3},
    {0xB4, &CGuoBiaoProtocol::DecodeB4},
    {0xB5, &CGuoBiaoProtocol::DecodeB5},
    {0xB6, &CGuoBiaoProtocol::DecodeB6},
    {0xC0, nullptr, national::kC0},
    {0xC1, nullptr, national::kC1},
    {0xC2, nullptr, national::kC2},
    {0xC3, nullptr, national::kC3},
    {0xC6, nullptr, national::kC6},
};

}  // namespace

void CGuoBiaoProtocol::DecodeFrame(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeByType(kFrames, text, frame, length);
}

void CGuoBiaoProtocol::DecodeB0(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    out.Heading(0xB0).Lines(national::kB0Head);
    // The count comes from the RSU: entries past the frame print as 00.
    const size_t count = out.At(national::kB0PsamCount);
    // The base moves on by one entry size per pass, so a single entry table serves every PSAM. A
    // count of 0 prints no entry.
    for (size_t k = 0; k < count; ++k)
        out.Lines(national::kB0PsamEntry, national::kB0FirstPsam + national::kB0PsamEntrySize * k);
    out.Append("\n");
    // The tail has no fixed place: it follows the last entry, so its base must use the same count
    // as the loop above.
    out.Lines(national::kB0Tail, national::kB0FirstPsam + national::kB0PsamEntrySize * count);
}

void CGuoBiaoProtocol::DecodeB2(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).ReplyText(0xB2, national::kB2, "数据与协议不符\n");
}

void CGuoBiaoProtocol::DecodeB3(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Heading(0xB3).Lines(national::kReplyHead).Lines(national::kB3Body);
}

void CGuoBiaoProtocol::DecodeB4(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    // A false result ends the display here, before the card lines and the pass-station file.
    if (!kit::ShowB4Head(out))
        return;
    out.Lines(national::kB4Card);
    // The first byte of the pass-station file picks the form: AA means that the three-byte head
    // comes before the body. Both branches print the same body table, each from its own base.
    if (out.At(national::kB4PassStation) == kB4HeadedMark)
        out.Lines(kB4HeadedPassStation).Lines(national::kPassStationLines, kB4HeadedBody);
    else
        out.Append(kB4PlainHeading).Lines(national::kPassStationLines, national::kB4PassStation);
}

void CGuoBiaoProtocol::DecodeB5(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeB5(text, frame, length, national::kB5Head, national::kB5Rest, national::kB5TerminalOnlyLength);
}

void CGuoBiaoProtocol::DecodeB6(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    // Calls append in display order, so each plate line stands right after the block it belongs
    // to.
    out.Heading(0xB6).Lines(national::kB6Head).TextLine("esam车牌号：", national::kB6EsamPlate);
    out.Lines(national::kB6Card).TextLine("IC卡车牌号：", national::kB6CardPlate);
    out.Lines(national::kB6Tail);
}
