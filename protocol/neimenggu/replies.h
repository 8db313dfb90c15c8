#pragma once

#include <array>
#include <cstddef>

#include "protocol/hebei/replies.h"
#include "protocol/kit/b0rows.h"
#include "protocol/kit/field.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"
#include "protocol/records.h"

// The 内蒙古 replies as its parsers read them and its decoders show them;
// B2 is read and shown as 贵州 does, B7 as 河北 does. 陕西 reads B3, B4 and
// B5 in these layouts and shows them with labels of its own where they
// differ. Offsets count for two start bytes.

namespace neimenggu {

using kit::Field;
using kit::Print;
namespace national = kit::national;

// The OBU label ends in an ASCII colon.
inline constexpr auto kReplyHead = kit::Relabelled(national::kReplyHead, 0, "OBU号:");

// One PSAM terminal number right after the main status, and nothing after
// the software version.
inline constexpr auto kB0 =
    kit::Joined(kit::Joined(kit::Head<1>(national::kB0Head),
                            std::to_array<Field>({{"PSAM卡终端机编号:", 5, 6, Print::Bytes, kit::kNotKept,
                                                   kit::Tac::PsamTerminalNo}})),
                kit::Shifted(kit::Head<4>(kit::kB0RsuRows), 11));

// The national vehicle fields with ASCII colons, then the rest of the
// vehicle file: counted and shown, not kept.
inline constexpr auto kB3Body =
    kit::Joined(kit::Relabelled(kit::Relabelled(national::kB3Body, 0, "OBU记载的车牌号:"), 1, "车牌颜色:"),
                national::kB3VehicleFile);
inline constexpr kit::Reply kB3{kReplyHead, kB3Body, 70};

// 河北's B4 (balance, the 0015 file, the headed 0019 file with four
// reserved bytes): the balance label ends in an ASCII colon and the 0015
// file in its FCI data. Card type, trade type and the physical card number
// are not carried and keep what an earlier B4 left.
inline constexpr auto kB4Body =
    kit::Relabelled(kit::Relabelled(hebei::kB4Body, kit::IndexOf(hebei::kB4Body, 9), "卡余额:"),
                    kit::IndexOf(hebei::kB4Body, 54), "发卡自定义FCI数据:");
inline constexpr kit::Reply kB4{kReplyHead, kB4Body, 101};

// No PSAM terminal number; the write time closes the frame.
inline constexpr auto kB5Body = std::to_array<Field>({
    {"交易时间:", 9, 7, Print::Bytes, B5Record::tradeTime, kit::Tac::TradeTime},
    {"PSAM卡交易序号:", 16, 4, Print::Bytes, B5Record::psamTradeSerial, kit::Tac::PsamTradeSerial},
    {"CPU卡交易序号:", 20, 2, Print::Bytes, B5Record::cardTradeSerial},
    {"交易类型:", 22, 1, Print::Byte, B5Record::tradeType, kit::Tac::TradeType},
    {"交易后余额:", 23, 4, Print::Bytes, B5Record::balanceAfter},
    {"TAC码:", 27, 4, Print::Bytes, B5Record::tac},
    {"写文件时间:", 31, 4, Print::Bytes, B5Record::writeTime},
});
inline constexpr kit::Reply kB5{kReplyHead, kB5Body, 37};

}  // namespace neimenggu
