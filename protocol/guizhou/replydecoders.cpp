// Display decoders of the replies B0 to B7 and the dispatcher. Offsets count
// from the first of two start bytes: the type at 3, the first field at 4.

#include <cstddef>

#include "protocol/guizhou/guizhouprotocol.h"
#include "protocol/kit/decodetext.h"
#include "protocol/kit/tacinputs.h"
#include "protocol/shareddecoders.h"

namespace {

using kit::FieldLine;
using kit::Print;

// Shared by B2 and B7. It is appended after the head rows, so a frame of the wrong length still
// shows its OBU number and status.
constexpr const char* kLengthMismatch = "数据长度与协议不符\n";
// The status byte follows the type at 3 and the four-byte OBUID at 4 to 7.
constexpr size_t kStatusOffset = 8;

// Kept apart from the B2 and B4 tables because what follows these rows depends on the frame's
// status or length. The B3, B5 and B7 tables carry the same two rows themselves.
constexpr FieldLine kObuAndStatus[] = {
    {"OBU号：", 4, 4, Print::Bytes},
    {"执行状态码:", 8, 1, Print::Byte},
};

// Two PSAM terminal numbers at fixed places, whatever the count says.
constexpr FieldLine kB0Lines[] = {
    {"帧类型: B0\n", 0, 0, Print::Heading},
    {"主状态参数:", 4, 1, Print::Byte},
    {"PSAM卡个数：", 5, 1, Print::Byte},
    {"PSAM卡1终端机编号：", 6, 6, Print::Bytes},
    {"PSAM卡2终端机编号：", 12, 6, Print::Bytes},
    {"算法标识：", 18, 1, Print::Byte},
    {"RSU厂商代码：", 19, 2, Print::Bytes},
    {"RSU编号：", 21, 2, Print::Bytes},
    {"RSU软件版本号：", 23, 2, Print::Bytes},
};

// The short form stops after the status: offsets 0 to 8 make nine bytes, and two closing bytes
// that are not shown bring it to 11.
constexpr int kB2ShortLength = 11;
// The last body row ends at offset 35, so 36 bytes plus the two closing ones give 38.
constexpr int kB2Length = 38;
constexpr FieldLine kB2Body[] = {
    {"发行商代码：", 9, 8, Print::Bytes},
    {"应用序列号：", 17, 8, Print::Bytes},
    {"启用时期：", 25, 4, Print::Bytes},
    {"过期时期：", 29, 4, Print::Bytes},
    {"设备类型:", 33, 1, Print::Byte},
    {"OBU状态：", 34, 2, Print::Bytes},
};

// The last row ends at offset 35, which with two closing bytes agrees with the 38 that ParseB3
// expects.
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
};

// With a nonzero status the bytes from 9 on are read as a card serial number; with status 0 the
// same place holds the card type, the physical card type and the first fields of kB4Card.
constexpr FieldLine kB4SerialOnly[] = {{"卡片序列号：", 9, 8, Print::Bytes}};
// One fixed layout, the 0019 file always in its headed form, whatever the
// card type and trade type.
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
    {"/卡片发行附属文件信息（000E文件）/\n", 0, 0, Print::Heading},
    {"银行卡卡号:", 63, 8, Print::Bytes},
    {"优惠路段范围:", 71, 1, Print::Byte},
    {"优惠路段代码:", 72, 4, Print::Bytes},
    {"车型:", 76, 1, Print::Byte},
    {"跟车标志:", 77, 1, Print::Byte},
    {"单位名称:", 78, 30, Print::Bytes},
    {"车客货类别:", 108, 1, Print::Byte},
    {"核载:", 109, 7, Print::Bytes},
    {"包缴类型:", 116, 1, Print::Byte},
    {"包缴参数1:", 117, 4, Print::Bytes},
    {"包缴参数2:", 121, 4, Print::Bytes},
    {"车牌照颜色:", 125, 2, Print::Bytes},
    {"保留:", 127, 6, Print::Bytes},
    {"/*******过站信息(0019文件)*******/\n", 0, 0, Print::Heading},
    {"复合应用类型标识符:", 133, 1, Print::Byte},
    {"记录长度:", 134, 1, Print::Byte},
    {"应用锁定标志:", 135, 1, Print::Byte},
    {"入口收费路网号:", 136, 2, Print::Bytes},
    {"入口收费站号:", 138, 2, Print::Bytes},
    {"入口收费车道号:", 140, 1, Print::Byte},
    {"入口时间:", 141, 4, Print::Bytes},
    {"车型:", 145, 1, Print::Byte},
    {"流通状态:", 146, 1, Print::Byte},
    {"标识站:", 147, 9, Print::Bytes},
    {"收费员工号:", 156, 3, Print::Bytes},
    {"入口班次:", 159, 1, Print::Byte},
    {"车牌号码:", 160, 12, Print::Bytes},
    {"预留:", 172, 4, Print::Bytes},
};

// Shown in an order other than the one the parser fills the record in.
constexpr FieldLine kB5Lines[] = {
    {"帧类型: B5\n", 0, 0, Print::Heading},
    {"OBU号：", 4, 4, Print::Bytes},
    {"执行状态码:", 8, 1, Print::Byte},
    {"写文件时间：", 9, 4, Print::Bytes},
    {"PSAM卡终端机编号：", 13, 6, Print::Bytes},
    {"交易时间：", 19, 7, Print::Bytes},
    {"交易类型:", 26, 1, Print::Byte},
    {"TAC码：", 27, 4, Print::Bytes},
    {"CPU卡交易序号：", 31, 2, Print::Bytes},
    {"PSAM卡交易序号：", 33, 4, Print::Bytes},
    {"交易后余额：", 37, 4, Print::Bytes},
};
// These offsets repeat those of the matching rows in kB5Lines and must move with them. The amount
// is not among them, since it is taken from the C6 or C7.
constexpr kit::TacInputOffsets kB5TacInputs{
    .psamTerminalNo = 13, .tradeTime = 19, .tradeType = 26, .psamTradeSerial = 33};

constexpr FieldLine kB7Head[] = {
    {"帧类型: B7\n", 0, 0, Print::Heading},
    {"OBU号：", 4, 4, Print::Bytes},
    {"执行状态码:", 8, 1, Print::Byte},
    {"交易记录条数:", 9, 1, Print::Byte},
};
constexpr size_t kB7Count = 9;
constexpr size_t kB7FirstRecord = 10;
// Records lie back to back, so record i starts at 10 + 23 * i: the first at 10, the second at 33.
constexpr size_t kB7RecordSize = 23;
// Ten bytes up to and including the count, plus two closing bytes after the last record.
constexpr int kB7LengthWithoutRecords = 12;

}  // namespace

void CGuiZhouProtocol::DecodeFrame(std::string& text, const unsigned char* frame, int length)
{
    // The type is at offset 3 because two start bytes and one further byte come before it.
    switch (FrameView(frame, length)[3]) {
    case 0xB0: DecodeB0(text, frame, length); break;
    case 0xB2: DecodeB2(text, frame, length); break;
    case 0xB3: DecodeB3(text, frame, length); break;
    case 0xB4: DecodeB4(text, frame, length); break;
    case 0xB5: DecodeB5(text, frame, length); break;
    case 0xB7: DecodeB7(text, frame, length); break;
    case 0xBB: DecodeBB(text, frame, length); break;
    case 0xBC: DecodeBC(text, frame, length); break;
    case 0xC0: DecodeC0(text, frame, length); break;
    case 0xC1: DecodeC1(text, frame, length); break;
    case 0xC2: DecodeC2(text, frame, length); break;
    case 0xC3: DecodeC3(text, frame, length); break;
    case 0xC6: DecodeC6(text, frame, length); break;
    case 0xC7: DecodeC7(text, frame, length); break;
    case 0xC8: DecodeC8(text, frame, length); break;
    // A type without a case, such as B6, leaves the text exactly as the caller passed it.
    default: break;
    }
}

void CGuiZhouProtocol::DecodeB0(std::string& text, const unsigned char* frame, int length)
{
    // No row depends on the card count, so the second terminal number is printed even when the
    // count is 1.
    kit::DecodeText(text, frame, length).Lines(kB0Lines);
}

void CGuiZhouProtocol::DecodeB2(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    out.Append("帧类型: B2\n").Lines(kObuAndStatus);
    // The heading, OBU number and status are already in the text here; this check only decides
    // whether the body rows follow.
    if (out.ReplyLengthFits(kStatusOffset, kB2ShortLength, kB2Length, kLengthMismatch))
        out.Lines(kB2Body);
}

void CGuiZhouProtocol::DecodeB3(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kB3Lines);
}

void CGuiZhouProtocol::DecodeB4(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    out.Append("帧类型: B4\n").Lines(kObuAndStatus);
    // The status picks the layout, and the length is not compared here. The longest table ends at
    // offset 175, so a B4 with the headed 0019 file takes 178 bytes with its two closing bytes.
    if (out.At(kStatusOffset) != 0x00)
        out.Lines(kB4SerialOnly);
    else
        out.Lines(kB4Card);
}

void CGuiZhouProtocol::DecodeB5(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kB5Lines);
    // Besides showing the B5, this hands on four TAC inputs, so the decoder has an effect beyond
    // its text.
    kit::StoreTacInputs(FrameView(frame, length), kB5TacInputs);
}

void CGuiZhouProtocol::DecodeB7(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    // The head goes out before the length is tested, so the reported count can be read next to a
    // mismatch message.
    out.Lines(kB7Head);
    const size_t count = out.At(kB7Count);
    // The length must match exactly. A count of 2 needs 12 + 46 = 58 bytes; a count of 0 needs 12
    // and prints no records. The cast keeps the comparison signed, and the largest one-byte count,
    // 255, gives 5877, well within an int.
    if (length != kB7LengthWithoutRecords + static_cast<int>(kB7RecordSize * count)) {
        // No record is shown on a mismatch, because the loop below relies on the count agreeing
        // with the length.
        out.Append(kLengthMismatch);
        return;
    }
    // The length matched the count, so every record lies inside the frame.
    for (size_t i = 0; i < count; ++i)
        out.HexRun(kB7FirstRecord + kB7RecordSize * i, kB7RecordSize).Append("\n");
}
