#pragma once

#include <array>
#include <cstddef>

#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"
#include "protocol/records.h"

// The 贵州 replies as its parsers read them and its decoders show them.
// 广西 reads its B5 with this layout and shows the B3 vehicle rows and the
// 0019 file alike. Offsets count for two start bytes.

namespace guizhou {

using kit::Field;
using kit::Print;

// No contract type, version or OBU type; the contract serial is the
// application serial number.
inline constexpr auto kB2Body = kit::Relabelled(
    kit::ShiftedFrom(kit::Head<6>(kit::Removed(kit::Removed(kit::national::kB2Body, 1), 1)), 1, -2), 1,
    "应用序列号：");
inline constexpr kit::Reply kB2{kit::national::kReplyHead, kB2Body, 38, kit::ShortForm::ByLength};

// Plate size, wheels, axles, wheelbase and load: shown, not kept.
inline constexpr auto kB3Vehicle = kit::Head<5>(kit::national::kB3VehicleFile);
inline constexpr auto kB3Body = kit::Joined(kit::national::kB3Body, kB3Vehicle);
inline constexpr kit::Reply kB3{kit::national::kReplyHead, kB3Body, 38};

// The 0019 file: the pass-station body with the four reserved bytes after
// it (offsets from the body's first byte), and the headed form that puts the
// application type, record length and lock flag before the body (offsets
// from its first byte).
inline constexpr auto kPassStationBody =
    kit::Joined(kit::national::kPassStationLines, std::to_array<Field>({{"预留:", 36, 4}}));
inline constexpr auto kHeaded0019 =
    kit::Joined(kit::Joined(kit::national::kFile0019Heading, kit::national::kFile0019HeadLines),
                kit::Shifted(kPassStationBody, 3));

// The card file 000E lies between 0015 and 0019; its frame offsets and
// record positions coincide.
inline constexpr size_t kFile000E = 63;
inline constexpr auto kB4File000E = std::to_array<Field>({
    {"/卡片发行附属文件信息（000E文件）/\n", 0, 0, Print::Heading},
    {nullptr, kFile000E, 70, Print::Bytes, kFile000E},
    {"银行卡卡号:", 63, 8},
    {"优惠路段范围:", 71, 1, Print::Byte},
    {"优惠路段代码:", 72, 4},
    {"车型:", 76, 1, Print::Byte},
    {"跟车标志:", 77, 1, Print::Byte},
    {"单位名称:", 78, 30},
    {"车客货类别:", 108, 1, Print::Byte},
    {"核载:", 109, 7},
    {"包缴类型:", 116, 1, Print::Byte},
    {"包缴参数1:", 117, 4},
    {"包缴参数2:", 121, 4},
    {"车牌照颜色:", 125, 2},
    {"保留:", 127, 6},
});
inline constexpr auto kB4Card = kit::Joined(kit::national::kB4Card, kB4File000E);
// Where the 0019 file starts, in the frame and in the record.
inline constexpr size_t kB4File0019 = 133;
static_assert(kB4File0019 == B4Record::file0019);

// A field order of its own. 贵州 shows its B5 in another order; 广西 shows
// it in this one and stores its TAC inputs from these rows.
inline constexpr auto kB5Body = std::to_array<Field>({
    {"交易时间：", 9, 7, Print::Bytes, B5Record::tradeTime, kit::Tac::TradeTime},
    {"PSAM卡终端机编号：", 16, 6, Print::Bytes, B5Record::psamTerminalNo, kit::Tac::PsamTerminalNo},
    {"PSAM卡交易序号：", 22, 4, Print::Bytes, B5Record::psamTradeSerial, kit::Tac::PsamTradeSerial},
    {"CPU卡交易序号：", 26, 2, Print::Bytes, B5Record::cardTradeSerial},
    {"交易类型:", 28, 1, Print::Byte, B5Record::tradeType, kit::Tac::TradeType},
    {"交易后余额：", 29, 4, Print::Bytes, B5Record::balanceAfter},
    {"TAC码：", 33, 4, Print::Bytes, B5Record::tac},
    {"写系统时间：", 37, 4, Print::Bytes, B5Record::writeTime},
});
inline constexpr kit::Reply kB5{kit::national::kReplyHead, kB5Body, 43};

}  // namespace guizhou
