#pragma once

#include <array>
#include <cstddef>

#include "protocol/guangxi/replies.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"
#include "protocol/records.h"

// The 黑龙江 replies B2 to B6 as its parsers read them and its decoders show
// them. Every reply comes in the short error form when its status is not
// 00, whatever its length. Offsets count for two start bytes.

namespace heilongjiang {

using kit::Field;
using kit::Print;

inline constexpr size_t kStatusOffset = 8;
inline constexpr int kShortLength = 11;

// B3 to B6 show the OBUID label with a plain colon; B2 has the national one.
inline constexpr auto kHead = kit::Relabelled(kit::national::kReplyHead, 0, "OBU号:");

// 广西's contract rows, without the bound card number or the OBU type.
inline constexpr auto kB2Body = kit::Head<8>(guangxi::kB2Contract);
inline constexpr kit::Reply kB2{kit::national::kReplyHead, kB2Body, 40, kit::ShortForm::ByStatus};

// 广西's B3 rows, two of them with plain colons. The parser stops its frame
// at 66 bytes although the rows run to 68.
inline constexpr auto kB3Body =
    kit::Relabelled(kit::Relabelled(guangxi::kB3Body, 0, "OBU记载的车牌号:"), 1, "车牌颜色:");
inline constexpr kit::Reply kB3{kHead, kB3Body, 66, kit::ShortForm::ByStatus};

// Card type and balance, the 0015 file, then the 40-byte pass-station block
// and the 9-byte mark-station information, each copied as it comes. No
// physical card type or number: those positions keep what an earlier B4
// left. The trade type is not in the frame; the parser sets it.
inline constexpr size_t kB4PassStation = 57;
inline constexpr auto kB4Body = kit::Joined(
    kit::Joined(std::to_array<Field>({
                    {"卡类型:", 9, 1, Print::Byte, B4Record::cardType},
                    {"卡余额:", 10, 4, Print::Bytes, B4Record::balance},
                }),
                kit::Shifted(kit::Tail<5>(kit::national::kB4Card), -6)),
    std::to_array<Field>({
        {"过站信息:", kB4PassStation, 40, Print::Bytes, B4Record::file0019},
        {"标识站信息:", 97, 9, Print::Bytes, B4Record::markStationInfo},
    }));
inline constexpr kit::Reply kB4{kHead, kB4Body, 108, kit::ShortForm::ByStatus};
// Every B4 of this variant is taken as a composite trade.
inline constexpr unsigned char kB4TradeType = 0x10;

// Where the C3 and C6 read the pass-station block in B4Record.
inline constexpr size_t kBlockVehicleClass = B4Record::file0019 + 10;
inline constexpr size_t kBlockEntryPsamNo = B4Record::file0019 + 15;
inline constexpr size_t kBlockEntrySequence = B4Record::file0019 + 21;

// No trade type and no balance: those positions keep what an earlier B5
// left. The decoder stores the trade type on its own.
inline constexpr auto kB5Body = std::to_array<Field>({
    {"交易时间:", 9, 7, Print::Bytes, B5Record::tradeTime, kit::Tac::TradeTime},
    {"PSAM卡终端机编号:", 16, 6, Print::Bytes, B5Record::psamTerminalNo, kit::Tac::PsamTerminalNo},
    {"PSAM卡交易序号:", 22, 4, Print::Bytes, B5Record::psamTradeSerial, kit::Tac::PsamTradeSerial},
    {"CPU卡交易序号:", 26, 2, Print::Bytes, B5Record::cardTradeSerial},
    {"算法标识:", 28, 1, Print::Byte, B5Record::algorithmId},
    {"密钥版本号:", 29, 1, Print::Byte, B5Record::keyVersion},
    {"TAC码:", 30, 4, Print::Bytes, B5Record::tac},
});
inline constexpr kit::Reply kB5{kHead, kB5Body, 36, kit::ShortForm::ByStatus};

// The parser keeps 50 bytes of the 000A file, the decoder shows 83.
inline constexpr auto kB6Head = kit::Relabelled(kit::Head<2>(kit::national::kB6Head), 0, "OBU号:");
inline constexpr auto kB6Body = std::to_array<Field>({
    {nullptr, 9, 50, Print::Bytes, B6Record::file000A},
    {"000A文件：", 9, 83, Print::Bytes},
});
inline constexpr kit::Reply kB6{kB6Head, kB6Body, 61, kit::ShortForm::ByStatus};

}  // namespace heilongjiang
