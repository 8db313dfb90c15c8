// Display decoders of the replies B1 to B5 and B7, and the dispatcher.
// Offsets count from the single start byte: the type at 2, the first field
// at 3. A frame logged with two start bytes is read one byte further on.

#include "protocol/fujianguobiao/fujianguobiaoprotocol.h"
#include "protocol/fujianguobiao/passstationlines.h"
#include "protocol/kit/decodetext.h"
#include "protocol/kit/tacinputs.h"
#include "protocol/shareddecoders.h"

namespace {

using kit::FieldLine;
using kit::Print;

// All offsets here assume one start byte. The tables in replies.h count for two and so stand one
// higher: the B4 pass-station body is at 58 here and at 59 there.
constexpr size_t kTypeOffset = 2;

constexpr FieldLine kB1Lines[] = {
    {"帧类型: B1\n", 0, 0, Print::Heading},
    {"心跳帧：", 3, 2, Print::Bytes},
};

// No length or status check: a short B2 shows the bytes after its end as 00.
constexpr FieldLine kB2Lines[] = {
    {"帧类型: B2\n", 0, 0, Print::Heading},
    {"OBU号：", 3, 4, Print::Bytes},
    {"执行状态码:", 7, 1, Print::Byte},
    {"发行商代码：", 8, 8, Print::Bytes},
    {"应用序列号：", 16, 8, Print::Bytes},
    {"启用时期：", 24, 4, Print::Bytes},
    {"过期时期：", 28, 4, Print::Bytes},
    {"设备类型:", 32, 1, Print::Byte},
    {"OBU状态：", 33, 2, Print::Bytes},
};

// Shows more than ParseB3 keeps: the fields from 24 on are printed only. The engine number ends at
// 66, and two closing bytes make up the 69 bytes that ParseB3 expects.
constexpr FieldLine kB3Lines[] = {
    {"帧类型: B3\n", 0, 0, Print::Heading},
    {"OBU号：", 3, 4, Print::Bytes},
    {"执行状态码:", 7, 1, Print::Byte},
    {"OBU记载的车牌号：", 8, 12, Print::Bytes},
    {"车牌颜色：", 20, 2, Print::Bytes},
    {"车辆类型:", 22, 1, Print::Byte},
    {"车辆用户类型:", 23, 1, Print::Byte},
    {"车牌尺寸：", 24, 4, Print::Bytes},
    {"车轮数:", 28, 1, Print::Byte},
    {"车轴数:", 29, 1, Print::Byte},
    {"轴距：", 30, 2, Print::Bytes},
    {"车辆载重：", 32, 3, Print::Bytes},
    {"车辆特征描述：", 35, 16, Print::Bytes},
    {"车辆发动机号：", 51, 16, Print::Bytes},
};

// The 0019 part is printed in the headed form whatever its first byte holds.
constexpr FieldLine kB4Card[] = {
    {"帧类型: B4\n", 0, 0, Print::Heading},
    {"OBU号：", 3, 4, Print::Bytes},
    {"执行状态码:", 7, 1, Print::Byte},
    {"卡余额：", 8, 4, Print::Bytes},
    {"/******卡发行信息(0015文件)******/\n", 0, 0, Print::Heading},
    {"发卡方标识:", 12, 8, Print::Bytes},
    {"卡类型:", 20, 1, Print::Byte},
    {"卡片版本号:", 21, 1, Print::Byte},
    {"卡片网络编号:", 22, 2, Print::Bytes},
    {"CPU卡片内部编号:", 24, 8, Print::Bytes},
    {"启用时间:", 32, 4, Print::Bytes},
    {"到期时间:", 36, 4, Print::Bytes},
    {"车牌号码:", 40, 12, Print::Bytes},
    {"用户类型:", 52, 1, Print::Byte},
    {"发卡自定义FCI数据:", 53, 2, Print::Bytes},
    {"/*******过站信息(0019文件)*******/\n", 0, 0, Print::Heading},
    {"复合应用类型标识符:", 55, 1, Print::Byte},
    {"记录长度:", 56, 1, Print::Byte},
    {"应用锁定标志:", 57, 1, Print::Byte},
};
// The 0019 file starts at 55 with three head bytes, printed by kB4Card, so the body starts at 55 +
// 3 = 58. Its 36 bytes end at 93, and kB4Tail goes on at 94.
constexpr size_t kB4PassStation = 58;
constexpr FieldLine kB4Tail[] = {
    {"预留:", 94, 4, Print::Bytes},
    {"000c文件内容:", 98, 2, Print::Bytes},
};

// The 42-byte B5 in this variant's field order; the TAC inputs are stored
// whatever the length.
constexpr FieldLine kB5Lines[] = {
    {"帧类型: B5\n", 0, 0, Print::Heading},
    {"OBU号：", 3, 4, Print::Bytes},
    {"执行状态码:", 7, 1, Print::Byte},
    {"PSAM卡终端机编号：", 8, 6, Print::Bytes},
    {"交易时间：", 14, 7, Print::Bytes},
    {"PSAM卡交易序号：", 21, 4, Print::Bytes},
    {"CPU卡交易序号：", 25, 2, Print::Bytes},
    {"交易类型:", 27, 1, Print::Byte},
    {"卡余额：", 28, 4, Print::Bytes},
    {"TAC码：", 32, 4, Print::Bytes},
    {"写文件时间：", 36, 4, Print::Bytes},
};
// These repeat the offsets of the matching lines in kB5Lines and must change with them. The amount
// is not set here, as a B5 does not carry it; DecodeC6 and DecodeC8 store it.
constexpr kit::TacInputOffsets kB5TacInputs{
    .psamTerminalNo = 8, .tradeTime = 14, .tradeType = 27, .psamTradeSerial = 21};

constexpr FieldLine kB7Head[] = {
    {"帧类型: B7\n", 0, 0, Print::Heading},
    {"OBU号：", 3, 4, Print::Bytes},
    {"执行状态码:", 7, 1, Print::Byte},
    {"交易记录条数:", 8, 1, Print::Byte},
};
constexpr size_t kB7Count = 8;
constexpr size_t kB7FirstRecord = 9;
// Nine bytes up to and with the count, plus the BCC and the end byte. Two records of 23 bytes give
// 11 + 46 = 57, or 58 with two start bytes.
constexpr int kB7Overhead = 11;
constexpr const char* kLengthMismatch = "数据长度与协议不符\n";

// The shift is found afresh from the frame on each call, so a decoder works the same whether it is
// called directly or through DecodeFrame. DecodeB5 does without this helper because it needs the
// shift a second time.
kit::DecodeText Decoder(std::string& text, const unsigned char* frame, int length)
{
    return kit::DecodeText(text, frame, length, CFuJianCommon::StartByteShift(frame, length));
}

}  // namespace

void CFuJianGuoBiaoProtocol::DecodeFrame(std::string& text, const unsigned char* frame, int length)
{
    // With two start bytes the shift is 1 and the type is read at 3. The decoders work out the
    // same shift from the same frame and length, so they agree with the type chosen here.
    const size_t typeOffset = kTypeOffset + static_cast<size_t>(CFuJianCommon::StartByteShift(frame, length));
    // A new frame type needs its own case here, or its frames leave the text untouched. Length is
    // not checked at this point; a decoder that cares about it, such as DecodeB7 or DecodeC9,
    // tests it itself.
    switch (FrameView(frame, length)[typeOffset]) {
    case 0xB0: DecodeB0(text, frame, length); break;
    case 0xB1: DecodeB1(text, frame, length); break;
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
    case 0xC9: DecodeC9(text, frame, length); break;
    case 0xCB: DecodeCB(text, frame, length); break;
    default: break;  // CA among them
    }
}

void CFuJianGuoBiaoProtocol::DecodeB1(std::string& text, const unsigned char* frame, int length)
{
    Decoder(text, frame, length).Lines(kB1Lines);
}

void CFuJianGuoBiaoProtocol::DecodeB2(std::string& text, const unsigned char* frame, int length)
{
    Decoder(text, frame, length).Lines(kB2Lines);
}

void CFuJianGuoBiaoProtocol::DecodeB3(std::string& text, const unsigned char* frame, int length)
{
    Decoder(text, frame, length).Lines(kB3Lines);
}

void CFuJianGuoBiaoProtocol::DecodeB4(std::string& text, const unsigned char* frame, int length)
{
    // The text follows the order of these calls, which is also the byte order of the frame: card
    // and 0019 head to 57, pass-station body 58 to 93, then the reserved bytes and file 000C.
    Decoder(text, frame, length)
        .Lines(kB4Card)
        .Lines(fujianguobiao::kPassStationLines, kB4PassStation)
        .Lines(kB4Tail);
}

void CFuJianGuoBiaoProtocol::DecodeB5(std::string& text, const unsigned char* frame, int length)
{
    const int shift = CFuJianCommon::StartByteShift(frame, length);
    kit::DecodeText(text, frame, length, shift).Lines(kB5Lines);
    // Uses the same shift as the printed lines. Without it, a frame with two start bytes would
    // show the right values but store TAC inputs read one byte too early.
    kit::StoreTacInputs(FrameView(frame, length), kB5TacInputs, shift);
}

void CFuJianGuoBiaoProtocol::DecodeB7(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out = Decoder(text, frame, length);
    // Printed before the length check, so a frame that fails it still shows its OBUID, status and
    // announced count.
    out.Lines(kB7Head);
    const size_t count = out.At(kB7Count);
    // The match must be exact: a frame with bytes to spare is turned down like one cut short, and
    // no record is printed. A count of 0 passes at length 11 and prints the head alone.
    if (length != kB7Overhead + static_cast<int>(B7Record::kRecordSize * count) + out.StartByteOffset()) {
        out.Append(kLengthMismatch);
        return;
    }
    // Records are shown as raw hex, one per line and not split into fields. The second one starts
    // at 9 + 23 = 32.
    for (size_t k = 0; k < count; ++k)
        out.HexRun(kB7FirstRecord + B7Record::kRecordSize * k, B7Record::kRecordSize).Append("\n");
}
