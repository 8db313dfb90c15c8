// Brief decoders of the frame log: a short summary after every received B2
// (not a heartbeat), B5 and B6, in the national layouts whatever the region
// and whatever start bytes the frame carries.

#include "protocol/guobiao/guobiaoprotocol.h"
#include "protocol/kit/decodetext.h"
#include "protocol/kit/framereader.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"
#include "protocol/kit/tacinputs.h"

namespace {

using kit::Print;
namespace national = kit::national;

constexpr size_t kTypeOffset = 3;
constexpr size_t kStatusOffset = 8;

// Issuer to expiry date; the OBU status follows without a line end.
constexpr auto kB2Lines = kit::Head<6>(national::kB2Body);
constexpr size_t kB2ObuStatus = 36;

// Time, TAC, both serials and the balance, here with its value in 元.
constexpr auto kB5Lines =
    kit::Replaced(kit::Head<5>(kit::Removed(national::kB5Rest, 1)), 4, {"交易后余额：", 33, 4, Print::Amount});

}  // namespace

void CGuoBiaoProtocol::DecodeFrameBrief(std::string& text, const unsigned char* frame, int length)
{
    text.clear();
    switch (kit::FrameReader(frame, length)[kTypeOffset]) {
    case 0xB2: DecodeB2Brief(text, frame, length); break;
    case 0xB5: DecodeB5Brief(text, frame, length); break;
    case 0xB6: DecodeB6Brief(text, frame, length); break;
    default: text = '\n'; break;
    }
}

void CGuoBiaoProtocol::DecodeB2Brief(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    if (out.At(kStatusOffset) != 0x00 || !kit::FrameReader(frame, length).HasLength(national::kB2Length))
        return;
    out.Lines(kB2Lines).Append("OBU状态：").HexRun(kB2ObuStatus, 2);
}

void CGuoBiaoProtocol::DecodeB5Brief(std::string& text, const unsigned char* frame, int length)
{
    const kit::FrameReader reader(frame, length);
    kit::DecodeText out(text, frame, length);
    kit::StoreTacInputs(reader, national::kB5Head);
    if (reader.HasLength(national::kB5TerminalOnlyLength))
        return;
    kit::StoreTacInputs(reader, national::kB5Rest);
    out.Lines(kB5Lines);
    // The on-board unit kind goes unlabelled, ahead of the algorithm id.
    out.HexRun(37, 1).Append("算法标识：").HexRun(38, 1).Append("\n");
    out.Append("密钥版本号：").HexRun(39, 1);
}

void CGuoBiaoProtocol::DecodeB6Brief(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    out.TextLine("esam车牌号：", national::kB6EsamPlate);
    out.Append("CPU卡余额：").HexRun(70, 4).AmountValue(70).Append("\n");
    out.TextLine("IC卡车牌号：", national::kB6CardPlate, "");
}
