// What the 江西Hollin variant does not share with 江西Marrick: the 55-byte
// C3, the B5 that ends with the key version, and its decoders' dispatch.

#include <array>

#include "protocol/fujian/replies.h"
#include "protocol/fujianshengbiao/replies.h"
#include "protocol/jiangxi/tables.h"
#include "protocol/jiangxihollin/jiangxihollinprotocol.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/framedispatch.h"
#include "protocol/kit/tableedit.h"
#include "protocol/kit/tradeparamssnapshot.h"

namespace {

using kit::Field;
using kit::Print;
namespace own = fujianshengbiao;

using Unit = CJiangXiHollinProtocol;

// The 福建省标 B5 (write time first, no balance after the trade) with the
// key version after the PSAM trade serial number.
constexpr auto kB5Rest =
    kit::Joined(own::kB5Rest, std::to_array<Field>({{"密钥版本号:", 37, 1, Print::Byte, B5Record::keyVersion}}));
// The key version at 37 is the last data byte, so 37 + 1 + BCC + end byte makes 40. That counts
// two start bytes; this variant's frames carry one, hence the 39 ParseB5 returns.
constexpr int kB5Length = 40;
constexpr kit::Reply kB5{own::kB5Head, kB5Rest, kB5Length, kit::ShortForm::ByLength, own::kB5WriteTimeOnlyLength};
constexpr kit::Reply kB5Alt{own::kB5Head, kB5Rest, kB5Length};

// In a frame with two start bytes the type byte stands at 3 and the time ends before 58, which
// gives the 55-byte body.
constexpr auto kC3 = kit::Joined(jiangxi::kC3Head, std::to_array<Field>({{"交易时间：", 51, 7, Print::Bytes}}));

// The type is a template argument because a kFrames handler receives only text, frame and length;
// each instantiation supplies the type itself.
template <unsigned char Type>
void DecodeWriteFile(std::string& text, const unsigned char* frame, int length)
{
    CJiangXiCommon::DecodeWriteFile(text, frame, length, Type, jiangxi::kWriteFileHead);
}

// An entry holds either a decoder function or, after a null one, the rows to print. B5 needs a
// function because it also stores TAC inputs.
constexpr kit::FrameDescriptor kFrames[] = {
    {0xB0, &CJiangXiCommon::DecodeB0},
    kit::ReplyEntry(0xB2, fujian::kB2),
    {0xB3, nullptr, jiangxi::kB3},
    {0xB4, nullptr, jiangxi::kB4},
    {0xB5, &Unit::DecodeB5},
    {0xB6, nullptr, jiangxi::kB6},
    {0xB9, nullptr, jiangxi::kB9},
    {0xC0, CJiangXiCommon::DecodeC0},
    {0xC1, CJiangXiCommon::DecodeC1},
    {0xC2, CJiangXiCommon::DecodeC2},
    {0xC3, nullptr, kC3},
    {0xC6, nullptr, jiangxi::kC6},
    {0xC7, &DecodeWriteFile<0xC7>},
    {0xC8, CJiangXiCommon::DecodeC8},
    {0xC9, &DecodeWriteFile<0xC9>},
    {0xCA, nullptr, jiangxi::kCA},
};

}  // namespace

void CJiangXiHollinProtocol::BuildC3(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length)
{
    // The empty second argument is where 江西Marrick passes its 24-byte mark-station block, so this
    // C3 is 24 bytes shorter than the 79 there.
    CJiangXiCommon::BuildC3(kit::SnapshotTradeParams(&g_tradeParams), {}, c3Fields, b4, out, length);
}

int CJiangXiHollinProtocol::ParseB5(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB5, record, frame, length);
}

// A frame that stops after the write time is still measured against the full layout here: 39 is
// returned, not 14.
int CJiangXiHollinProtocol::ParseB5Alt(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB5Alt, record, frame, length);
}

void CJiangXiHollinProtocol::DecodeFrame(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeByType(kFrames, text, frame, length);
}

void CJiangXiHollinProtocol::DecodeB5(std::string& text, const unsigned char* frame, int length)
{
    // Passing the rows that ParseB5 also reads makes the key version appear in the display, at the
    // same offset.
    CJiangXiCommon::DecodeB5(text, frame, length, kB5Rest);
}
