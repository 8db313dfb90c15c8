// How the 四川 variant shows its frames, and the dispatcher. Offsets count
// for two start bytes: the type at 3, the first field at 4; a sent body's
// index n shows at n + 3.

#include <array>
#include <cstddef>

#include "protocol/beijing/replies.h"
#include "protocol/kit/b0rows.h"
#include "protocol/kit/b5display.h"
#include "protocol/kit/decodetext.h"
#include "protocol/kit/framedispatch.h"
#include "protocol/kit/national/frames.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"
#include "protocol/sichuan/replies.h"
#include "protocol/sichuan/sichuanprotocol.h"

namespace {

using kit::Field;
using kit::Fields;
using kit::Print;
namespace national = kit::national;

using kit::kLengthMismatch;

// The 0019 file of a B4 in its two forms: after its head at 69 (the first
// byte AA) the body starts at 72 and one reserved byte follows it; without
// the head the body starts at 69 and three reserved bytes follow.
constexpr size_t kHeadedBody = sichuan::kB4File0019 + 3;
constexpr size_t kHeadedEnd = kHeadedBody + sichuan::kPassStationShown;
constexpr size_t kPlainEnd = sichuan::kB4File0019 + sichuan::kPassStationShown;
constexpr unsigned char kHeadedMark = 0xAA;
constexpr auto kB4Headed0019 = kit::Joined(
    kit::Joined(kit::Joined(std::to_array<Field>({{"/************过站信息**********/\n", 0, 0, Print::Heading}}),
                            kit::Shifted(national::kFile0019HeadLines, sichuan::kB4File0019)),
                kit::Shifted(sichuan::kPassStationLines, kHeadedBody)),
    std::to_array<Field>({
        {"保留:", kHeadedEnd, 1, Print::Byte},
        {"自定义文件偏移量：", kHeadedEnd + 1, 2, Print::Bytes},
    }));
constexpr auto kB4Plain0019 = kit::Joined(
    kit::Joined(std::to_array<Field>({{"/**********过站信息*********/\n", 0, 0, Print::Heading}}),
                kit::Shifted(sichuan::kPassStationLines, sichuan::kB4File0019)),
    std::to_array<Field>({
        {"保留:", kPlainEnd, 3, Print::Bytes},
        {"自定义文件偏移量：", kPlainEnd + 3, 2, Print::Bytes},
    }));

// The national C0 head up to the channel, then the link type; the five
// fixed bytes after it are not shown.
constexpr auto kC0 =
    kit::Joined(kit::Head<6>(national::kC0Head), std::to_array<Field>({{"通信类型：", 19, 1, Print::Byte}}));

// The pass-station lines start where the C3 carries the 0019 file's head,
// so each shows the bytes three places before the field it names.
constexpr size_t kC3PassStation = national::kC3PassStation;
constexpr auto kC3 = kit::Joined(
    kit::Joined(kit::Joined(national::kC3Head,
                            std::to_array<Field>({{"/*******过站信息(0012文件)*******/\n", 0, 0, Print::Heading}})),
                kit::Shifted(sichuan::kPassStationLines, kC3PassStation)),
    std::to_array<Field>({{"保留:", kC3PassStation + sichuan::kPassStationShown, 9, Print::Bytes}}));

// The C3 head with the amount before the trade time, then the 0019 file
// with its head and the fixed data after it.
constexpr size_t kC6File0019 = 31;
constexpr size_t kC6Body = kC6File0019 + 3;
constexpr size_t kC6BodyEnd = kC6Body + sichuan::kPassStationShown;
constexpr auto kC6 = kit::Joined(
    kit::Joined(kit::Joined(kit::Inserted(kit::ShiftedFrom(national::kC3Head, 3, 4), 3,
                                          std::to_array<Field>({{"扣款额：", 20, 4, Print::Bytes, kit::kNotKept,
                                                                 kit::Tac::Amount}})),
                            std::to_array<Field>({{"/*******过站信息(0019文件)*******/\n", 0, 0, Print::Heading}})),
                kit::Joined(kit::Shifted(national::kFile0019HeadLines, kC6File0019),
                            kit::Shifted(sichuan::kPassStationLines, kC6Body))),
    std::to_array<Field>({
        {"预留:", kC6BodyEnd, 1, Print::Byte},
        {"字节数量长度:", kC6BodyEnd + 1, 1, Print::Byte},
        {"字节偏移量：", kC6BodyEnd + 2, 2, Print::Bytes},
        {"数据域：", kC6BodyEnd + 4, 50, Print::Bytes},
    }));

constexpr kit::FrameDescriptor kFrames[] = {
    {0xB0, &CSiChuanProtocol::DecodeB0}, {0xB2, &CSiChuanProtocol::DecodeB2}, {0xB3, &CSiChuanProtocol::DecodeB3},
    {0xB4, &CSiChuanProtocol::DecodeB4}, {0xB5, &CSiChuanProtocol::DecodeB5}, {0xB7, &CSiChuanProtocol::DecodeB7},
    {0xC0, &CSiChuanProtocol::DecodeC0}, {0xC1, &CSiChuanProtocol::DecodeC1}, {0xC2, &CSiChuanProtocol::DecodeC2},
    {0xC3, &CSiChuanProtocol::DecodeC3}, {0xC6, &CSiChuanProtocol::DecodeC6},
};

}  // namespace

void CSiChuanProtocol::DecodeFrame(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeByType(kFrames, text, frame, length);
}

void CSiChuanProtocol::DecodeB0(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeTable(text, frame, length, 0xB0, kit::kB0TwoTerminals);
}

void CSiChuanProtocol::DecodeB2(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).ReplyText(0xB2, beijing::kB2, kLengthMismatch);
}

void CSiChuanProtocol::DecodeB3(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Heading(0xB3).Lines(sichuan::kB3.head).Lines(sichuan::kB3.body);
}

void CSiChuanProtocol::DecodeB4(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText out(text, frame, length);
    out.Heading(0xB4).Lines(sichuan::kB4.head).Lines(sichuan::kB4.body);
    out.Lines(out.At(sichuan::kB4File0019) == kHeadedMark ? Fields(kB4Headed0019) : Fields(kB4Plain0019));
}

void CSiChuanProtocol::DecodeB5(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeB5(text, frame, length, beijing::kB5Head, beijing::kB5Rest, beijing::kB5TerminalOnlyLength);
}

void CSiChuanProtocol::DecodeB7(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Heading(0xB7).Lines(sichuan::kB7Body).Append("心跳帧\n");
}

void CSiChuanProtocol::DecodeC0(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeTable(text, frame, length, 0xC0, kC0);
}

void CSiChuanProtocol::DecodeC1(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeTable(text, frame, length, 0xC1, national::kC1);
}

void CSiChuanProtocol::DecodeC2(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeTable(text, frame, length, 0xC2, national::kC2);
}

void CSiChuanProtocol::DecodeC3(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeTable(text, frame, length, 0xC3, kC3);
}

void CSiChuanProtocol::DecodeC6(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeTable(text, frame, length, 0xC6, kC6);
}
