// Display decoders of the frames this variant sends beyond C0, C1 and C2:
// C3, C6, C7, C8, C9 and CA. A sent body's index n shows at offset n + 2.

#include "protocol/fujianshengbiao/fujianshengbiaoprotocol.h"
#include "protocol/fujianshengbiao/passstationlines.h"
#include "protocol/kit/decodetext.h"
#include "protocol/kit/tacinputs.h"

namespace {

using kit::FieldLine;
using kit::Print;

constexpr FieldLine kC3Head[] = {
    {"帧类型: C3\n", 0, 0, Print::Heading},
    {"OBU号：", 3, 4, Print::Bytes},
};
constexpr size_t kC3File0012 = 7;

constexpr FieldLine kC6Head[] = {
    {"帧类型: C6\n", 0, 0, Print::Heading},
    {"OBU号：", 3, 4, Print::Bytes},
    {"扣款额：", 7, 4, Print::Bytes},
};
constexpr size_t kC6PassStationHead = 11;
constexpr kit::TacInputOffsets kC6Amount{.amount = 7};

// C7 and C9 alike: the head of the pass-station body follows unless the
// frame ends after the write-file flag.
constexpr FieldLine kWriteFileFields[] = {
    {"OBU号：", 3, 4, Print::Bytes},
    {"写文件参数：", 7, 1, Print::Byte},
};
constexpr int kWriteFileOnlyLength = 10;
constexpr size_t kWriteFileHead = 8;

// Only the OBUID and, as a card trade serial, the first two bytes of the
// C8's trade time.
constexpr FieldLine kC8Lines[] = {
    {"帧类型: C8\n", 0, 0, Print::Heading},
    {"OBU号：", 3, 4, Print::Bytes},
    {"卡交易序号：", 7, 2, Print::Bytes},
};

constexpr FieldLine kCALines[] = {
    {"帧类型: CA\n", 0, 0, Print::Heading},
    {"IC卡卡号：", 3, 8, Print::Bytes},
};

kit::DecodeText Decoder(std::string& text, const unsigned char* frame, int length)
{
    return kit::DecodeText(text, frame, length, CFuJianCommon::StartByteShift(frame, length));
}

void DecodeWriteFile(std::string& text, const unsigned char* frame, int length, const char* heading)
{
    kit::DecodeText out = Decoder(text, frame, length);
    out.Append(heading).Lines(kWriteFileFields);
    if (length == kWriteFileOnlyLength + out.StartByteOffset())
        return;
    out.Append(fujianshengbiao::kFile0012Heading).Lines(fujianshengbiao::kPassStationHeadLines, kWriteFileHead);
}

}  // namespace

void CFuJianShengBiaoProtocol::DecodeC3(std::string& text, const unsigned char* frame, int length)
{
    Decoder(text, frame, length)
        .Lines(kC3Head)
        .Append(fujianshengbiao::kFile0012Heading)
        .Lines(fujianshengbiao::kPassStationHeadLines, kC3File0012)
        .Lines(fujianshengbiao::kFile0012TailLines, kC3File0012);
}

void CFuJianShengBiaoProtocol::DecodeC6(std::string& text, const unsigned char* frame, int length)
{
    const int shift = CFuJianCommon::StartByteShift(frame, length);
    kit::DecodeText(text, frame, length, shift)
        .Lines(kC6Head)
        .Append(fujianshengbiao::kFile0012Heading)
        .Lines(fujianshengbiao::kPassStationHeadLines, kC6PassStationHead);
    kit::StoreTacInputs(FrameView(frame, length), kC6Amount, shift);
}

void CFuJianShengBiaoProtocol::DecodeC7(std::string& text, const unsigned char* frame, int length)
{
    DecodeWriteFile(text, frame, length, "帧类型: C7\n");
}

void CFuJianShengBiaoProtocol::DecodeC8(std::string& text, const unsigned char* frame, int length)
{
    Decoder(text, frame, length).Lines(kC8Lines);
}

void CFuJianShengBiaoProtocol::DecodeC9(std::string& text, const unsigned char* frame, int length)
{
    DecodeWriteFile(text, frame, length, "帧类型: C9\n");
}

void CFuJianShengBiaoProtocol::DecodeCA(std::string& text, const unsigned char* frame, int length)
{
    Decoder(text, frame, length).Lines(kCALines);
}
