#pragma once

#include <array>
#include <cstddef>

#include "protocol/guangxi/replies.h"
#include "protocol/hebei/replies.h"
#include "protocol/kit/field.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"
#include "protocol/records.h"

// The replies of the 武汉 variant as its parsers copy them and its decoders
// print them, and the two card files its frames carry in layouts of their
// own: the 0019 file (pass station) and the first 48 bytes of the 000A file
// (the card's last transaction). B3 is 河北's. Offsets count for two start
// bytes.

namespace wuhan {

using kit::Field;
using kit::Print;
namespace national = kit::national;

// 广西's B2 rows up to the OBU status: no bound card number, no OBU type.
inline constexpr auto kB2Body = kit::Head<8>(guangxi::kB2Contract);
inline constexpr kit::Reply kB2{national::kReplyHead, kB2Body, 40, kit::ShortForm::ByLength, 11};

// The 0019 file: its three-byte head, then a 40-byte record whose first
// fields are the national ones. Offsets from the file's first byte.
inline constexpr size_t kFile0019Size = 43;
inline constexpr auto kFile0019 = kit::Joined(
    kit::Joined(national::kFile0019HeadLines, kit::Shifted(kit::Head<4>(national::kPassStationLines), 3)),
    std::to_array<Field>({
        {"入口收费员编码:", 12, 3, Print::Bytes},
        {"免费车种类:", 15, 1, Print::Byte},
        {"入口付费方式:", 16, 1, Print::Byte},
        {"入口车种:", 17, 1, Print::Byte},
        {"卡流通状态:", 18, 1, Print::Byte},
        {"车牌号码:", 19, 12, Print::Bytes},
        {"标记站编码:", 31, 4, Print::Bytes},
        {"出口收费网络:", 35, 2, Print::Bytes},
        {"出口收费站号:", 37, 2, Print::Bytes},
        {"出口时间:", 39, 4, Print::Bytes},
    }));

// The first 48 bytes of the 000A file. Offsets from its first byte.
inline constexpr size_t kFile000ASize = 48;
inline constexpr auto kFile000A = std::to_array<Field>({
    {"版本号:", 0, 1, Print::Byte},
    {"钱包余额:", 1, 4, Print::Bytes},
    {"钱包交易序列号:", 5, 2, Print::Bytes},
    {"交易金额:", 7, 4, Print::Bytes},
    {"交易类型:", 11, 1, Print::Byte},
    {"终端机编号:", 12, 6, Print::Bytes},
    {"终端交易序号:", 18, 4, Print::Bytes},
    {"终端交易日期:", 22, 4, Print::Bytes},
    {"终端交易时间:", 26, 3, Print::Bytes},
    {"交易TAC吗:", 29, 4, Print::Bytes},
    {"机构编号:", 33, 2, Print::Bytes},
    {"其他:", 35, 13, Print::Bytes},
});

// B4: the balance and the issue file (0015), then the 0019 file and the
// first 48 bytes of the 000A file.
inline constexpr size_t kB4File0019 = 56;
inline constexpr size_t kB4File000A = 99;
// Where the record keeps the 000A file.
inline constexpr int kB4Record000A = 63;
// 河北's rows from the balance to the issue file's user type.
inline constexpr auto kB4Issue = kit::Head<kit::IndexOf(hebei::kB4Body, 54)>(hebei::kB4Body);
inline constexpr auto kB4IssueTail = std::to_array<Field>({
    {"车型/车牌颜色:", 54, 1, Print::Byte},
    {"折扣率:", 55, 1, Print::Byte},
});
inline constexpr auto kB4File0019Lines = kit::Joined(
    kit::Joined(national::kFile0019Heading,
                std::to_array<Field>({{nullptr, kB4File0019, kFile0019Size, Print::Bytes, B4Record::file0019}})),
    kit::Shifted(kFile0019, kB4File0019));
inline constexpr auto kB4File000ALines = kit::Joined(
    std::to_array<Field>({
        {"/上次交易数据（000A文件的前48个字节/\n", 0, 0, Print::Heading},
        {nullptr, kB4File000A, kFile000ASize, Print::Bytes, kB4Record000A},
    }),
    kit::Shifted(kFile000A, kB4File000A));
inline constexpr auto kB4Body =
    kit::Joined(kit::Joined(kB4Issue, kB4IssueTail), kit::Joined(kB4File0019Lines, kB4File000ALines));
inline constexpr kit::Reply kB4{national::kReplyHead, kB4Body, 149};
// Where the record keeps the 入口车种 byte: byte 14 of the 0019 record,
// after the file's three-byte head.
inline constexpr size_t kB4EntryClass = B4Record::file0019 + 3 + 14;

// The trade time first and the write time last; no PSAM terminal number.
inline constexpr auto kB5Body = std::to_array<Field>({
    {"交易时间：", 9, 7, Print::Bytes, B5Record::tradeTime, kit::Tac::TradeTime},
    {"PSAM卡交易序号：", 16, 4, Print::Bytes, B5Record::psamTradeSerial, kit::Tac::PsamTradeSerial},
    {"CPU卡交易序号：", 20, 2, Print::Bytes, B5Record::cardTradeSerial},
    {"交易类型:", 22, 1, Print::Byte, B5Record::tradeType, kit::Tac::TradeType},
    {"交易后余额：", 23, 4, Print::Bytes, B5Record::balanceAfter},
    {"TAC码：", 27, 4, Print::Bytes, B5Record::tac},
    {"写系统时间：", 31, 4, Print::Bytes, B5Record::writeTime},
});
inline constexpr kit::Reply kB5{national::kReplyHead, kB5Body, 37};

// B8Record keeps the OBUID from 0.
inline constexpr auto kB8Body = std::to_array<Field>({
    {"OBU号：", 4, 4, Print::Bytes, B8Record::obuId},
    {"执行状态代码：", 8, 1, Print::Byte, B8Record::status},
});
inline constexpr kit::Reply kB8{{}, kB8Body, 11};

}  // namespace wuhan
