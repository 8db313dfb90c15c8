// Display decoders of the frames this variant sends beyond C0, C1 and C2:
// C3, C6, C7, C8, C9 and CB. A sent body's index n shows at offset n + 2.

#include "protocol/fujianguobiao/fujianguobiaoprotocol.h"
#include "protocol/fujianguobiao/passstationlines.h"
#include "protocol/kit/decodetext.h"
#include "protocol/kit/tacinputs.h"

namespace {

using kit::FieldLine;
using kit::Print;

// Offsets count from a single start byte, so the OBUID at body index 1 is read at 3; DecodeText
// gets the extra start byte as a shift.
constexpr FieldLine kC3Head[] = {
    {"帧类型: C3\n", 0, 0, Print::Heading},
    {"OBU号：", 3, 4, Print::Bytes},
};
// The 36-byte pass-station body fills 7 to 42, which is why the tail starts at 43. Moving one of
// these means moving the other.
constexpr size_t kC3PassStation = 7;
constexpr FieldLine kC3Tail[] = {
    {"预留:", 43, 4, Print::Bytes},
    {"交易时间：", 47, 7, Print::Bytes},
};

// C6 and C8 share one layout and differ in heading and pass-station heading.
constexpr FieldLine kDeductionHead[] = {
    {"OBU号：", 3, 4, Print::Bytes},
    {"扣款额：", 7, 4, Print::Bytes},
    {"交易时间：", 11, 7, Print::Bytes},
};
// Added to each offset in kPassStationLines: the plate, at 24 in that table, is read at 18 + 24 =
// 42 and ends at 53, just before the reserved bytes at 54.
constexpr size_t kDeductionPassStation = 18;
constexpr FieldLine kDeductionTail[] = {{"预留:", 54, 4, Print::Bytes}};
// Must stay equal to the offset of the 扣款额 line in kDeductionHead, or the amount stored for the
// TAC would differ from the one shown.
constexpr kit::TacInputOffsets kDeductionAmount{.amount = 7};

constexpr FieldLine kC7Lines[] = {
    {"帧类型: C7\n", 0, 0, Print::Heading},
    {"OBU号：", 3, 4, Print::Bytes},
    {"卡片交易序号：", 7, 2, Print::Bytes},
};

constexpr FieldLine kC9Lines[] = {
    {"帧类型: C9\n", 0, 0, Print::Heading},
    {"OBU号：", 3, 4, Print::Bytes},
    {"写文件参数：", 7, 1, Print::Byte},
};
// Eight bytes up to and with the write-file flag at 7, then two closing bytes. With the 20
// pass-station bytes the frame has 30.
constexpr int kC9WriteFileOnlyLength = 10;
constexpr FieldLine kC9PassStationHead[] = {{"过站信息：", 8, 20, Print::Bytes}};

constexpr FieldLine kCBLines[] = {
    {"帧类型: CB\n", 0, 0, Print::Heading},
    {"IC卡卡号：", 3, 8, Print::Bytes},
};

kit::DecodeText Decoder(std::string& text, const unsigned char* frame, int length)
{
    return kit::DecodeText(text, frame, length, CFuJianCommon::StartByteShift(frame, length));
}

// Besides printing, this stores the amount as a TAC input, so decoding a C6 or C8 has an effect
// beyond the text. The shift is worked out once and used for both, so they read the same bytes.
void DecodeDeduction(std::string& text, const unsigned char* frame, int length, const char* heading,
                     const char* passStationHeading)
{
    const int shift = CFuJianCommon::StartByteShift(frame, length);
    kit::DecodeText(text, frame, length, shift)
        .Append(heading)
        .Lines(kDeductionHead)
        .Append(passStationHeading)
        .Lines(fujianguobiao::kPassStationLines, kDeductionPassStation)
        .Lines(kDeductionTail);
    kit::StoreTacInputs(FrameView(frame, length), kDeductionAmount, shift);
}

}  // namespace

void CFuJianGuoBiaoProtocol::DecodeC3(std::string& text, const unsigned char* frame, int length)
{
    Decoder(text, frame, length)
        .Lines(kC3Head)
        .Append(fujianguobiao::kPassStationHeading)
        .Lines(fujianguobiao::kPassStationLines, kC3PassStation)
        .Lines(kC3Tail);
}

void CFuJianGuoBiaoProtocol::DecodeC6(std::string& text, const unsigned char* frame, int length)
{
    DecodeDeduction(text, frame, length, "帧类型: C6\n", fujianguobiao::kFile0019Heading);
}

void CFuJianGuoBiaoProtocol::DecodeC7(std::string& text, const unsigned char* frame, int length)
{
    Decoder(text, frame, length).Lines(kC7Lines);
}

void CFuJianGuoBiaoProtocol::DecodeC8(std::string& text, const unsigned char* frame, int length)
{
    DecodeDeduction(text, frame, length, "帧类型: C8\n", fujianguobiao::kPassStationHeading);
}

void CFuJianGuoBiaoProtocol::DecodeC9(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out = Decoder(text, frame, length);
    out.Lines(kC9Lines);
    // The limit moves with the start bytes: 10 with one, 11 with two. Any other length prints the
    // 20-byte run, not just the full 30.
    if (length != kC9WriteFileOnlyLength + out.StartByteOffset())
        out.Lines(kC9PassStationHead);
}

void CFuJianGuoBiaoProtocol::DecodeCB(std::string& text, const unsigned char* frame, int length)
{
    Decoder(text, frame, length).Lines(kCBLines);
}
