// Display decoders of the replies B0 to B6 and the dispatcher. Offsets count
// from the first of two start bytes: the type at 3, the first field at 4.

#include <cstddef>

#include "protocol/guobiao/guobiaoprotocol.h"
#include "protocol/guobiao/passstationlines.h"
#include "protocol/kit/decodetext.h"
#include "protocol/kit/tacinputs.h"
#include "protocol/shareddecoders.h"

namespace {

using kit::FieldLine;
using kit::Print;

// Shared by B2 and B4, which print these lines before a test decides what follows, so the OBU
// number and status show even when the rest does not.
constexpr FieldLine kObuAndStatus[] = {
    {"OBU号：", 4, 4, Print::Bytes},
    {"执行状态码:", 8, 1, Print::Byte},
};

constexpr FieldLine kB0Head[] = {
    {"帧类型: B0\n", 0, 0, Print::Heading},
    {"主状态参数:", 4, 1, Print::Byte},
    {"PSAM卡个数：", 5, 1, Print::Byte},
};
constexpr size_t kB0PsamCount = 5;
constexpr size_t kB0FirstPsam = 6;
// One entry is 1 + 1 + 6 = 8 bytes. It must stay in step with kB0PsamEntry, or the second entry
// and the tail are read from the wrong place.
constexpr size_t kB0PsamEntrySize = 8;
// Offsets count from the entry's own first byte. The second entry starts at 6 + 8 = 14, so its
// terminal number is at 16 to 21.
constexpr FieldLine kB0PsamEntry[] = {
    {"PSAM通道号：", 0, 1, Print::Byte},
    {"PSAM版本号：", 1, 1, Print::Byte},
    {"PSAM卡终端机编号：", 2, 6, Print::Bytes},
};
// Offsets count from the byte after the last PSAM entry. With two PSAMs that is 6 + 8 * 2 = 22,
// which puts the RSU number at 24 to 26.
constexpr FieldLine kB0Tail[] = {
    {"算法标识：", 0, 1, Print::Byte},
    {"RSU厂商代码：", 1, 1, Print::Bytes},
    {"RSU编号：", 2, 3, Print::Bytes},
    {"RSU软件版本号：", 5, 2, Print::Bytes},
    {"workstatus：", 7, 1, Print::Byte},
    {"FlagID：", 8, 3, Print::Bytes},
    {"保留字节：", 11, 4, Print::Bytes},
};

constexpr FieldLine kB2Body[] = {
    {"发行商代码：", 9, 8, Print::Bytes},
    {"协约类型：", 17, 1, Print::ByteUpper},
    {"协约版本：", 18, 1, Print::ByteUpper},
    {"合同序列号：", 19, 8, Print::Bytes},
    {"启用时期：", 27, 4, Print::Bytes},
    {"过期时期：", 31, 4, Print::Bytes},
    {"设备类型:", 35, 1, Print::Byte},
    {"OBU状态：", 36, 2, Print::Bytes},
    {"OBU类型:", 38, 1, Print::Decimal},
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
// Begins at byte 9, the same byte that is tested as the card type, so this line and the first line
// of kB4Card are two readings of one position and are not printed together.
constexpr FieldLine kB4SerialOnly[] = {{"卡片序列号：", 9, 8, Print::Bytes}};
// The 0015 file takes bytes 20 to 62. The card type is listed twice on purpose of position: byte 9
// stands before the file, byte 28 inside it.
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
};
// The first byte after the 0015 file, whose last field is 61 + 2 = 63. It is the type identifier
// in the headed form and the first body byte in the plain form.
constexpr size_t kB4PassStation = 63;
constexpr FieldLine kB4HeadedPassStation[] = {
    {"/************过站信息**********/\n", 0, 0, Print::Heading},
    {"复合应用类型标识符:", 63, 1, Print::Byte},
    {"记录长度:", 64, 1, Print::Byte},
    {"应用锁定标志:", 65, 1, Print::Byte},
};
constexpr size_t kB4HeadedBody = 66;
constexpr const char* kB4PlainHeading = "/**********过站信息*********/\n";

// A B5 this long ends after the PSAM terminal number.
constexpr int kB5TerminalOnlyLength = 15;
constexpr FieldLine kB5Head[] = {
    {"帧类型: B5\n", 0, 0, Print::Heading},
    {"OBU号：", 4, 4, Print::Bytes},
    {"执行状态码:", 8, 1, Print::Byte},
    {"PSAM卡终端机编号：", 9, 6, Print::Bytes},
};
// Continues at 15, where the terminal number of kB5Head ends (9 + 6), and runs to byte 39.
constexpr FieldLine kB5Rest[] = {
    {"交易时间：", 15, 7, Print::Bytes},
    {"交易类型:", 22, 1, Print::Byte},
    {"TAC码：", 23, 4, Print::Bytes},
    {"CPU卡交易序号：", 27, 2, Print::Bytes},
    {"PSAM卡交易序号：", 29, 4, Print::Bytes},
    {"交易后余额：", 33, 4, Print::AmountPlain},
    {"车载单元类型：", 37, 1, Print::ByteSpaced},
    {"算法标识：", 38, 1, Print::ByteSpaced},
    {"密钥版本号：", 39, 1, Print::ByteSpaced},
};
constexpr kit::TacInputOffsets kB5TerminalNo{.psamTerminalNo = 9};
// These positions repeat those in kB5Rest: 15, 22 and 29. A layout change must be made in both, or
// the stored TAC inputs differ from the values displayed.
constexpr kit::TacInputOffsets kB5TradeInputs{.tradeTime = 15, .tradeType = 22, .psamTradeSerial = 29};

constexpr FieldLine kB6Head[] = {
    {"帧类型: B6\n", 0, 0, Print::Heading},
    {"OBU号：", 4, 4, Print::Bytes},
    {"执行状态码:", 8, 1, Print::Byte},
    {"交易类型（10H：复合交易）:", 9, 1, Print::Byte},
    {"车载单元类型：0为双片式OBU，1为单片式OBU，2为CPC:", 10, 1, Print::Byte},
    {"OBU车辆信息文件：", 11, 59, Print::Bytes},
};
constexpr size_t kB6EsamPlate = 11;
constexpr FieldLine kB6Card[] = {
    {"CPU卡余额：", 70, 4, Print::Amount},
    {"卡片发行信息：", 74, 50, Print::Bytes},
};
// The issuing information starts at 74 and the plate is 28 bytes into it: 74 + 28 = 102. The B4
// has the same distance, with its file at 20 and the plate at 48.
constexpr size_t kB6CardPlate = 102;
// The two 64-byte blocks end at 124 + 64 + 64 = 252. For the EF04 data only a notice is printed,
// no bytes.
constexpr FieldLine kB6Tail[] = {
    {"上次过站信息/出入口信息：", 124, 64, Print::Bytes},
    {"省内优惠信息：", 188, 64, Print::Bytes},
    {"读取EF04数据 暂时不解析\n", 0, 0, Print::Heading},
};

}  // namespace

void CGuoBiaoProtocol::DecodeFrame(std::string& text, const unsigned char* frame, int length)
{
    // The type byte follows two start bytes and one more byte, hence index 3.
    switch (FrameView(frame, length)[3]) {
    case 0xB0: DecodeB0(text, frame, length); break;
    case 0xB2: DecodeB2(text, frame, length); break;
    case 0xB3: DecodeB3(text, frame, length); break;
    case 0xB4: DecodeB4(text, frame, length); break;
    case 0xB5: DecodeB5(text, frame, length); break;
    case 0xB6: DecodeB6(text, frame, length); break;
    case 0xBB: DecodeBB(text, frame, length); break;
    case 0xBC: DecodeBC(text, frame, length); break;
    case 0xC0: DecodeC0(text, frame, length); break;
    case 0xC1: DecodeC1(text, frame, length); break;
    case 0xC2: DecodeC2(text, frame, length); break;
    case 0xC3: DecodeC3(text, frame, length); break;
    case 0xC6: DecodeC6(text, frame, length); break;
    // No decoder runs for an unknown type, so the caller's text keeps its earlier content.
    default: break;
    }
}

void CGuoBiaoProtocol::DecodeB0(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    out.Lines(kB0Head);
    // The count comes from the RSU: entries past the frame print as 00.
    const size_t count = out.At(kB0PsamCount);
    // The count is one byte of the frame, while each entry moves the tail by 8 bytes: a wrong
    // count shifts all the tail fields as well.
    for (size_t k = 0; k < count; ++k)
        out.Lines(kB0PsamEntry, kB0FirstPsam + kB0PsamEntrySize * k);
    out.Append("\n");
    out.Lines(kB0Tail, kB0FirstPsam + kB0PsamEntrySize * count);
}

void CGuoBiaoProtocol::DecodeB2(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    out.Append("帧类型: B2\n").Lines(kObuAndStatus);
    // The first argument is the status byte's offset. The two lengths are each two more than the
    // fields need: 9 + 2 = 11 up to the status, 39 + 2 = 41 with the body. The body is printed
    // only if the check passes.
    if (out.ReplyLengthFits(8, 11, 41, "数据与协议不符\n"))
        out.Lines(kB2Body);
}

void CGuoBiaoProtocol::DecodeB3(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Lines(kB3Lines);
}

void CGuoBiaoProtocol::DecodeB4(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    out.Append("帧类型: B4\n").Lines(kObuAndStatus);
    // Any card type other than 00 shows just the serial number; the card and pass-station lines
    // below apply to type 00.
    if (out.At(kB4CardType) != 0x00) {
        out.Lines(kB4SerialOnly);
        return;
    }
    out.Lines(kB4Card);
    // AA in the file's first byte means the headed form, with the body at 66; otherwise the body
    // starts at 63 itself.
    if (out.At(kB4PassStation) == 0xAA)
        out.Lines(kB4HeadedPassStation).Lines(guobiao::kPassStationLines, kB4HeadedBody);
    else
        out.Append(kB4PlainHeading).Lines(guobiao::kPassStationLines, kB4PassStation);
}

void CGuoBiaoProtocol::DecodeB5(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    const FrameView view(frame, length);
    out.Lines(kB5Head);
    // Stored before the length test, so that the short B5 also leaves its terminal number for the
    // TAC.
    kit::StoreTacInputs(view, kB5TerminalNo);
    // This is an exact match: a B5 of any other length goes on to the trade fields.
    if (length == kB5TerminalOnlyLength)
        return;
    out.Lines(kB5Rest);
    kit::StoreTacInputs(view, kB5TradeInputs);
}

void CGuoBiaoProtocol::DecodeB6(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    // The plate at 11 opens the vehicle file, so it shows twice: as raw bytes within the file's
    // line, then as readable text.
    out.Lines(kB6Head).TextLine("esam车牌号：", kB6EsamPlate);
    out.Lines(kB6Card).TextLine("IC卡车牌号：", kB6CardPlate);
    out.Lines(kB6Tail);
}
