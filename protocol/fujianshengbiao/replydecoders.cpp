// Display decoders of the replies B2 to B5 and B7, and the dispatcher.
// Offsets count from the single start byte: the type at 2, the first field
// at 3. A frame logged with two start bytes is read one byte further on.

#include "protocol/fujianshengbiao/fujianshengbiaoprotocol.h"
#include "protocol/fujianshengbiao/passstationlines.h"
#include "protocol/kit/decodetext.h"
#include "protocol/kit/tacinputs.h"
#include "protocol/shareddecoders.h"

namespace {

using kit::FieldLine;
using kit::Print;

constexpr size_t kTypeOffset = 2;
// The byte just behind the four-byte OBU number at 3 to 6. ReplyLengthFits takes it apart from the
// row tables, so it must stay equal to the status row of kObuAndStatus.
constexpr size_t kStatusOffset = 7;
constexpr const char* kLengthMismatch = "数据长度与协议不符\n";

constexpr FieldLine kObuAndStatus[] = {
    {"OBU号：", 3, 4, Print::Bytes},
    {"执行状态码:", 7, 1, Print::Byte},
};

// Both lengths leave two bytes behind the last field: the status at 7 gives 8 + 2 = 10, and the
// OBU state at 33 and 34 gives 35 + 2 = 37. A row added to the body or widened moves the full
// length with it.
constexpr int kB2ShortLength = 10;
constexpr int kB2Length = 37;
constexpr FieldLine kB2Body[] = {
    {"发行商代码：", 8, 8, Print::Bytes},
    {"应用序列号：", 16, 8, Print::Bytes},
    {"启用时期：", 24, 4, Print::Bytes},
    {"过期时期：", 28, 4, Print::Bytes},
    {"设备类型:", 32, 1, Print::Byte},
    {"OBU状态：", 33, 2, Print::Bytes},
};

constexpr FieldLine kB3Lines[] = {
    {"帧类型: B3\n", 0, 0, Print::Heading},
    {"OBU号：", 3, 4, Print::Bytes},
    {"执行状态码:", 7, 1, Print::Byte},
    {"OBU记载的车牌号：", 8, 12, Print::Bytes},
    {"车牌颜色：", 20, 2, Print::Bytes},
    {"车辆类型:", 22, 1, Print::Byte},
    {"车辆用户类型:", 23, 1, Print::Byte},
};

// These offsets are one less than in kB4Body of replies.h, which counts for two start bytes: the
// balance is at 9 here and at 10 there. The table ends on the pass-station heading, so the file
// 0012 rows have to be printed straight after it.
constexpr FieldLine kB4Lines[] = {
    {"帧类型: B4\n", 0, 0, Print::Heading},
    {"OBU号：", 3, 4, Print::Bytes},
    {"执行状态码:", 7, 1, Print::Byte},
    {"卡类型:", 8, 1, Print::Byte},
    {"卡余额：", 9, 4, Print::Bytes},
    {"/******卡发行信息(0015文件)******/\n", 0, 0, Print::Heading},
    {"发卡方标识:", 13, 8, Print::Bytes},
    {"卡类型:", 21, 1, Print::Byte},
    {"卡片版本号:", 22, 1, Print::Byte},
    {"卡片网络编号:", 23, 2, Print::Bytes},
    {"CPU卡片内部编号:", 25, 8, Print::Bytes},
    {"启用时间:", 33, 4, Print::Bytes},
    {"到期时间:", 37, 4, Print::Bytes},
    {"车牌号码:", 41, 14, Print::Bytes},
    {"标志位:", 55, 2, Print::Bytes},
    {"发卡自定义FCI数据:", 57, 2, Print::Bytes},
    {"/**********过站信息***********/\n", 0, 0, Print::Heading},
};
// First byte after the FCI data at 57 and 58. The file 0012 tables count from here, so the entry
// time at 5 shows at 64 and the plate at 24 shows at 83.
constexpr size_t kB4File0012 = 59;

// A B5 this long ends after the write time and stores nothing.
constexpr int kB5WriteTimeOnlyLength = 14;
constexpr FieldLine kB5Head[] = {
    {"帧类型: B5\n", 0, 0, Print::Heading},
    {"OBU号：", 3, 4, Print::Bytes},
    {"执行状态码:", 7, 1, Print::Byte},
    {"写系统时间：", 8, 4, Print::Bytes},
};
// The write time fills 8 to 11, so these rows start at 12. They end at 35, and two more bytes make
// 38, one less than kB5Length, which counts two start bytes.
constexpr FieldLine kB5Rest[] = {
    {"PSAM卡终端机编号：", 12, 6, Print::Bytes},
    {"交易时间：", 18, 7, Print::Bytes},
    {"交易类型:", 25, 1, Print::Byte},
    {"TAC码：", 26, 4, Print::Bytes},
    {"CPU卡交易序号：", 30, 2, Print::Bytes},
    {"PSAM卡交易序号：", 32, 4, Print::Bytes},
};
// The same positions as the matching rows of kB5Rest, repeated because the values are stored from
// the frame and not from the printed text. Move a row and its entry here must move too. A B5
// carries no amount, so none is named.
constexpr kit::TacInputOffsets kB5TacInputs{
    .psamTerminalNo = 12, .tradeTime = 18, .tradeType = 25, .psamTradeSerial = 32};

constexpr FieldLine kB7Head[] = {
    {"帧类型: B7\n", 0, 0, Print::Heading},
    {"OBU号：", 3, 4, Print::Bytes},
    {"执行状态码:", 7, 1, Print::Byte},
    {"交易记录条数:", 8, 1, Print::Byte},
};
constexpr size_t kB7Count = 8;
constexpr size_t kB7FirstRecord = 9;
// Nine bytes ahead of the first record and two behind the last.
constexpr int kB7Overhead = 11;

// Settles the start-byte shift once for a whole decode, so the tables can be written for one start
// byte. DecodeB5 does not use it because it needs the shift itself as well.
kit::DecodeText Decoder(std::string& text, const unsigned char* frame, int length)
{
    return kit::DecodeText(text, frame, length, CFuJianCommon::StartByteShift(frame, length));
}

}  // namespace

void CFuJianShengBiaoProtocol::DecodeFrame(std::string& text, const unsigned char* frame, int length)
{
    // The shift has to be added here by hand, since the type is read before a DecodeText exists:
    // offset 2 with one start byte, 3 with two.
    const size_t typeOffset = kTypeOffset + static_cast<size_t>(CFuJianCommon::StartByteShift(frame, length));
    switch (FrameView(frame, length)[typeOffset]) {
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
    case 0xC9: DecodeC9(text, frame, length); break;
    case 0xCA: DecodeCA(text, frame, length); break;
    default: break;
    }
}

// The type line, OBU number and status are printed before the length is judged, so they show even
// when the body is held back.
void CFuJianShengBiaoProtocol::DecodeB2(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out = Decoder(text, frame, length);
    out.Append("帧类型: B2\n").Lines(kObuAndStatus);
    if (out.ReplyLengthFits(kStatusOffset, kB2ShortLength, kB2Length, kLengthMismatch))
        out.Lines(kB2Body);
}

void CFuJianShengBiaoProtocol::DecodeB3(std::string& text, const unsigned char* frame, int length)
{
    // Neither status nor length is tested here: the whole table is printed for whatever B3
    // arrives.
    Decoder(text, frame, length).Lines(kB3Lines);
}

void CFuJianShengBiaoProtocol::DecodeB4(std::string& text, const unsigned char* frame, int length)
{
    // Three tables make one continuous listing. The first has frame offsets and takes no base; the
    // other two count from the file 0012 body and need kB4File0012, with the entry terminal number
    // coming out at 59 + 38 = 97.
    Decoder(text, frame, length)
        .Lines(kB4Lines)
        .Lines(fujianshengbiao::kPassStationHeadLines, kB4File0012)
        .Lines(fujianshengbiao::kFile0012TailLines, kB4File0012);
}

void CFuJianShengBiaoProtocol::DecodeB5(std::string& text, const unsigned char* frame, int length)
{
    // Kept in a variable because three places need it: the printed rows, the length comparison and
    // the stored TAC inputs.
    const int shift = CFuJianCommon::StartByteShift(frame, length);
    kit::DecodeText out(text, frame, length, shift);
    out.Lines(kB5Head);
    // The raw length includes the extra start byte, so the short form is 14 bytes with one start
    // byte and 15 with two. Leaving here keeps the TAC inputs from being taken out of fields the
    // frame does not have. Any other length is read as the full layout.
    if (length == kB5WriteTimeOnlyLength + shift)
        return;
    out.Lines(kB5Rest);
    // This reads the frame directly and not through out, so the shift must be passed again.
    kit::StoreTacInputs(FrameView(frame, length), kB5TacInputs, shift);
}

void CFuJianShengBiaoProtocol::DecodeB7(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out = Decoder(text, frame, length);
    out.Lines(kB7Head);
    const size_t count = out.At(kB7Count);
    // The count comes from the frame itself, so it must agree with the received length before it
    // drives the loop. With one start byte, two records need 11 + 2 * kRecordSize bytes; a count
    // of zero needs exactly 11 and prints no record.
    if (length != kB7Overhead + static_cast<int>(B7Record::kRecordSize * count) + out.StartByteOffset()) {
        out.Append(kLengthMismatch);
        return;
    }
    // Each record is shown as one hex run on its own line, not split into fields. Record k starts
    // k record sizes after offset 9.
    for (size_t k = 0; k < count; ++k)
        out.HexRun(kB7FirstRecord + B7Record::kRecordSize * k, B7Record::kRecordSize).Append("\n");
}
