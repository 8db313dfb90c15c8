// Display decoders of the replies B0 to B5 and the dispatcher. Offsets count
// from the first of two start bytes: the type at 3, the first field at 4.

#include <cstddef>

#include "protocol/guangxi/guangxiprotocol.h"
#include "protocol/kit/decodetext.h"
#include "protocol/kit/tacinputs.h"
#include "protocol/shareddecoders.h"

namespace {

using kit::FieldLine;
using kit::Print;

// The two PSAM terminal numbers have fixed places at 5 and 11, with no count ahead of them, so the
// later rows do not move.
constexpr FieldLine kB0Lines[] = {
    {"帧类型: B0\n", 0, 0, Print::Heading},
    {"主状态参数:", 4, 1, Print::Byte},
    {"PSAM卡1终端机编号：", 5, 6, Print::Bytes},
    {"PSAM卡2终端机编号：", 11, 6, Print::Bytes},
    {"算法标识：", 17, 1, Print::Byte},
    {"厂商代码:", 18, 1, Print::Byte},
    {"RSU编号：", 19, 3, Print::Bytes},
    {"RSU软件版本号：", 22, 2, Print::Bytes},
};

// Passed to ReplyLengthFits on its own, so it must stay equal to the status row in kObuAndStatus.
constexpr size_t kStatusOffset = 8;
// Two bytes follow the last field in either form: the status at 8 gives 9 + 2 = 11, and the OBU
// state at 46 and 47 gives 48 + 2 = 50.
constexpr int kB2ShortLength = 11;
constexpr int kB2Length = 50;
constexpr FieldLine kObuAndStatus[] = {
    {"OBU号：", 4, 4, Print::Bytes},
    {"执行状态码:", 8, 1, Print::Byte},
};
// Printed only for the full form. The ten-byte card number at 35 to 44 is what puts the device
// type at 45; the last row must end two bytes short of kB2Length.
constexpr FieldLine kB2Body[] = {
    {"发行商代码：", 9, 8, Print::Bytes},
    {"协约类型:", 17, 1, Print::Byte},
    {"协约版本:", 18, 1, Print::Byte},
    {"应用序列号：", 19, 8, Print::Bytes},
    {"启用时期：", 27, 4, Print::Bytes},
    {"过期时期：", 31, 4, Print::Bytes},
    {"绑定IC卡卡号：", 35, 10, Print::Bytes},
    {"设备类型:", 45, 1, Print::Byte},
    {"OBU状态：", 46, 2, Print::Bytes},
};

// The last row ends at 67, and two more bytes give the 70 that the parser expects. The description
// and engine number are shown here although the parser does not keep them.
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

// No status branch: the whole card layout whatever the status.
constexpr FieldLine kB4Lines[] = {
    {"帧类型: B4\n", 0, 0, Print::Heading},
    {"OBU号：", 4, 4, Print::Bytes},
    {"执行状态码:", 8, 1, Print::Byte},
    {"卡余额：", 9, 4, Print::Bytes},
    {"卡类型:", 13, 1, Print::Byte},
    {"/******卡发行信息(0015文件)******/\n", 0, 0, Print::Heading},
    {"发卡方标识:", 14, 8, Print::Bytes},
    {"卡类型:", 22, 1, Print::Byte},
    {"卡片版本号:", 23, 1, Print::Byte},
    {"卡片网络编号:", 24, 2, Print::Bytes},
    {"CPU卡片内部编号:", 26, 8, Print::Bytes},
    {"启用时间:", 34, 4, Print::Bytes},
    {"到期时间:", 38, 4, Print::Bytes},
    {"车牌号码:", 42, 12, Print::Bytes},
    {"用户类型:", 54, 1, Print::Byte},
    {"发卡自定义FCI数据:", 55, 2, Print::Bytes},
    {"/*******过站信息(0019文件)*******/\n", 0, 0, Print::Heading},
    {"复合应用类型标识符:", 57, 1, Print::Byte},
    {"记录长度:", 58, 1, Print::Byte},
    {"应用锁定标志:", 59, 1, Print::Byte},
    {"入口收费路网号:", 60, 2, Print::Bytes},
    {"入口收费站号:", 62, 2, Print::Bytes},
    {"入口收费车道号:", 64, 1, Print::Byte},
    {"入口时间:", 65, 4, Print::Bytes},
    {"车型:", 69, 1, Print::Byte},
    {"流通状态:", 70, 1, Print::Byte},
    {"标识站:", 71, 9, Print::Bytes},
    {"收费员工号:", 80, 3, Print::Bytes},
    {"入口班次:", 83, 1, Print::Byte},
    {"车牌号码:", 84, 12, Print::Bytes},
    {"预留:", 96, 4, Print::Bytes},
};

// In the order the parser reads it.
constexpr FieldLine kB5Lines[] = {
    {"帧类型: B5\n", 0, 0, Print::Heading},
    {"OBU号：", 4, 4, Print::Bytes},
    {"执行状态码:", 8, 1, Print::Byte},
    {"交易时间：", 9, 7, Print::Bytes},
    {"PSAM卡终端机编号：", 16, 6, Print::Bytes},
    {"PSAM卡交易序号：", 22, 4, Print::Bytes},
    {"CPU卡交易序号：", 26, 2, Print::Bytes},
    {"交易类型:", 28, 1, Print::Byte},
    {"交易后余额：", 29, 4, Print::Bytes},
    {"TAC码：", 33, 4, Print::Bytes},
    {"写系统时间：", 37, 4, Print::Bytes},
};
// Repeats the places of four rows of kB5Lines and has to change with them. The trade time comes
// first in this layout, so its offset, 9, is lower than that of the PSAM terminal number at 16.
// The amount is not in a B5; DecodeC6 stores it.
constexpr kit::TacInputOffsets kB5TacInputs{
    .psamTerminalNo = 16, .tradeTime = 9, .tradeType = 28, .psamTradeSerial = 22};

}  // namespace

void CGuangXiProtocol::DecodeFrame(std::string& text, const unsigned char* frame, int length)
{
    // The type is read at a fixed 3, with no start-byte shift, because this variant's frames have
    // two start bytes. The tables rely on the same count, so a frame with one start byte would be
    // read one byte off throughout. B7 and C7 have no case and fall to the default.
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
    case 0xC8: DecodeC8(text, frame, length); break;
    case 0xC9: DecodeC9(text, frame, length); break;
    default: break;
    }
}

void CGuangXiProtocol::DecodeB0(std::string& text, const unsigned char* frame, int length)
{
    // One table does for every B0: the main status is printed but does not choose between layouts.
    kit::DecodeText(text, frame, length).Lines(kB0Lines);
}

void CGuangXiProtocol::DecodeB2(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    // These rows come before the length test and therefore show for a short reply or a wrong
    // length too.
    out.Append("帧类型: B2\n").Lines(kObuAndStatus);
    // The status offset goes in with both lengths, so the helper can weigh the status against the
    // length received. The body is printed only when it returns true.
    if (out.ReplyLengthFits(kStatusOffset, kB2ShortLength, kB2Length, "数据长度与协议不符\n"))
        out.Lines(kB2Body);
}

void CGuangXiProtocol::DecodeB3(std::string& text, const unsigned char* frame, int length)
{
    // The table is printed without a look at status or length.
    kit::DecodeText(text, frame, length).Lines(kB3Lines);
}

void CGuangXiProtocol::DecodeB4(std::string& text, const unsigned char* frame, int length)
{
    // The offsets are all absolute, with no base for the 0019 file as in the C3 and C6 decoders.
    // The file starts at 57 with three header bytes, so its pass-station body starts at 60 and the
    // plate, 24 bytes in, is at 84.
    kit::DecodeText(text, frame, length).Lines(kB4Lines);
}

void CGuangXiProtocol::DecodeB5(std::string& text, const unsigned char* frame, int length)
{
    // There is no short form here: every B5 is listed with the full 43-byte layout, unlike the B2.
    kit::DecodeText(text, frame, length).Lines(kB5Lines);
    // Runs whatever the status byte says, and takes the values from the raw frame, since the text
    // holds only their printed form. No shift is passed, as the offsets already count two start
    // bytes.
    kit::StoreTacInputs(FrameView(frame, length), kB5TacInputs);
}
