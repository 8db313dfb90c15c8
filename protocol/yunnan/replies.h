#pragma once

#include <array>
#include <cstddef>

#include "protocol/guangxi/replies.h"
#include "protocol/hebei/replies.h"
#include "protocol/heilongjiang/replies.h"
#include "protocol/jiangxi/tables.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"
#include "protocol/records.h"

// The 云南 replies as its parsers read them and its decoders show them, and
// the pass-station lines its C3 and C6 show. B2 is read as 广西 reads it, B3
// and B7 as 内蒙古 does, B5 as 河北 does. Offsets count for two start bytes.

namespace yunnan {

using kit::Field;
using kit::Print;

inline constexpr auto kHead = heilongjiang::kHead;  // "OBU号:", status

// The pass-station body with the entry PSAM (PassStationInfoPsam), then the
// plate colour and three reserved bytes that make it the card's 40-byte 0019
// body. Offsets from its first byte.
inline constexpr auto kPassStationLines = std::to_array<Field>({
    {"入口收费路网号:", PassStationInfoPsam::network, 2},
    {"入口收费站号:", PassStationInfoPsam::station, 3},
    {"入口收费车道号:", PassStationInfoPsam::lane, 1, Print::Byte},
    {"入口时间:", PassStationInfoPsam::entryTime, 4},
    {"车型:", PassStationInfoPsam::vehicleClass, 1, Print::Byte},
    {"入出口状态/入口车道类型:", PassStationInfoPsam::state, 1, Print::Byte},
    {"入口PSAM卡号:", PassStationInfoPsam::entryPsamNo, 6},
    {"入口流水序号:", PassStationInfoPsam::entrySequence, 1, Print::Byte},
    {"收费员工号:", PassStationInfoPsam::staff, 4},
    {"入口班次:", PassStationInfoPsam::shift, 1, Print::Byte},
    {"车牌号码:", PassStationInfoPsam::plate, 12},
    {"车牌颜色:", PassStationInfoPsam::kSize, 1, Print::Byte},
    {"预留:", PassStationInfoPsam::kSize + 1, 3},
});
// The 0019 heading with the file's three head bytes.
inline constexpr auto kFile0019Head = kit::Joined(kit::national::kFile0019Heading, kit::national::kFile0019HeadLines);
inline constexpr size_t kFile0019HeadSize = 3;

// B4: 广西's balance, card type and 0015 file, the 0015 file ending in the
// discount and the class/plate colour where 广西's has FCI data; the 0019
// file whole (43 bytes, its head first), then the mark-station information.
// Physical card type and number and trade type are not carried and keep
// what an earlier B4 left.
inline constexpr size_t kB4File0019 = 57;
inline constexpr auto kB4Body = kit::Joined(
    kit::Joined(kit::Relabelled(kit::Head<kit::IndexOf(guangxi::kB4Body, 55)>(guangxi::kB4Body), 0, "卡余额:"),
                std::to_array<Field>({
                    {"折扣率:", 55, 1, Print::Byte},
                    {"车型/车牌颜色:", 56, 1, Print::Byte},
                    {nullptr, kB4File0019, 43, Print::Bytes, B4Record::file0019},
                })),
    kit::Joined(kit::Joined(kit::Shifted(kFile0019Head, kB4File0019),
                            kit::Shifted(kPassStationLines, kB4File0019 + kFile0019HeadSize)),
                std::to_array<Field>({{"标识站信息:", 100, 9, Print::Bytes, B4Record::markStationInfo}})));
inline constexpr kit::Reply kB4{kHead, kB4Body, 111};

// Where C3 and C6 take the class, the entry PSAM and its sequence: the
// pass-station body of the 0019 file the B4 brought, behind its head.
inline constexpr size_t kCardPassStation = B4Record::file0019 + kFile0019HeadSize;
inline constexpr size_t kCardVehicleClass = kCardPassStation + PassStationInfoPsam::vehicleClass;
inline constexpr size_t kCardEntryPsamNo = kCardPassStation + PassStationInfoPsam::entryPsamNo;
inline constexpr size_t kCardEntrySequence = kCardPassStation + PassStationInfoPsam::entrySequence;
static_assert(kCardVehicleClass == 146 && kCardEntryPsamNo == 148 && kCardEntrySequence == 154);

// B5 as 河北 reads it (the write time ahead of the PSAM terminal number,
// a 21-byte form that ends after it), under this variant's labels.
inline constexpr auto kB5Head = kit::Labelled(hebei::kB5Head, {"OBU号:", "执行状态码:", "WrFileTime:", "PSAM卡终端机编号:"});
inline constexpr auto kB5Rest = kit::Labelled(
    hebei::kB5Rest, {"交易时间:", "交易类型:", "TAC码:", "CPU卡交易序号:", "PSAM卡交易序号:", "交易后余额:"});

// B6: the card's 000A file (83 bytes), kept whole and shown as the free
// type, the section count and the free sections.
inline constexpr auto kB6Body = std::to_array<Field>({
    {nullptr, 9, 83, Print::Bytes, B6Record::file000A},
    {"/**********000A文件*************/：免费类型:", 9, 1, Print::Byte},
    {"区间数量:", 10, 2},
    {"免费区间:", 12, 80},
});
inline constexpr kit::Reply kB6{heilongjiang::kB6Head, kB6Body, 94};

// B9 as the 江西 variants show it, its fields kept: the card's offline
// trade serial, which the exception frames C8 and C9 send back.
inline constexpr auto kB9 = [] {
    auto rows = jiangxi::kB9;
    const size_t positions[] = {B9Record::obuId, B9Record::status, B9Record::offlineTradeSerial};
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].record = static_cast<int>(positions[i]);
    return rows;
}();
inline constexpr kit::Reply kB9Reply{kB9, {}, 13};

}  // namespace yunnan
