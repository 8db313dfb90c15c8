#pragma once

#include <array>

#include "protocol/kit/field.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"
#include "protocol/records.h"

// The replies of the 福建国标 variant as its parsers copy them and its
// decoders print them (B2 and B7 are those both 福建 variants share).
// Offsets count for two start bytes.

namespace fujianguobiao {

using kit::Field;
using kit::Print;
namespace national = kit::national;

// The OBU's whole vehicle file; what follows the user type is shown, not
// kept.
inline constexpr auto kB3Body = kit::Joined(national::kB3Body, national::kB3VehicleFile);
inline constexpr int kB3Length = 70;

// No card type: B4Record keeps the 00 the trade thread starts with, so every
// good B4 is answered. The national issue file follows the balance; the 0019
// file always comes in the headed form, printed so whatever its first byte
// holds, with four reserved bytes; the two bytes of file 000C are not kept.
inline constexpr size_t kB4PassStation = 59;
inline constexpr auto kB4Body = kit::Joined(
    kit::Joined(std::to_array<Field>({{"卡余额：", 9, 4, Print::Bytes, B4Record::balance}}),
                kit::Shifted(kit::Tail<5>(national::kB4Card), -7)),
    kit::Joined(kit::Joined(kit::Joined(national::kFile0019Heading,
                                        std::to_array<Field>({{nullptr, 56, 43, Print::Bytes, B4Record::file0019}})),
                            kit::Joined(kit::Shifted(national::kFile0019HeadLines, 56),
                                        kit::Shifted(national::kPassStationLines, kB4PassStation))),
                std::to_array<Field>({
                    {"预留:", 95, 4, Print::Bytes},
                    {"000c文件内容:", 99, 2, Print::Bytes},
                })));
inline constexpr int kB4Length = 103;

// This variant's own field order, with the write time last.
inline constexpr auto kB5Body = std::to_array<Field>({
    {"PSAM卡终端机编号：", 9, 6, Print::Bytes, B5Record::psamTerminalNo, kit::Tac::PsamTerminalNo},
    {"交易时间：", 15, 7, Print::Bytes, B5Record::tradeTime, kit::Tac::TradeTime},
    {"PSAM卡交易序号：", 22, 4, Print::Bytes, B5Record::psamTradeSerial, kit::Tac::PsamTradeSerial},
    {"CPU卡交易序号：", 26, 2, Print::Bytes, B5Record::cardTradeSerial},
    {"交易类型:", 28, 1, Print::Byte, B5Record::tradeType, kit::Tac::TradeType},
    {"卡余额：", 29, 4, Print::Bytes, B5Record::balanceAfter},
    {"TAC码：", 33, 4, Print::Bytes, B5Record::tac},
    {"写文件时间：", 37, 4, Print::Bytes, B5Record::writeTime},
});
inline constexpr int kB5Length = 43;

}  // namespace fujianguobiao
