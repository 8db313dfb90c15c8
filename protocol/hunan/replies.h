#pragma once

#include <array>
#include <cstddef>

#include "protocol/guangxi/replies.h"
#include "protocol/guizhou/replies.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"
#include "protocol/records.h"

// The 湖南 replies B2 to B5 as its parsers read them and its decoders show
// them: the data-field length byte at 4 moves every field one byte on from
// where 广西 has it. Offsets count for two start bytes.

namespace hunan {

using kit::Field;
using kit::Print;

inline constexpr size_t kStatusOffset = 9;

// The length byte lands at position 0 of every reply record.
inline constexpr auto kHead =
    kit::Joined(std::to_array<Field>({{"接收数据域长度:", 4, 1, Print::Byte, 0}}), kit::Shifted(kit::national::kReplyHead, 1));

inline constexpr auto kB2Body = kit::Relabelled(kit::Shifted(guangxi::kB2Body, 1), 6, "系统信息防拆位后的10个字节：");
// Only the B2 has a short form, told by its length alone.
inline constexpr kit::Reply kB2{kHead, kB2Body, 51, kit::ShortForm::ByLength, 12, kStatusOffset};

inline constexpr auto kB3Body = kit::Shifted(guangxi::kB3Body, 1);
inline constexpr kit::Reply kB3{kHead, kB3Body, 71};

// The pass-station body followed by the exit network and station numbers,
// offsets from its first byte; the C6 that the bench sends shows its
// trailer 01 02 03 04 in those two lines.
inline constexpr auto kPassStationWithExit = kit::Joined(kit::national::kPassStationLines, std::to_array<Field>({
                                                                                               {"出口收费网络:", 36, 2},
                                                                                               {"出口收费站号:", 38, 2},
                                                                                           }));

// The 0015 file four bytes before the national one, ending with a binding
// flag and a plate colour instead of the FCI bytes.
inline constexpr auto kB4File0015Moved = kit::Shifted(kit::Tail<5>(kit::national::kB4Card), -4);
inline constexpr auto kB4File0015 = kit::Joined(
    kit::Replaced(kB4File0015Moved, kit::IndexOf(kB4File0015Moved, 57), {"绑定标识:", 57, 1, Print::Byte}),
    std::to_array<Field>({{"车牌照颜色:", 58, 1, Print::Byte}}));
// The 43-byte 0019 file: the headed form with the exit numbers after it,
// so the vehicle class lands at 145.
inline constexpr size_t kB4File0019 = 60;
inline constexpr auto kB4File0019Lines =
    kit::Joined(kit::Head<4>(guizhou::kHeaded0019), kit::Shifted(kPassStationWithExit, 3));
// No physical card type, trade type or physical card number: those record
// positions keep what an earlier B4 left. The status does not change the
// layout.
inline constexpr size_t kB4IssueLength = 201;
inline constexpr size_t kB4PassStationLength = 202;
inline constexpr auto kB4Body = kit::Joined(
    kit::Joined(std::to_array<Field>({
                    {"卡类型:", 10, 1, Print::Byte, B4Record::cardType},
                    {"卡余额：", 11, 4, Print::Bytes, B4Record::balance},
                    {"卡发行信息长度:", 15, 1, Print::Byte, kB4IssueLength},
                }),
                kB4File0015),
    kit::Joined(std::to_array<Field>({
                    {"上次过站信息长度:", 59, 1, Print::Byte, kB4PassStationLength},
                    {nullptr, kB4File0019, 43, Print::Bytes, B4Record::file0019},
                }),
                kit::Shifted(kB4File0019Lines, kB4File0019)));
inline constexpr kit::Reply kB4{kHead, kB4Body, 105};

// Two write times: the first is shown only, the second kept. The terminal
// number comes before the trade time; from the PSAM trade serial on, the
// rows are 贵州's, five bytes on.
inline constexpr auto kB5Body = kit::Joined(
    std::to_array<Field>({
        {"写系统时间：", 10, 4},
        {"PSAM卡终端机编号：", 14, 6, Print::Bytes, B5Record::psamTerminalNo, kit::Tac::PsamTerminalNo},
        {"交易时间：", 20, 7, Print::Bytes, B5Record::tradeTime, kit::Tac::TradeTime},
    }),
    kit::Shifted(kit::Tail<kit::IndexOf(guizhou::kB5Body, 22)>(guizhou::kB5Body), 5));
inline constexpr kit::Reply kB5{kHead, kB5Body, 48};

}  // namespace hunan
