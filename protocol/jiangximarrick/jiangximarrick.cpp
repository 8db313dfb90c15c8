// What the 江西Marrick variant does not share with 江西Hollin: the mark-station
// lane (its C0, its entry rule and the 79-byte C3), the B5 without the key
// version, and the labels it prints otherwise.

#include <array>
#include <cstddef>
#include <iterator>
#include <mutex>

#include "protocol/fujian/replies.h"
#include "protocol/fujianshengbiao/replies.h"
#include "protocol/jiangxi/tables.h"
#include "protocol/jiangximarrick/jiangximarrickprotocol.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/framedispatch.h"
#include "protocol/kit/national/frames.h"
#include "protocol/kit/tableedit.h"
#include "protocol/kit/tradeparamssnapshot.h"

namespace {

using kit::Field;
using kit::Print;
namespace own = fujianshengbiao;

using Unit = CJiangXiMarrickProtocol;

constexpr unsigned char kEntryLane = 3;
constexpr unsigned char kMarkLane = 7;
// What the RSU is told for a mark-station lane: an entry that also writes
// the mark-station block.
constexpr unsigned char kMarkEntryLane = 5;

// The mark-station block: the values 0 to 23 in order.
constexpr size_t kMarkStationSize = 24;
constexpr size_t kC3MarkStation = 71;  // in g_byC3Fields
static_assert(kC3MarkStation + kMarkStationSize <= std::size(g_byC3Fields));

// The 福建省标 B5 as it stands, with half-width colons in four labels.
constexpr auto kB5Rest =
    kit::Relabelled(kit::Relabelled(kit::Relabelled(kit::Relabelled(own::kB5Rest, 1, "交易时间:"), 3, "TAC码:"), 4,
                                    "CPU卡交易序号:"),
                    5, "PSAM卡交易序号:");
constexpr kit::Reply kB5{own::kB5Head, own::kB5Rest, own::kB5Length, kit::ShortForm::ByLength,
                         own::kB5WriteTimeOnlyLength};
constexpr kit::Reply kB5Alt{own::kB5Head, own::kB5Rest, own::kB5Length};

// The 24 bytes after the 0019 file are the mark-station block.
constexpr auto kB4 = kit::Relabelled(jiangxi::kB4, jiangxi::kB4.size() - 1, "标识站信息：");
constexpr auto kC0 =
    kit::Labelled(kit::Head<6>(kit::national::kC0Head),
                  {"距离当前的秒数:", "当前日期时间:", "车道模式:", "最小重读时间:", "功率级数:", "信道号:"});
constexpr auto kC3 = kit::Joined(jiangxi::kC3Head, std::to_array<Field>({
                                                       {"标识站信息：", 51, 24, Print::Bytes},
                                                       {"交易时间：", 75, 7, Print::Bytes},
                                                   }));
constexpr auto kWriteFileHead = kit::Relabelled(jiangxi::kWriteFileHead, 1, "写文件参数:");

template <unsigned char Type>
void DecodeWriteFile(std::string& text, const unsigned char* frame, int length)
{
    CJiangXiCommon::DecodeWriteFile(text, frame, length, Type, kWriteFileHead);
}

constexpr kit::FrameDescriptor kFrames[] = {
    {0xB0, &CJiangXiCommon::DecodeB0},
    kit::ReplyEntry(0xB2, fujian::kB2),
    {0xB3, nullptr, jiangxi::kB3},
    {0xB4, nullptr, kB4},
    {0xB5, &Unit::DecodeB5},
    {0xB6, nullptr, jiangxi::kB6},
    {0xB9, nullptr, jiangxi::kB9},
    {0xC0, nullptr, kC0},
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

void CJiangXiMarrickProtocol::BuildC0(TradeParams* params, unsigned char* out, int* length)
{
    {
        std::lock_guard lock(g_tradeParamsMutex);
        if (params->laneMode == kMarkLane)
            params->laneMode = kMarkEntryLane;
    }
    CJiangXiCommon::BuildC0(params, out, length);
}

void CJiangXiMarrickProtocol::BuildC3(unsigned char* c3Fields, const B4Record* b4, unsigned char* out, int* length)
{
    const TradeParams params = kit::SnapshotTradeParams(&g_tradeParams);
    // The working record always gets the block; the frame only in a
    // mark-station lane.
    for (size_t i = 0; i < kMarkStationSize; ++i)
        c3Fields[kC3MarkStation + i] = static_cast<unsigned char>(i);
    static constexpr unsigned char kNoMarkStation[kMarkStationSize] = {};
    const unsigned char* block = params.laneMode == kMarkEntryLane ? c3Fields + kC3MarkStation : kNoMarkStation;
    CJiangXiCommon::BuildC3(params, {block, kMarkStationSize}, c3Fields, b4, out, length);
}

int CJiangXiMarrickProtocol::ParseB5(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB5, record, frame, length);
}

int CJiangXiMarrickProtocol::ParseB5Alt(B5Record* record, const unsigned char* frame, int length)
{
    return kit::ParseReply(kB5Alt, record, frame, length);
}

int CJiangXiMarrickProtocol::IsEntryTransaction(const B4Record* /*b4*/, const TradeParams* params)
{
    const unsigned char laneMode = kit::SnapshotTradeParams(params).laneMode;
    return laneMode == kEntryLane || laneMode == kMarkEntryLane ? 1 : 0;
}

void CJiangXiMarrickProtocol::DecodeFrame(std::string& text, const unsigned char* frame, int length)
{
    kit::DecodeByType(kFrames, text, frame, length);
}

void CJiangXiMarrickProtocol::DecodeB5(std::string& text, const unsigned char* frame, int length)
{
    CJiangXiCommon::DecodeB5(text, frame, length, kB5Rest);
}
