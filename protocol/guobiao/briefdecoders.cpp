// Brief decoders of the frame log: a short summary after every received B2
// (not a heartbeat), B5 and B6, in the national layouts whatever the region.
// Offsets are counted for two start bytes and follow the frame's own.

#include "protocol/guobiao/guobiaoprotocol.h"
#include "protocol/kit/decodetext.h"
#include "protocol/kit/framestart.h"
#include "protocol/kit/tacinputs.h"

namespace {

using kit::FieldLine;
using kit::Print;

constexpr int kTypeOffset = 3;
constexpr size_t kStatusOffset = 8;

constexpr int kB2Length = 41;
constexpr FieldLine kB2Lines[] = {
    {"发行商代码：", 9, 8, Print::Bytes},
    {"协约类型：", 17, 1, Print::ByteUpper},
    {"协约版本：", 18, 1, Print::ByteUpper},
    {"合同序列号：", 19, 8, Print::Bytes},
    {"启用时期：", 27, 4, Print::Bytes},
    {"过期时期：", 31, 4, Print::Bytes},
};
// The OBU status is the two bytes after the device type, as the B2 parser
// and display decoder read it.
constexpr size_t kB2ObuStatus = 36;

constexpr int kB5TerminalOnlyLength = 15;
constexpr FieldLine kB5Lines[] = {
    {"交易时间：", 15, 7, Print::Bytes},
    {"TAC码：", 23, 4, Print::Bytes},
    {"CPU卡交易序号：", 27, 2, Print::Bytes},
    {"PSAM卡交易序号：", 29, 4, Print::Bytes},
    {"交易后余额：", 33, 4, Print::Amount},
};
constexpr kit::TacInputOffsets kB5TerminalNo{.psamTerminalNo = 9};
constexpr kit::TacInputOffsets kB5TradeInputs{.tradeTime = 15, .tradeType = 22, .psamTradeSerial = 29};

int StartByteOffset(const unsigned char* frame, int length)
{
    return kit::StartByteOffsetOf(FrameView(frame, length));
}

}  // namespace

void CGuoBiaoProtocol::DecodeFrameBrief(std::string& text, const unsigned char* frame, int length)
{
    text.clear();
    const int typeOffset = kTypeOffset + StartByteOffset(frame, length);
    switch (FrameView(frame, length)[static_cast<size_t>(typeOffset)]) {
    case 0xB2: DecodeB2Brief(text, frame, length); break;
    case 0xB5: DecodeB5Brief(text, frame, length); break;
    case 0xB6: DecodeB6Brief(text, frame, length); break;
    default: text = "\n"; break;
    }
}

void CGuoBiaoProtocol::DecodeB2Brief(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length, StartByteOffset(frame, length));
    if (out.At(kStatusOffset) != 0x00 || length != kB2Length + out.StartByteOffset())
        return;
    out.Lines(kB2Lines).Append("OBU状态：").HexRun(kB2ObuStatus, 2);
}

void CGuoBiaoProtocol::DecodeB5Brief(std::string& text, const unsigned char* frame, int length)
{
    const int shift = StartByteOffset(frame, length);
    const FrameView view(frame, length);
    kit::DecodeText out(text, frame, length, shift);
    kit::StoreTacInputs(view, kB5TerminalNo, shift);
    if (length == kB5TerminalOnlyLength + shift)
        return;
    kit::StoreTacInputs(view, kB5TradeInputs, shift);
    out.Lines(kB5Lines);
    // The on-board unit kind goes unlabelled, ahead of the algorithm id.
    out.HexRun(37, 1).Append("算法标识：").HexRun(38, 1).Append("\n");
    out.Append("密钥版本号：").HexRun(39, 1);
}

void CGuoBiaoProtocol::DecodeB6Brief(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length, StartByteOffset(frame, length));
    out.TextLine("esam车牌号：", 11);
    out.Append("CPU卡余额：").HexRun(70, 4).AmountValue(70).Append("\n");
    out.TextLine("IC卡车牌号：", 102, "");
}
