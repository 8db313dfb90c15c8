// Display decoders of the replies B0 to B5 and the dispatcher. Offsets count
// from the first of two start bytes: the type at 3, the first field at 4.

#include <cstddef>

#include "protocol/beijing/beijingprotocol.h"
#include "protocol/beijing/passstationlines.h"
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

// The PSAM count is printed, not walked: two terminal numbers follow.
constexpr FieldLine kB0Lines[] = {
    {"帧类型: B0\n", 0, 0, Print::Heading},
    {"主状态参数:", 4, 1, Print::Byte},
    {"PSAM卡个数：", 5, 1, Print::Byte},
    {"国标PSAM卡终端机编号：", 6, 6, Print::Bytes},
    {"一卡通PSAM卡终端机编号：", 12, 6, Print::Bytes},
    {"算法标识：", 18, 1, Print::Byte},
    {"RSU厂商代码：", 19, 2, Print::Bytes},
    {"RSU编号：", 21, 2, Print::Bytes},
    {"RSU软件版本号：", 23, 2, Print::Bytes},
};

constexpr size_t kB2Status = 8;
constexpr unsigned char kHeartbeat = 0x80;
constexpr int kB2Length = 38;
constexpr FieldLine kB2Body[] = {
    {"发行商代码：", 9, 8, Print::Bytes},
    {"应用序列号：", 17, 8, Print::Bytes},
    {"启用时期：", 25, 4, Print::Bytes},
    {"过期时期：", 29, 4, Print::Bytes},
    {"设备类型:", 33, 1, Print::Byte},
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
};

constexpr size_t kB4CardType = 9;
constexpr FieldLine kB4SerialOnly[] = {{"卡片序列号：", 9, 8, Print::Bytes}};
constexpr FieldLine kB4Card[] = {
    {"卡类型:", 9, 1, Print::Byte},
    {"物理卡类型:", 10, 1, Print::Byte},
    {"交易类型:", 11, 1, Print::Byte},
    {"卡余额：", 12, 4, Print::Bytes},
    {"物理卡号：", 16, 4, Print::Bytes},
    {"/******卡发行信息(0015文件)******/\n", 0, 0, Print::Heading},
    {"发卡方标识:", 20, 8, Print::Bytes},
    {"卡类型:", 28, 1, Print::Byte},
    {"卡片版本号:", 29, 1, Print::Byte},
    {"卡片网络编号:", 30, 2, Print::Bytes},
    {"CPU卡片内部编号:", 32, 8, Print::Bytes},
    {"启用时间:", 40, 4, Print::Bytes},
    {"到期时间:", 44, 4, Print::Bytes},
    {"车牌号码:", 48, 12, Print::Bytes},
    {"用户类型:", 60, 1, Print::Byte},
    {"发卡自定义FCI数据:", 61, 2, Print::Bytes},
    {"/************过站信息**********/\n", 0, 0, Print::Heading},
};
// Always the 40-byte layout, without looking for the headed form's header.
constexpr size_t kB4PassStation = 63;
constexpr FieldLine kB4Reserved[] = {{"预留:", 99, 4, Print::Bytes}};

// A B5 this long ends after the PSAM terminal number.
constexpr int kB5TerminalOnlyLength = 19;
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

}  // namespace

void CBeiJingProtocol::DecodeFrame(std::string& text, const unsigned char* frame, int length)
{
    switch (FrameView(frame, length)[3]) {
    case 0xB0: DecodeB0(text, frame, length); break;
    case 0xB2: DecodeB2(text, frame, length); break;
    case 0xB3: DecodeB3(text, frame, length); break;
    case 0xB4: DecodeB4(text, frame, length); break;
    case 0xB5: DecodeB5(text, frame, length); break;
    case 0xBB: DecodeBB(text, frame, length); break;
    case 0xBC: DecodeBC(text, frame, length); break;
    case 0xC0: DecodeC0(text, frame, length); break;
    case 0xC1: DecodeC1(text, frame, length); break;
    case 0xC2: DecodeC2(text, frame, length); break;
    case 0xC3: DecodeC3(text, frame, length); break;
    case 0xC6: DecodeC6(text, frame, length); break;
    case 0xC7: DecodeC7(text, frame, length); break;
    default: break;  // B6 included: this variant has no B6
    }
}

void CBeiJingProtocol::DecodeB0(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kB0Lines);
}

void CBeiJingProtocol::DecodeB2(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    out.Append("帧类型: B2\n").Lines(kObuAndStatus);
    if (out.At(kB2Status) == kHeartbeat)
        out.Append("心跳帧\n");
    else if (length == kB2Length)
        out.Lines(kB2Body);
    else
        out.Append("数据与协议不符\n");
}

void CBeiJingProtocol::DecodeB3(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kB3Lines);
}

void CBeiJingProtocol::DecodeB4(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    out.Append("帧类型: B4\n").Lines(kObuAndStatus);
    if (out.At(kB4CardType) != 0x00) {
        out.Lines(kB4SerialOnly);
        return;
    }
    out.Lines(kB4Card).Lines(beijing::kPassStationLines, kB4PassStation).Lines(kB4Reserved);
}

void CBeiJingProtocol::DecodeB5(std::string& text, const unsigned char* frame, int length)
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
