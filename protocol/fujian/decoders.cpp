// Display decoders both 福建 variants show alike: B0, C0, C1 and C2.
// Offsets count from the single start byte: the type at 2, the first field
// at 3, and a sent body's index n at n + 2.

#include "protocol/fujian/fujiancommon.h"
#include "protocol/kit/decodetext.h"

namespace {

using kit::FieldLine;
using kit::Print;

// Two PSAM terminal numbers, whatever the PSAM count says.
constexpr FieldLine kB0Lines[] = {
    {"帧类型: B0\n", 0, 0, Print::Heading},
    {"主状态参数:", 3, 1, Print::Byte},
    {"PSAM卡个数:", 4, 1, Print::Byte},
    {"PSAM卡1终端机编号：", 5, 6, Print::Bytes},
    {"PSAM卡2终端机编号：", 11, 6, Print::Bytes},
    {"算法标识：", 17, 1, Print::Byte},
    {"厂商代码:", 18, 2, Print::Bytes},
    {"RSU编号：", 20, 2, Print::Bytes},
    {"RSU软件版本号：", 22, 2, Print::Bytes},
};

constexpr FieldLine kC0Lines[] = {
    {"帧类型: C0\n", 0, 0, Print::Heading},
    {"距离当前的秒数：", 3, 4, Print::Bytes},
    {"当前日期时间：", 7, 7, Print::Bytes},
    {"车道模式：", 14, 1, Print::Byte},
    {"最小重读时间：", 15, 1, Print::Byte},
    {"功率级数：", 16, 1, Print::Byte},
    {"信道号：", 17, 1, Print::Byte},
};

constexpr FieldLine kC1Lines[] = {
    {"帧类型: C1\n", 0, 0, Print::Heading},
    {"OBU号：", 3, 4, Print::Bytes},
};

constexpr FieldLine kC2Lines[] = {
    {"帧类型: C2\n", 0, 0, Print::Heading},
    {"OBU号：", 3, 4, Print::Bytes},
};

void Decode(std::string& text, const unsigned char* frame, int length, std::span<const FieldLine> lines)
{
    kit::DecodeText(text, frame, length, CFuJianCommon::StartByteShift(frame, length)).Lines(lines);
}

}  // namespace

int CFuJianCommon::StartByteShift(const unsigned char* frame, int length)
{
    // Anything but FF FF up front is taken in this variant's own form.
    const FrameView view(frame, length);
    return view[0] == 0xFF && view[1] == 0xFF ? 1 : 0;
}

void CFuJianCommon::DecodeB0(std::string& text, const unsigned char* frame, int length)
{
    Decode(text, frame, length, kB0Lines);
}

void CFuJianCommon::DecodeC0(std::string& text, const unsigned char* frame, int length)
{
    Decode(text, frame, length, kC0Lines);
}

void CFuJianCommon::DecodeC1(std::string& text, const unsigned char* frame, int length)
{
    Decode(text, frame, length, kC1Lines);
}

void CFuJianCommon::DecodeC2(std::string& text, const unsigned char* frame, int length)
{
    Decode(text, frame, length, kC2Lines);
}
