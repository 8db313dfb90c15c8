#pragma once

#include <array>
#include <cstddef>

#include "protocol/kit/field.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/records.h"

// The national layouts of the RSU's replies, B0 to B6: every variant's
// reference. A variant names these rows where it agrees and edits them
// (kit/tableedit.h) where it differs. Offsets count for two start bytes:
// the type at 3, the first field at 4.

namespace kit::national {

// OBUID and execution status, at the same record positions in B2 to B5 and
// B7.
constexpr bool HeadAsInB2(size_t obuId, size_t status)
{
    return obuId == B2Record::obuId && status == B2Record::status;
}
static_assert(HeadAsInB2(B3Record::obuId, B3Record::status) && HeadAsInB2(B4Record::obuId, B4Record::status) &&
              HeadAsInB2(B5Record::obuId, B5Record::status) && HeadAsInB2(B7Record::obuId, B7Record::status));
inline constexpr auto kReplyHead = std::to_array<Field>({
    {"OBU号：", 4, 4, Print::Bytes, B2Record::obuId},
    {"执行状态码:", 8, 1, Print::Byte, B2Record::status},
});

inline constexpr auto kB0Head = std::to_array<Field>({
    {"主状态参数:", 4, 1, Print::Byte},
    {"PSAM卡个数：", 5, 1, Print::Byte},
});
inline constexpr size_t kB0PsamCount = 5;
inline constexpr size_t kB0FirstPsam = 6;
inline constexpr size_t kB0PsamEntrySize = 8;
// One PSAM entry, offsets from its first byte.
inline constexpr auto kB0PsamEntry = std::to_array<Field>({
    {"PSAM通道号：", 0, 1, Print::Byte},
    {"PSAM版本号：", 1, 1, Print::Byte},
    {"PSAM卡终端机编号：", 2, 6, Print::Bytes},
});
// What follows the PSAM entries, offsets from the end of the last.
inline constexpr auto kB0Tail = std::to_array<Field>({
    {"算法标识：", 0, 1, Print::Byte},
    {"RSU厂商代码：", 1, 1, Print::Bytes},
    {"RSU编号：", 2, 3, Print::Bytes},
    {"RSU软件版本号：", 5, 2, Print::Bytes},
    {"workstatus：", 7, 1, Print::Byte},
    {"FlagID：", 8, 3, Print::Bytes},
    {"保留字节：", 11, 4, Print::Bytes},
});

inline constexpr int kB2Length = 41;
inline constexpr auto kB2Body = std::to_array<Field>({
    {"发行商代码：", 9, 8, Print::Bytes, B2Record::issuerId},
    {"协约类型：", 17, 1, Print::ByteUpper, B2Record::contractType},
    {"协约版本：", 18, 1, Print::ByteUpper, B2Record::contractVersion},
    {"合同序列号：", 19, 8, Print::Bytes, B2Record::contractSerial},
    {"启用时期：", 27, 4, Print::Bytes, B2Record::startDate},
    {"过期时期：", 31, 4, Print::Bytes, B2Record::expiryDate},
    {"设备类型:", 35, 1, Print::Byte, B2Record::deviceType},
    {"OBU状态：", 36, 2, Print::Bytes, B2Record::obuStatus},
    {"OBU类型:", 38, 1, Print::Decimal, B2Record::obuType},
});
// Without a short form: an error status with a shorter frame fails on its
// length.
inline constexpr Reply kB2{kReplyHead, kB2Body, kB2Length};

inline constexpr int kB3Length = 27;
inline constexpr auto kB3Body = std::to_array<Field>({
    {"OBU记载的车牌号：", 9, 12, Print::Bytes, B3Record::plate},
    {"车牌颜色：", 21, 2, Print::Bytes, B3Record::plateColour},
    {"车辆类型:", 23, 1, Print::Byte, B3Record::vehicleClass},
    {"车辆用户类型:", 24, 1, Print::Byte, B3Record::userType},
});
inline constexpr Reply kB3{kReplyHead, kB3Body, kB3Length};

// The rest of the OBU's vehicle file, which a longer B3 carries after the
// national fields (to 68): shown, not kept.
inline constexpr auto kB3VehicleFile = std::to_array<Field>({
    {"车牌尺寸：", 25, 4, Print::Bytes},
    {"车轮数:", 29, 1, Print::Byte},
    {"车轴数:", 30, 1, Print::Byte},
    {"轴距：", 31, 2, Print::Bytes},
    {"车辆载重：", 33, 3, Print::Bytes},
    {"车辆特征描述：", 36, 16, Print::Bytes},
    {"车辆发动机号：", 52, 16, Print::Bytes},
});

inline constexpr size_t kB4CardType = 9;
// A card that is not a CPU card shows only its serial number.
inline constexpr auto kB4SerialOnly = std::to_array<Field>({{"卡片序列号：", 9, 8, Print::Bytes}});
inline constexpr auto kB4Card = std::to_array<Field>({
    {"卡类型:", 9, 1, Print::Byte, B4Record::cardType},
    {"物理卡类型:", 10, 1, Print::Byte, B4Record::physicalCardType},
    {"交易类型:", 11, 1, Print::Byte, B4Record::tradeType},
    {"卡余额：", 12, 4, Print::Bytes, B4Record::balance},
    {"物理卡号：", 16, 4, Print::Bytes, B4Record::physicalCardNo},
    {nullptr, 20, B4Record::kFile0015Size, Print::Bytes, B4Record::file0015},
    {"/******卡发行信息(0015文件)******/\n", 0, 0, Print::Heading},
    {"发卡方标识:", 20, 8, Print::Bytes},
    {"卡类型:", 28, 1, Print::Byte},
    {"卡片版本号:", 29, 1, Print::Byte},
    {"卡片网络编号:", 30, 2, Print::Bytes},
    {"CPU卡片内部编号:", 32, 8, Print::Bytes},
    {"启用时间:", 40, 4, Print::Bytes},
    {"到期时间:", 44, 4, Print::Bytes},
    {"车牌号码:", 48, 12, Print::Bytes},
    {"用户类型:", 60, 1, Print::Byte},
    {"发卡自定义FCI数据:", 61, 2, Print::Bytes},
});
// The card's pass-station file (0019) follows the 0015 file.
inline constexpr size_t kB4PassStation = 63;

// The 36-byte pass-station body as the decoders print it, offsets from its
// first byte.
inline constexpr auto kPassStationLines = std::to_array<Field>({
    {"入口收费路网号:", 0, 2, Print::Bytes},
    {"入口收费站号:", 2, 2, Print::Bytes},
    {"入口收费车道号:", 4, 1, Print::Byte},
    {"入口时间:", 5, 4, Print::Bytes},
    {"车型:", 9, 1, Print::Byte},
    {"流通状态:", 10, 1, Print::Byte},
    {"标识站:", 11, 9, Print::Bytes},
    {"收费员工号:", 20, 3, Print::Bytes},
    {"入口班次:", 23, 1, Print::Byte},
    {"车牌号码:", 24, 12, Print::Bytes},
});

// The card's 0019 file as a reply or a frame carries it whole: its heading,
// and the application type, record length and lock flag before the
// pass-station body. Offsets from the file's first byte.
inline constexpr auto kFile0019Heading =
    std::to_array<Field>({{"/*******过站信息(0019文件)*******/\n", 0, 0, Print::Heading}});
inline constexpr auto kFile0019HeadLines = std::to_array<Field>({
    {"复合应用类型标识符:", 0, 1, Print::Byte},
    {"记录长度:", 1, 1, Print::Byte},
    {"应用锁定标志:", 2, 1, Print::Byte},
});

inline constexpr int kB5Length = 42;
// A B5 this long ends after the PSAM terminal number.
inline constexpr int kB5TerminalOnlyLength = 15;
inline constexpr auto kB5Head = std::to_array<Field>({
    {"OBU号：", 4, 4, Print::Bytes, B5Record::obuId},
    {"执行状态码:", 8, 1, Print::Byte, B5Record::status},
    {"PSAM卡终端机编号：", 9, 6, Print::Bytes, B5Record::psamTerminalNo, Tac::PsamTerminalNo},
});
inline constexpr auto kB5Rest = std::to_array<Field>({
    {"交易时间：", 15, 7, Print::Bytes, B5Record::tradeTime, Tac::TradeTime},
    {"交易类型:", 22, 1, Print::Byte, B5Record::tradeType, Tac::TradeType},
    {"TAC码：", 23, 4, Print::Bytes, B5Record::tac},
    {"CPU卡交易序号：", 27, 2, Print::Bytes, B5Record::cardTradeSerial},
    {"PSAM卡交易序号：", 29, 4, Print::Bytes, B5Record::psamTradeSerial, Tac::PsamTradeSerial},
    {"交易后余额：", 33, 4, Print::AmountPlain, B5Record::balanceAfter},
    {"车载单元类型：", 37, 1, Print::ByteSpaced},
    {"算法标识：", 38, 1, Print::ByteSpaced},
    {"密钥版本号：", 39, 1, Print::ByteSpaced},
});

inline constexpr auto kB6Head = std::to_array<Field>({
    {"OBU号：", 4, 4, Print::Bytes, B6Record::obuId},
    {"执行状态码:", 8, 1, Print::Byte, B6Record::status},
    {"交易类型（10H：复合交易）:", 9, 1, Print::Byte, B6Record::tradeType},
    {"车载单元类型：0为双片式OBU，1为单片式OBU，2为CPC:", 10, 1, Print::Byte, B6Record::obuKind},
    {"OBU车辆信息文件：", 11, 59, Print::Bytes, B6Record::vehicleFile},
});
inline constexpr size_t kB6EsamPlate = 11;
inline constexpr auto kB6Card = std::to_array<Field>({
    {"CPU卡余额：", 70, 4, Print::Amount, B6Record::balance},
    {"卡片发行信息：", 74, 50, Print::Bytes, B6Record::file0015},
});
inline constexpr size_t kB6CardPlate = 102;
inline constexpr auto kB6Tail = std::to_array<Field>({
    {"上次过站信息/出入口信息：", 124, 64, Print::Bytes, B6Record::file0019},
    {"省内优惠信息：", 188, 64, Print::Bytes, B6Record::provinceDiscount},
    {"读取EF04数据 暂时不解析\n", 0, 0, Print::Heading},
});

}  // namespace kit::national
