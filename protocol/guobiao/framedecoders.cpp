// Display decoders of the frames the bench sends: C0, C1, C2, C3 and C6.
// A sent body's index n shows at offset n + 3.

#include "protocol/guobiao/guobiaoprotocol.h"
#include "protocol/guobiao/passstationlines.h"
#include "protocol/kit/decodetext.h"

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
    {"Worktype：", 20, 1, Print::Byte},
    {"GantryHex：", 21, 3, Print::Bytes},
    {"MarkID：", 24, 2, Print::Bytes},
    {"Reserved：", 26, 2, Print::Bytes},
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
    {"/***********过站信息**********/\n", 0, 0, Print::Heading},
};
constexpr size_t kC3PassStation = 27;

// Every C6 is shown in the layout of the C6 after B6, the one after B4
// included.
constexpr FieldLine kC6Lines[] = {
    {"帧类型: C6\n", 0, 0, Print::Heading},
    {"OBU号：", 4, 4, Print::Bytes},
    {"CPU卡一级分散因子：", 8, 8, Print::Bytes},
    {"WriteRecord：", 16, 1, Print::ByteSpaced},
    {"扣款额：", 17, 4, Print::Amount},
    {"ETC门架编号：", 21, 3, Print::Bytes},
    {"省内累计金额：", 24, 3, Print::Bytes},
    {"交易时间：", 27, 7, Print::Bytes},
    {"/**********过站信息**********/\n", 0, 0, Print::Heading},
    {"", 34, 64, Print::Bytes},
};

}  // namespace

void CGuoBiaoProtocol::DecodeC0(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kC0Lines);
}

void CGuoBiaoProtocol::DecodeC1(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kC1Lines);
}

void CGuoBiaoProtocol::DecodeC2(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kC2Lines);
}

void CGuoBiaoProtocol::DecodeC3(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kC3Lines).Lines(guobiao::kPassStationLines, kC3PassStation);
}

void CGuoBiaoProtocol::DecodeC6(std::string& text, const unsigned char* frame, int length)
{
    // Stores nothing into the TAC record, unlike the other variants' C6.
    kit::DecodeText(text, frame, length).Lines(kC6Lines);
}
