// Display decoders of the frames the bench sends: C0, C1, C2, C3, C6 and the
// exception frames C8 and C9. A sent body's index n shows at offset n + 3.

#include <cstddef>

#include "protocol/guangxi/guangxiprotocol.h"
#include "protocol/kit/decodetext.h"
#include "protocol/kit/tacinputs.h"

namespace {

using kit::FieldLine;
using kit::Print;

// Covers the 16-byte body without a gap: the type at index 0 is at offset 3, and the channel at
// index 15 is at 18.
constexpr FieldLine kC0Lines[] = {
    {"帧类型: C0\n", 0, 0, Print::Heading},
    {"距离当前的秒数：", 4, 4, Print::Bytes},
    {"当前日期时间：", 8, 7, Print::Bytes},
    {"车道模式：", 15, 1, Print::Byte},
    {"最小重读时间：", 16, 1, Print::Byte},
    {"功率级数：", 17, 1, Print::Byte},
    {"信道号：", 18, 1, Print::Byte},
};

// The whole content of C1, C2, C8 and C9, and the opening row of C3 and C6. It has no type line,
// so each decoder appends its own first.
constexpr FieldLine kObuOnly[] = {{"OBU号：", 4, 4, Print::Bytes}};

// The pass-station body and the four reserved bytes after it, offsets from
// the body's first byte; C3 shows it at 8, C6 at 12.
constexpr FieldLine kPassStationLines[] = {
    {"/*******过站信息(0019文件)*******/\n", 0, 0, Print::Heading},
    {"入口收费路网号:", 0, 2, Print::Bytes},
    {"入口收费站号:", 2, 2, Print::Bytes},
    {"入口收费车道号:", 4, 1, Print::Byte},
    {"入口时间:", 5, 4, Print::Bytes},
    {"车型:", 9, 1, Print::Byte},
    {"流通状态:", 10, 1, Print::Byte},
    {"标识站:", 11, 9, Print::Bytes},
    {"收费员工号:", 20, 3, Print::Bytes},
    {"入口班次:", 23, 1, Print::Byte},
    {"车牌号码:", 24, 12, Print::Bytes},
    {"预留:", 36, 4, Print::Bytes},
};
// Offset 40 counts from the pass-station body, so it needs the same base as the table above: the
// time shows at 48 in C3 and at 52 in C6.
constexpr FieldLine kTradeTime[] = {{"交易时间：", 40, 7, Print::Bytes}};  // after the body
constexpr size_t kC3PassStation = 8;
// Four bytes later than in C3, because the amount takes 8 to 11.
constexpr size_t kC6PassStation = 12;

constexpr FieldLine kC6Amount[] = {{"扣款额：", 8, 4, Print::Bytes}};
// Must match the row in kC6Amount. Only the amount is named: the other TAC inputs are taken from
// the B5 reply by DecodeB5.
constexpr kit::TacInputOffsets kC6TacAmount{.amount = 8};

// The DecodeText is a temporary that lives to the end of the statement, long enough for the
// chained calls.
void DecodeObuOnly(const char* typeLine, std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Append(typeLine).Lines(kObuOnly);
}

}  // namespace

void CGuangXiProtocol::DecodeC0(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kC0Lines);
}

void CGuangXiProtocol::DecodeC1(std::string& text, const unsigned char* frame, int length)
{
    DecodeObuOnly("帧类型: C1\n", text, frame, length);
}

void CGuangXiProtocol::DecodeC2(std::string& text, const unsigned char* frame, int length)
{
    DecodeObuOnly("帧类型: C2\n", text, frame, length);
}

void CGuangXiProtocol::DecodeC3(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    out.Append("帧类型: C3\n").Lines(kObuOnly);
    // Both calls take the same base. The last row ends at offset 54, which is index 51, the end of
    // the 52-byte body.
    out.Lines(kPassStationLines, kC3PassStation).Lines(kTradeTime, kC3PassStation);
}

void CGuangXiProtocol::DecodeC6(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    out.Append("帧类型: C6\n").Lines(kObuOnly).Lines(kC6Amount);
    // The rows of C3 moved on by four: the entry time at 5 in the body shows at 17 here and at 13
    // there.
    out.Lines(kPassStationLines, kC6PassStation).Lines(kTradeTime, kC6PassStation);
    // Besides printing, a C6 leaves its amount behind as a TAC input. C3 has no amount and stores
    // nothing.
    kit::StoreTacInputs(FrameView(frame, length), kC6TacAmount);
}

void CGuangXiProtocol::DecodeC8(std::string& text, const unsigned char* frame, int length)
{
    DecodeObuOnly("帧类型: C8\n", text, frame, length);
}

void CGuangXiProtocol::DecodeC9(std::string& text, const unsigned char* frame, int length)
{
    DecodeObuOnly("帧类型: C9\n", text, frame, length);
}
