#pragma once

#include <array>

#include "protocol/kit/field.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"
#include "protocol/records.h"

// The replies of the 福建省标 variant as its parsers copy them and its
// decoders print them (B2 and B7 are those both 福建 variants share).
// Offsets count for two start bytes.

namespace fujianshengbiao {

using kit::Field;
using kit::Print;
namespace national = kit::national;

// The card's file 0012 body: a pass-station body whose plate runs on to 14
// bytes, then the entry terminal number. B4 carries it, C3 writes it.
inline constexpr auto kFile0012 = kit::Joined(
    kit::Replaced(national::kPassStationLines, 9, {"车牌号码:", 24, 14, Print::Bytes}),
    std::to_array<Field>({{"入口终端机编号:", 38, 6, Print::Bytes}}));

// The national issue file 0015, but 46 bytes long: its plate runs to 14
// bytes, and two flag bytes stand where the user type was.
inline constexpr auto kIssueFile = kit::ShiftedFrom(
    kit::Replaced(kit::Replaced(kit::Replaced(kit::Shifted(kit::Tail<5>(national::kB4Card), -6), 0,
                                              {nullptr, 14, 46, Print::Bytes, B4Record::file0015}),
                                9, {"车牌号码:", 42, 14, Print::Bytes}),
                  10, {"标志位:", 56, 2, Print::Bytes}),
    11, 3);
inline constexpr size_t kB4File0012 = 60;
// Whatever the card type: the issue file, then the card's file 0012 with
// the entry class at B4Record 142.
inline constexpr auto kB4Body = kit::Joined(
    kit::Joined(std::to_array<Field>({
                    {"卡类型:", 9, 1, Print::Byte, B4Record::cardType},
                    {"卡余额：", 10, 4, Print::Bytes, B4Record::balance},
                }),
                kIssueFile),
    kit::Joined(std::to_array<Field>({
                    {"/**********过站信息***********/\n", 0, 0, Print::Heading},
                    {nullptr, kB4File0012, 44, Print::Bytes, B4Record::file0019},
                }),
                kit::Shifted(kFile0012, kB4File0012)));
inline constexpr int kB4Length = 106;

// The write time comes first and there is no balance after the trade.
inline constexpr auto kB5Head = kit::Joined(
    national::kReplyHead, std::to_array<Field>({{"写系统时间：", 9, 4, Print::Bytes, B5Record::writeTime}}));
// The national rows from the terminal number to the PSAM trade serial, four
// bytes on behind the write time.
inline constexpr auto kB5Rest =
    kit::Shifted(kit::Joined(kit::Tail<2>(national::kB5Head), kit::Head<5>(national::kB5Rest)), 4);
inline constexpr int kB5Length = 39;
// A B5 this long ends after the write time.
inline constexpr int kB5WriteTimeOnlyLength = 15;

}  // namespace fujianshengbiao
