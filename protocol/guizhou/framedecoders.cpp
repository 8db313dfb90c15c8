// Display decoders of the frames the bench sends: C0, C1, C2, C3, C6, C7
// and C8. A sent body's index n shows at offset n + 3.

#include "protocol/guizhou/guizhouprotocol.h"
#include "protocol/kit/decodetext.h"
#include "protocol/kit/tacinputs.h"

namespace {

using kit::FieldLine;
using kit::Print;

// The last body byte (01, offset 19) is not shown.
constexpr FieldLine kC0Lines[] = {
    {"帧类型: C0\n", 0, 0, Print::Heading},
    {"距离当前的秒数：", 4, 4, Print::Bytes},
    {"当前日期时间", 8, 7, Print::Bytes},
    {"车道模式：", 15, 1, Print::Byte},
    {"最小重读时间：", 16, 1, Print::Byte},
    {"功率级数：", 17, 1, Print::Byte},
    {"信道号：", 18, 1, Print::Byte},
};

// The factor begins at 8, directly after the four OBUID bytes at 4 to 7, and runs to 15.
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

// The pass-station body and the four bytes after it in one line.
constexpr FieldLine kC3Lines[] = {
    {"帧类型: C3\n", 0, 0, Print::Heading},
    {"OBU号：", 4, 4, Print::Bytes},
    {"过站信息（0019文件）：", 8, 40, Print::Bytes},
    {"交易时间：", 48, 7, Print::Bytes},
};

// C6 and C7 share the layout; only the type line and the division-factor
// label (the C7's with a full-width colon) differ.
constexpr FieldLine kDeductionLines[] = {
    {"交易顺序号：", 16, 4, Print::Bytes},
    {"扣款额：", 20, 4, Print::Bytes},
    {"交易时间：", 24, 7, Print::Bytes},
    {"/*******过站信息(0019文件)*******/\n", 0, 0, Print::Heading},
    {"复合应用类型标识符:", 31, 1, Print::Byte},
    {"记录长度:", 32, 1, Print::Byte},
    {"应用锁定标志:", 33, 1, Print::Byte},
    {"入口收费路网号:", 34, 2, Print::Bytes},
    {"入口收费站号:", 36, 2, Print::Bytes},
    {"入口收费车道号:", 38, 1, Print::Byte},
    {"入口时间:", 39, 4, Print::Bytes},
    {"车型:", 43, 1, Print::Byte},
    {"流通状态:", 44, 1, Print::Byte},
    {"标识站:", 45, 9, Print::Bytes},
    {"收费员工号:", 54, 3, Print::Bytes},
    {"入口班次:", 57, 1, Print::Byte},
    {"车牌号码:", 58, 12, Print::Bytes},
    {"预留:", 70, 4, Print::Bytes},
};
// These rows end at offset 15 and kDeductionLines picks up at 16, so the head has to be printed
// first and the two tables must stay adjacent.
constexpr FieldLine kC6Head[] = {
    {"帧类型: C6\n", 0, 0, Print::Heading},
    {"OBU号：", 4, 4, Print::Bytes},
    {"CPU卡一级分散因子", 8, 8, Print::Bytes},
};
constexpr FieldLine kC7Head[] = {
    {"帧类型: C7\n", 0, 0, Print::Heading},
    {"OBU号：", 4, 4, Print::Bytes},
    {"CPU卡一级分散因子：", 8, 8, Print::Bytes},
};
// Has to equal the offset of the amount row in kDeductionLines. In the sent body the amount
// follows type (1), OBUID (4), division factor (8) and sequence number (4), so its index is 17 and
// it shows at 17 + 3 = 20.
constexpr kit::TacInputOffsets kDeductionAmount{.amount = 20};

// The record count is the last of the six body bytes: index 5, offset 8.
constexpr FieldLine kC8Lines[] = {
    {"帧类型: C8\n", 0, 0, Print::Heading},
    {"OBU号：", 4, 4, Print::Bytes},
    {"交易记录条数:", 8, 1, Print::Byte},
};

}  // namespace

void CGuiZhouProtocol::DecodeC0(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kC0Lines);
}

void CGuiZhouProtocol::DecodeC1(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kC1Lines);
}

void CGuiZhouProtocol::DecodeC2(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kC2Lines);
}

void CGuiZhouProtocol::DecodeC3(std::string& text, const unsigned char* frame, int length)
{
    // The trade time closes the 52-byte body: indexes 45 to 51 show at 48 to 54.
    kit::DecodeText(text, frame, length).Lines(kC3Lines);
}

void CGuiZhouProtocol::DecodeC6(std::string& text, const unsigned char* frame, int length)
{
    // The rows are appended in call order, so the type line and OBUID come out ahead of the shared
    // deduction rows.
    kit::DecodeText(text, frame, length).Lines(kC6Head).Lines(kDeductionLines);
    // Decoding a C6 does more than produce text: it hands on the amount as a TAC input. The B5
    // decoder supplies the terminal number, trade time, trade type and PSAM serial, so the amount
    // has to come from the deduction frame.
    kit::StoreTacInputs(FrameView(frame, length), kDeductionAmount);
}

void CGuiZhouProtocol::DecodeC7(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kC7Head).Lines(kDeductionLines);
    // BuildC7 always writes a zero amount, so for a C7 it built the four bytes handed on from
    // offset 20 are 00 00 00 00.
    kit::StoreTacInputs(FrameView(frame, length), kDeductionAmount);
}

void CGuiZhouProtocol::DecodeC8(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kC8Lines);
}
