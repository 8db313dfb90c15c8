// Display decoders and the dispatcher of the 福建国标 variant: the replies
// by their tables and rules, the frames the bench sends by their tables.

#include <array>
#include <cstddef>

#include "protocol/fujian/replies.h"
#include "protocol/fujianguobiao/fujianguobiaoprotocol.h"
#include "protocol/fujianguobiao/replies.h"
#include "protocol/kit/framedispatch.h"
#include "protocol/kit/national/frames.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"

namespace {

using kit::Field;
using kit::Print;
namespace national = kit::national;
namespace own = fujianguobiao;

using Unit = CFuJianGuoBiaoProtocol;

// Offsets count two start bytes, so 4 is the first byte after the type; in a frame with one start
// byte the same field stands at 3.
constexpr Field kB1[] = {{"心跳帧：", 4, 2, Print::Bytes}};
// No length or status check: a short B2 shows the bytes after its end as 00.
constexpr auto kB2 = kit::Joined(national::kReplyHead, fujian::kB2Body);
constexpr auto kB3 = kit::Joined(national::kReplyHead, own::kB3Body);
constexpr auto kB4 = kit::Joined(national::kReplyHead, own::kB4Body);
// The TAC inputs are stored whatever the length.
constexpr auto kB5 = kit::Joined(national::kReplyHead, own::kB5Body);

// The OBUID fills 4 to 7, so in each table built on this row the next field starts at 8.
constexpr auto kObuId = kit::Head<1>(national::kC1);
constexpr const char* kPassStationHeading = "/**********过站信息***********/\n";

// The pass-station lines span 36 bytes: shifted by 8 they cover 8 to 43, which puts the reserved
// bytes at 44 and the trade time at 48.
constexpr auto kC3 = kit::Joined(
    kit::Joined(kObuId, std::to_array<Field>({{kPassStationHeading, 0, 0, Print::Heading}})),
    kit::Joined(kit::Shifted(national::kPassStationLines, 8), std::to_array<Field>({
                                                                  {"预留:", 44, 4, Print::Bytes},
                                                                  {"交易时间：", 48, 7, Print::Bytes},
                                                              })));

// C8 is C6 under the plain pass-station heading.
constexpr auto kC6 = kit::Joined(
    kit::Joined(kObuId, std::to_array<Field>({
                            {"扣款额：", 8, 4, Print::Bytes, kit::kNotKept, kit::Tac::Amount},
                            {"交易时间：", 12, 7, Print::Bytes},
                            {"/*******过站信息(0019文件)*******/\n", 0, 0, Print::Heading},
                        })),
    kit::Joined(kit::Shifted(national::kPassStationLines, 19), std::to_array<Field>({{"预留:", 55, 4, Print::Bytes}})));
// Counts rows from 0: OBUID, amount, time, heading. A row added to kC6 before the heading must
// raise this index, or kC8 relabels the wrong row.
constexpr size_t kC6PassStationHeading = 3;
constexpr auto kC8 = kit::Relabelled(kC6, kC6PassStationHeading, kPassStationHeading);

// Two bytes only, because BuildC7 sends just the first two of the trade sequence number.
constexpr auto kC7 = kit::Joined(kObuId, std::to_array<Field>({{"卡片交易序号：", 8, 2, Print::Bytes}}));

// The head of the pass-station body follows unless the frame ends after the
// write-file flag.
constexpr auto kC9 = kit::Joined(kObuId, std::to_array<Field>({{"写文件参数：", 8, 1, Print::Byte}}));
// Two start bytes, RSCTL, type, four OBUID bytes, flag, BCC and end byte: 2+1+1+4+1+1+1 = 11.
constexpr int kC9WriteFileOnlyLength = 11;
// Matches the 20-byte head that BuildWriteFile adds in lane mode 8 with flag 1, here at 9 to 28.
constexpr Field kC9PassStationHead[] = {{"过站信息：", 9, 20, Print::Bytes}};

// No OBUID comes first: the eight bytes follow the type directly.
constexpr Field kCB[] = {{"IC卡卡号：", 4, 8, Print::Bytes}};

void DecodeC9(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeHeadAndRest(text, frame, length, 0xC9, kC9, kC9PassStationHead, kC9WriteFileOnlyLength);
}

// Each row names either a decoder function or, after nullptr, a table to print. C9 needs a
// function because its layout depends on the length.
constexpr kit::FrameDescriptor kFrames[] = {
    {0xB0, &CFuJianCommon::DecodeB0},
    {0xB1, nullptr, kB1},
    {0xB2, nullptr, kB2},
    {0xB3, nullptr, kB3},
    {0xB4, nullptr, kB4},
    {0xB5, &Unit::DecodeB5},
    {0xB7, CFuJianCommon::DecodeB7},
    {0xC0, &CFuJianCommon::DecodeC0},
    {0xC1, &CFuJianCommon::DecodeC1},
    {0xC2, &CFuJianCommon::DecodeC2},
    {0xC3, nullptr, kC3},
    {0xC6, &Unit::DecodeC6},
    {0xC7, nullptr, kC7},
    {0xC8, &Unit::DecodeC8},
    {0xC9, &DecodeC9},
    {0xCB, nullptr, kCB},
};

}  // namespace

// A type without a row, such as B6, leaves the text as it was.
void CFuJianGuoBiaoProtocol::DecodeFrame(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeByType(kFrames, text, frame, length);
}

void CFuJianGuoBiaoProtocol::DecodeB5(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeTable(text, frame, length, 0xB5, kB5);
}

void CFuJianGuoBiaoProtocol::DecodeC6(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeTable(text, frame, length, 0xC6, kC6);
}

// Relabelling changes only the heading, so the C8 amount at 8 to 11 keeps its TAC mark from kC6.
void CFuJianGuoBiaoProtocol::DecodeC8(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeTable(text, frame, length, 0xC8, kC8);
}
