// Display decoders of the frames the bench sends under this variant: C0,
// C1, C2, C3, C6 and C7. A sent body's index n shows at offset n + 3.

#include "protocol/hebei/file0019lines.h"
#include "protocol/hebei/hebeiprotocol.h"
#include "protocol/kit/decodetext.h"
#include "protocol/kit/tacinputs.h"

namespace {

using kit::FieldLine;
using kit::Print;

constexpr FieldLine kC0Lines[] = {
    {"帧类型: C0\n", 0, 0, Print::Heading},
    {"距离当前的秒数：", 4, 4, Print::Bytes},
    {"当前日期时间：", 8, 7, Print::Bytes},
    {"车道模式：", 15, 1, Print::Byte},
    {"最小重读时间：", 16, 1, Print::Byte},
    {"功率级数：", 17, 1, Print::Byte},
    {"信道号：", 18, 1, Print::Byte},
};

constexpr FieldLine kC1Lines[] = {
    {"帧类型: C1\n", 0, 0, Print::Heading},
    {"OBU号：", 4, 4, Print::Bytes},
};

constexpr FieldLine kC2Lines[] = {
    {"帧类型: C2\n", 0, 0, Print::Heading},
    {"OBU号：", 4, 4, Print::Bytes},
    {"StopType：", 8, 1, Print::Byte},
};

// The pass-station body shows as one line of bytes.
constexpr FieldLine kC3Lines[] = {
    {"帧类型: C3\n", 0, 0, Print::Heading},
    {"OBU号：", 4, 4, Print::Bytes},
    {"CPU卡一级分散因子：", 8, 8, Print::Bytes},
    {"交易顺序号：", 16, 4, Print::Bytes},
    {"交易时间：", 20, 7, Print::Bytes},
    {"过站信息（0012文件）：", 27, 36, Print::Bytes},
};

// The 59-byte C6; the amount shows without its value.
constexpr FieldLine kC6Lines[] = {
    {"帧类型: C6\n", 0, 0, Print::Heading},
    {"OBU号：", 4, 4, Print::Bytes},
    {"扣款额：", 8, 4, Print::Bytes},
    {"交易时间：", 12, 7, Print::Bytes},
};
constexpr size_t kC6File0019 = 19;
constexpr kit::TacInputOffsets kC6Amount{.amount = 8};

constexpr FieldLine kC7Lines[] = {
    {"帧类型: C7\n", 0, 0, Print::Heading},
    {"OBU号：", 4, 4, Print::Bytes},
    {"交易记录条数:", 8, 1, Print::Byte},
};

}  // namespace

void CHeBeiProtocol::DecodeC0(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kC0Lines);
}

void CHeBeiProtocol::DecodeC1(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kC1Lines);
}

void CHeBeiProtocol::DecodeC2(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kC2Lines);
}

void CHeBeiProtocol::DecodeC3(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kC3Lines);
}

void CHeBeiProtocol::DecodeC6(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kC6Lines).Lines(hebei::kFile0019Lines, kC6File0019);
    kit::StoreTacInputs(FrameView(frame, length), kC6Amount);
}

void CHeBeiProtocol::DecodeC7(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kC7Lines);
}
