// Display decoders and the dispatcher of the 福建省标 variant: the replies
// by their tables and rules, the frames the bench sends by their tables.

#include <array>
#include <cstddef>

#include "protocol/fujian/replies.h"
#include "protocol/fujianshengbiao/fujianshengbiaoprotocol.h"
#include "protocol/fujianshengbiao/replies.h"
#include "protocol/kit/b5display.h"
#include "protocol/kit/decodetext.h"
#include "protocol/kit/framedispatch.h"
#include "protocol/kit/national/frames.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"

namespace {

using kit::Field;
using kit::Print;
namespace national = kit::national;
namespace own = fujianshengbiao;

using Unit = CFuJianShengBiaoProtocol;

constexpr auto kB3 = kit::Joined(national::kReplyHead, national::kB3Body);
constexpr auto kB4 = kit::Joined(national::kReplyHead, own::kB4Body);

constexpr auto kObuId = kit::Head<1>(national::kC1);
constexpr auto kFile0012Heading = std::to_array<Field>({{"/*******过站信息(0012文件)*******/\n", 0, 0, Print::Heading}});
// The 20 bytes of a pass-station body up to and with the mark station.
constexpr auto kPassStationHead = kit::Head<7>(national::kPassStationLines);

constexpr auto kC3 = kit::Joined(kit::Joined(kObuId, kFile0012Heading), kit::Shifted(own::kFile0012, 8));
constexpr auto kC6 = kit::Joined(
    kit::Joined(kObuId, std::to_array<Field>({{"扣款额：", 8, 4, Print::Bytes, kit::kNotKept, kit::Tac::Amount}})),
    kit::Joined(kFile0012Heading, kit::Shifted(kPassStationHead, 12)));

// C7 and C9 alike: the head of the pass-station body follows unless the
// frame ends after the write-file flag.
constexpr auto kWriteFile = kit::Joined(kObuId, std::to_array<Field>({{"写文件参数：", 8, 1, Print::Byte}}));
constexpr int kWriteFileOnlyLength = 11;
constexpr auto kWriteFileHead = kit::Joined(kFile0012Heading, kit::Shifted(kPassStationHead, 9));

// Only the OBUID and, as a card trade serial, the first two bytes of the
// C8's trade time.
constexpr auto kC8 = kit::Joined(kObuId, std::to_array<Field>({{"卡交易序号：", 8, 2, Print::Bytes}}));
constexpr Field kCA[] = {{"IC卡卡号：", 4, 8, Print::Bytes}};

template <unsigned char Type>
void DecodeWriteFile(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeHeadAndRest(text, frame, length, Type, kWriteFile, kWriteFileHead, kWriteFileOnlyLength);
}

constexpr kit::FrameDescriptor kFrames[] = {
    {0xB0, &CFuJianCommon::DecodeB0},
    kit::ReplyEntry(0xB2, fujian::kB2),
    {0xB3, nullptr, kB3},
    {0xB4, nullptr, kB4},
    {0xB5, &Unit::DecodeB5},
    {0xB7, CFuJianCommon::DecodeB7},
    {0xC0, &CFuJianCommon::DecodeC0},
    {0xC1, &CFuJianCommon::DecodeC1},
    {0xC2, &CFuJianCommon::DecodeC2},
    {0xC3, nullptr, kC3},
    {0xC6, &Unit::DecodeC6},
    {0xC7, &DecodeWriteFile<0xC7>},
    {0xC8, &Unit::DecodeC8},
    {0xC9, &DecodeWriteFile<0xC9>},
    {0xCA, nullptr, kCA},
};

}  // namespace

void CFuJianShengBiaoProtocol::DecodeFrame(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeByType(kFrames, text, frame, length);
}

void CFuJianShengBiaoProtocol::DecodeB5(std::string& text, const unsigned char* frame, int length)
{
    // The head has no TAC input: a B5 that ends after the write time stores
    // nothing.
    kit::DecodeB5(text, frame, length, own::kB5Head, own::kB5Rest, own::kB5WriteTimeOnlyLength);
}

void CFuJianShengBiaoProtocol::DecodeC6(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeTable(text, frame, length, 0xC6, kC6);
}

void CFuJianShengBiaoProtocol::DecodeC8(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeText(text, frame, length).Heading(0xC8).Lines(kC8);
}
