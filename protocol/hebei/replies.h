#pragma once

#include <array>

#include "protocol/hebei/file0019.h"
#include "protocol/kit/field.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/b7reply.h"
#include "protocol/kit/tableedit.h"
#include "protocol/records.h"

// The replies of the 河北 variant, B0 to B7, as the parsers copy them and
// the decoders print them. B2 knows the 11-byte short form and B5 a 21-byte
// form that ends after the PSAM terminal number; the others have none and
// expect their full length whatever arrived.

namespace hebei {

using kit::Field;
using kit::Print;
namespace national = kit::national;

// One PSAM terminal number where the national B0 counts PSAM entries, and
// its tail up to the software version, the vendor code as a single byte.
// Bytes 18-22 are not shown.
inline constexpr int kB0Length = 25;
inline constexpr auto kB0 = kit::Joined(
    kit::Replaced(national::kB0Head, 1, {"国标PSAM卡终端机编号：", 5, 6, Print::Bytes}),
    kit::Replaced(kit::Head<4>(kit::Shifted(national::kB0Tail, 11)), 1, {"RSU厂商代码：", 12, 1, Print::Byte}));

// No contract type, contract version or OBU type; the contract serial is the
// application serial and the device type the OBU hardware version.
inline constexpr auto kB2Body = [] {
    constexpr auto& rows = national::kB2Body;
    auto kept = kit::Removed(kit::Removed(kit::Removed(rows, kit::IndexOf(rows, 38)), kit::IndexOf(rows, 18)),
                             kit::IndexOf(rows, 17));
    kept = kit::ShiftedFrom(kept, 1, -2);
    return kit::Relabelled(kit::Relabelled(kept, 1, "应用序列号："), 4, "OBU硬件版本:");
}();
inline constexpr kit::Reply kB2{national::kReplyHead, kB2Body, 38, kit::ShortForm::ByLength, 11};

// The whole vehicle file: the national fields, then the rest, shown only.
inline constexpr auto kB3Body = kit::Joined(national::kB3Body, national::kB3VehicleFile);
inline constexpr kit::Reply kB3{national::kReplyHead, kB3Body, 70};

// The national card rows from the balance on, without card type, physical
// card type and number, and trade type; the 0015 file ends in the free
// sections where the national one has its FCI data. The 0019 file follows
// in its headed form.
inline constexpr size_t kB4File0019 = 56;
inline constexpr auto kB4Body = [] {
    const auto fromBalance = kit::Tail<kit::IndexOf(national::kB4Card, 12)>(national::kB4Card);
    const auto card = kit::ShiftedFrom(kit::Shifted(kit::Removed(fromBalance, 1), -3), 1, -4);
    return kit::Joined(
        kit::Joined(kit::Relabelled(card, card.size() - 1, "免费路段:"),
                    std::to_array<Field>({{nullptr, kB4File0019, kFile0019Size, Print::Bytes, B4Record::file0019}})),
        kit::Shifted(kFile0019, kB4File0019));
}();
inline constexpr kit::Reply kB4{national::kReplyHead, kB4Body, 101};

// The write time stands ahead of the PSAM terminal number, so everything
// after it comes four bytes later than in the national B5; the last three
// national fields are missing and the balance shows without its value.
inline constexpr auto kB5Head = kit::ShiftedFrom(
    kit::Inserted(national::kB5Head, 2,
                  std::to_array<Field>({{"写系统时间：", 9, 4, Print::Bytes, B5Record::writeTime}})),
    3, 4);
inline constexpr auto kB5Rest = [] {
    const auto rest = kit::Head<6>(kit::Shifted(national::kB5Rest, 4));
    return kit::Replaced(rest, 5, {"交易后余额：", 37, 4, Print::Bytes, B5Record::balanceAfter});
}();
inline constexpr kit::Reply kB5{kB5Head, kB5Rest, 43, kit::ShortForm::ByLength, 21};
inline constexpr kit::Reply kB5Alt{kB5Head, kB5Rest, 43};

// The card files 0015 and 0019 as received (43 bytes each) and 001C, the
// remaining trips of a monthly ticket, at a record position B6Record does
// not name.
inline constexpr int kB6File001C = 319;
inline constexpr auto kB6Head = kit::Head<2>(national::kB6Head);
inline constexpr auto kB6Body = std::to_array<Field>({
    {"卡余额：", 9, 4, Print::Bytes, B6Record::balance},
    {"卡发行信息：", 13, 43, Print::Bytes, B6Record::file0015},
    {"上次过站信息（0019文件）：", 56, 43, Print::Bytes, B6Record::file0019},
    {"月票卡剩余次数（001C文件）：", 99, 4, Print::Bytes, kB6File001C},
});
inline constexpr kit::Reply kB6{kB6Head, kB6Body, 105};

// The shared B7 but for the OBU label, which ends in an ASCII colon.
inline constexpr auto kB7Head = kit::Relabelled(kit::kB7Head, 0, "OBU号:");

}  // namespace hebei
