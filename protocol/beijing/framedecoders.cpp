// Display decoders of the frames the bench sends under this variant: C0,
// C1, C2, C3, C6 and C7. A sent body's index n shows at offset n + 3.

#include "protocol/beijing/beijingprotocol.h"
#include "protocol/beijing/passstationlines.h"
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
    {"交易类型：", 19, 1, Print::Byte},
};

constexpr FieldLine kC1Lines[] = {
    {"帧类型: C1\n", 0, 0, Print::Heading},
    {"OBU号：", 4, 4, Print::Bytes},
    {"OBU一级分散因子：", 8, 8, Print::Bytes},
};

constexpr FieldLine kC2Lines[] = {
    {"帧类型: C2\n", 0, 0, Print::Heading},
    {"OBU号：", 4, 4, Print::Bytes},
    {"StopType：", 8, 1, Print::Byte},
};

constexpr FieldLine kC3Lines[] = {
    {"帧类型: C3\n", 0, 0, Print::Heading},
    {"OBU号：", 4, 4, Print::Bytes},
    {"CPU卡一级分散因子：", 8, 8, Print::Bytes},
    {"交易顺序号：", 16, 4, Print::Bytes},
    {"交易时间：", 20, 7, Print::Bytes},
    {"/**********过站信息**********/\n", 0, 0, Print::Heading},
};
constexpr size_t kC3PassStation = 27;

// The 68-byte C6; the amount shows without its value.
constexpr FieldLine kC6Lines[] = {
    {"帧类型: C6\n", 0, 0, Print::Heading},
    {"OBU号：", 4, 4, Print::Bytes},
    {"CPU卡一级分散因子：", 8, 8, Print::Bytes},
    {"交易顺序号：", 16, 4, Print::Bytes},
    {"扣款额：", 20, 4, Print::Bytes},
    {"交易时间：", 24, 7, Print::Bytes},
    {"/**********过站信息***********/\n", 0, 0, Print::Heading},
};
constexpr size_t kC6PassStation = 31;
constexpr FieldLine kC6Reserved[] = {{"预留:", 67, 4, Print::Bytes}};
constexpr kit::TacInputOffsets kC6Amount{.amount = 20};

constexpr FieldLine kC7Lines[] = {
    {"帧类型: C7\n", 0, 0, Print::Heading},
    {"OBU号：", 4, 4, Print::Bytes},
    {"CPU卡一级分散因子：", 8, 8, Print::Bytes},
    {"交易顺序号：", 16, 4, Print::Bytes},
    {"交易时间：", 20, 7, Print::Bytes},
    {"/**********过站信息***********/\n", 0, 0, Print::Heading},
};
constexpr size_t kC7PassStation = 27;
constexpr FieldLine kC7Reserved[] = {{"预留:", 63, 4, Print::Bytes}};

}  // namespace

void CBeiJingProtocol::DecodeC0(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kC0Lines);
}

void CBeiJingProtocol::DecodeC1(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kC1Lines);
}

void CBeiJingProtocol::DecodeC2(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kC2Lines);
}

void CBeiJingProtocol::DecodeC3(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kC3Lines).Lines(beijing::kPassStationLines, kC3PassStation);
}

void CBeiJingProtocol::DecodeC6(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length)
        .Lines(kC6Lines)
        .Lines(beijing::kPassStationLines, kC6PassStation)
        .Lines(kC6Reserved);
    kit::StoreTacInputs(FrameView(frame, length), kC6Amount);
}

void CBeiJingProtocol::DecodeC7(std::string& text, const unsigned char* frame, int length)
{
    // Stores nothing: the exception frame carries no amount.
    kit::DecodeText(text, frame, length)
        .Lines(kC7Lines)
        .Lines(beijing::kPassStationLines, kC7PassStation)
        .Lines(kC7Reserved);
}
