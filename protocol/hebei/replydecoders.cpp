// Display decoders of the replies B0 to B7 and the dispatcher. Offsets count
// from the first of two start bytes: the type at 3, the first field at 4.

#include <cstddef>

#include "protocol/hebei/file0019lines.h"
#include "protocol/hebei/hebeiprotocol.h"
#include "protocol/kit/decodetext.h"
#include "protocol/kit/tacinputs.h"
#include "protocol/shareddecoders.h"

namespace {

using kit::FieldLine;
using kit::Print;

constexpr FieldLine kObuAndStatus[] = {
    {"OBU号：", 4, 4, Print::Bytes},
    {"执行状态码:", 8, 1, Print::Byte},
};
constexpr size_t kStatus = 8;
constexpr int kShortLength = 11;

// Bytes 18-22 of the B0 are not shown.
constexpr int kB0Length = 25;
constexpr FieldLine kB0Lines[] = {
    {"帧类型: B0\n", 0, 0, Print::Heading},
    {"主状态参数:", 4, 1, Print::Byte},
    {"国标PSAM卡终端机编号：", 5, 6, Print::Bytes},
    {"算法标识：", 11, 1, Print::Byte},
    {"RSU厂商代码：", 12, 1, Print::Byte},
    {"RSU编号：", 13, 3, Print::Bytes},
    {"RSU软件版本号：", 16, 2, Print::Bytes},
};

constexpr int kB2Length = 38;
constexpr FieldLine kB2Body[] = {
    {"发行商代码：", 9, 8, Print::Bytes},
    {"应用序列号：", 17, 8, Print::Bytes},
    {"启用时期：", 25, 4, Print::Bytes},
    {"过期时期：", 29, 4, Print::Bytes},
    {"OBU硬件版本:", 33, 1, Print::Byte},
    {"OBU状态：", 34, 2, Print::Bytes},
};

constexpr FieldLine kB3Lines[] = {
    {"帧类型: B3\n", 0, 0, Print::Heading},
    {"OBU号：", 4, 4, Print::Bytes},
    {"执行状态码:", 8, 1, Print::Byte},
    {"OBU记载的车牌号：", 9, 12, Print::Bytes},
    {"车牌颜色：", 21, 2, Print::Bytes},
    {"车辆类型:", 23, 1, Print::Byte},
    {"车辆用户类型:", 24, 1, Print::Byte},
    {"车牌尺寸：", 25, 4, Print::Bytes},
    {"车轮数:", 29, 1, Print::Byte},
    {"车轴数:", 30, 1, Print::Byte},
    {"轴距：", 31, 2, Print::Bytes},
    {"车辆载重：", 33, 3, Print::Bytes},
    {"车辆特征描述：", 36, 16, Print::Bytes},
    {"车辆发动机号：", 52, 16, Print::Bytes},
};

constexpr FieldLine kB4Lines[] = {
    {"帧类型: B4\n", 0, 0, Print::Heading},
    {"OBU号：", 4, 4, Print::Bytes},
    {"执行状态码:", 8, 1, Print::Byte},
    {"卡余额：", 9, 4, Print::Bytes},
    {"/******卡发行信息(0015文件)******/\n", 0, 0, Print::Heading},
    {"发卡方标识:", 13, 8, Print::Bytes},
    {"卡类型:", 21, 1, Print::Byte},
    {"卡片版本号:", 22, 1, Print::Byte},
    {"卡片网络编号:", 23, 2, Print::Bytes},
    {"CPU卡片内部编号:", 25, 8, Print::Bytes},
    {"启用时间:", 33, 4, Print::Bytes},
    {"到期时间:", 37, 4, Print::Bytes},
    {"车牌号码:", 41, 12, Print::Bytes},
    {"用户类型:", 53, 1, Print::Byte},
    {"免费路段:", 54, 2, Print::Bytes},
};
constexpr size_t kB4File0019 = 56;

// A B5 this long ends after the PSAM terminal number.
constexpr int kB5TerminalOnlyLength = 21;
constexpr FieldLine kB5Head[] = {
    {"帧类型: B5\n", 0, 0, Print::Heading},
    {"OBU号：", 4, 4, Print::Bytes},
    {"执行状态码:", 8, 1, Print::Byte},
    {"写系统时间：", 9, 4, Print::Bytes},
    {"PSAM卡终端机编号：", 13, 6, Print::Bytes},
};
constexpr FieldLine kB5Rest[] = {
    {"交易时间：", 19, 7, Print::Bytes},
    {"交易类型:", 26, 1, Print::Byte},
    {"TAC码：", 27, 4, Print::Bytes},
    {"CPU卡交易序号：", 31, 2, Print::Bytes},
    {"PSAM卡交易序号：", 33, 4, Print::Bytes},
    {"交易后余额：", 37, 4, Print::Bytes},
};
constexpr kit::TacInputOffsets kB5TerminalNo{.psamTerminalNo = 13};
constexpr kit::TacInputOffsets kB5TradeInputs{.tradeTime = 19, .tradeType = 26, .psamTradeSerial = 33};

constexpr FieldLine kB6Lines[] = {
    {"帧类型: B6\n", 0, 0, Print::Heading},
    {"OBU号：", 4, 4, Print::Bytes},
    {"执行状态码:", 8, 1, Print::Byte},
    {"卡余额：", 9, 4, Print::Bytes},
    {"卡发行信息：", 13, 43, Print::Bytes},
    {"上次过站信息（0019文件）：", 56, 43, Print::Bytes},
    {"月票卡剩余次数（001C文件）：", 99, 4, Print::Bytes},
};

// This decoder's OBU label ends in an ASCII colon.
constexpr FieldLine kB7Head[] = {
    {"帧类型: B7\n", 0, 0, Print::Heading},
    {"OBU号:", 4, 4, Print::Bytes},
    {"执行状态码:", 8, 1, Print::Byte},
};
constexpr size_t kB7Count = 9;
constexpr FieldLine kB7CountLine[] = {{"交易记录条数:", 9, 1, Print::Byte}};
constexpr size_t kB7FirstRecord = 10;
constexpr size_t kB7RecordSize = 23;
constexpr int kB7LengthWithoutRecords = 12;
constexpr const char* kB7LengthMismatch = "数据长度与协议不符\n";

}  // namespace

void CHeBeiProtocol::DecodeFrame(std::string& text, const unsigned char* frame, int length)
{
    switch (FrameView(frame, length)[3]) {
    case 0xB0: DecodeB0(text, frame, length); break;
    case 0xB2: DecodeB2(text, frame, length); break;
    case 0xB3: DecodeB3(text, frame, length); break;
    case 0xB4: DecodeB4(text, frame, length); break;
    case 0xB5: DecodeB5(text, frame, length); break;
    case 0xB6: DecodeB6(text, frame, length); break;
    case 0xB7: DecodeB7(text, frame, length); break;
    case 0xBB: DecodeBB(text, frame, length); break;
    case 0xBC: DecodeBC(text, frame, length); break;
    case 0xC0: DecodeC0(text, frame, length); break;
    case 0xC1: DecodeC1(text, frame, length); break;
    case 0xC2: DecodeC2(text, frame, length); break;
    case 0xC3: DecodeC3(text, frame, length); break;
    case 0xC6: DecodeC6(text, frame, length); break;
    case 0xC7: DecodeC7(text, frame, length); break;
    default: break;
    }
}

void CHeBeiProtocol::DecodeB0(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    if (length == kB0Length)
        out.Lines(kB0Lines);
    else
        out.Append("帧类型: B0长度与协议不符\n");
}

void CHeBeiProtocol::DecodeB2(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    out.Append("帧类型: B2\n").Lines(kObuAndStatus);
    if (out.ReplyLengthFits(kStatus, kShortLength, kB2Length, "数据与协议不符\n"))
        out.Lines(kB2Body);
}

void CHeBeiProtocol::DecodeB3(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kB3Lines);
}

void CHeBeiProtocol::DecodeB4(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kB4Lines).Lines(hebei::kFile0019Lines, kB4File0019);
}

void CHeBeiProtocol::DecodeB5(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    const FrameView view(frame, length);
    out.Lines(kB5Head);
    kit::StoreTacInputs(view, kB5TerminalNo);
    if (length == kB5TerminalOnlyLength)
        return;
    out.Lines(kB5Rest);
    kit::StoreTacInputs(view, kB5TradeInputs);
}

void CHeBeiProtocol::DecodeB6(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kB6Lines);
}

void CHeBeiProtocol::DecodeB7(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    out.Lines(kB7Head);
    if (out.At(kStatus) != 0x00) {
        if (length != kShortLength)
            out.Append(kB7LengthMismatch);
        return;
    }
    out.Lines(kB7CountLine);
    const size_t count = out.At(kB7Count);
    // Records are shown only when the length matches the count, so the count
    // never leads the decoder past the frame.
    if (length != kB7LengthWithoutRecords + static_cast<int>(kB7RecordSize * count)) {
        out.Append(kB7LengthMismatch);
        return;
    }
    for (size_t i = 0; i < count; ++i)
        out.Line({"", kB7FirstRecord + kB7RecordSize * i, kB7RecordSize, Print::Bytes});
}
