#pragma once

#include <array>
#include <cstddef>

#include "protocol/guizhou/replies.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"
#include "protocol/records.h"

// The 广西 replies B2 to B4 as its parsers read them and its decoders show
// them; the B5 is 贵州's. Offsets count for two start bytes.

namespace guangxi {

using kit::Field;
using kit::Print;

// The contract type and version show as plain bytes and the contract
// serial as the application serial number.
inline constexpr auto kB2Contract = kit::Relabelled(
    kit::Replaced(kit::Replaced(kit::national::kB2Body, 1, {"协约类型:", 17, 1, Print::Byte, B2Record::contractType}), 2,
                  {"协约版本:", 18, 1, Print::Byte, B2Record::contractVersion}),
    3, "应用序列号：");
// The bound IC card number before the device type; no OBU type.
inline constexpr auto kB2Body = kit::Head<9>(kit::ShiftedFrom(
    kit::Inserted(kB2Contract, 6,
                  std::to_array<Field>({{"绑定IC卡卡号：", 35, 10, Print::Bytes, B2Record::boundCardNo}})),
    7, 10));
inline constexpr kit::Reply kB2{kit::national::kReplyHead, kB2Body, 50, kit::ShortForm::ByLength};

// The 贵州 B3, then the vehicle description and engine number: shown, not
// kept.
inline constexpr auto kB3Body = kit::Joined(guizhou::kB3Body, std::to_array<Field>({
                                                                  {"车辆特征描述：", 36, 16},
                                                                  {"车辆发动机号：", 52, 16},
                                                              }));
inline constexpr kit::Reply kB3{kit::national::kReplyHead, kB3Body, 70};

// No physical card type, trade type or physical card number: those record
// positions keep what an earlier B4 left. The balance comes before the card
// type, the 0015 file six bytes before the national one, and the 0019 file
// always in its headed form, whatever the card and trade type. The status
// does not change the layout.
inline constexpr size_t kB4File0019 = 57;
inline constexpr auto kB4Body = kit::Joined(
    kit::Joined(std::to_array<Field>({
                    {"卡余额：", 9, 4, Print::Bytes, B4Record::balance},
                    {"卡类型:", 13, 1, Print::Byte, B4Record::cardType},
                }),
                kit::Shifted(kit::Tail<5>(kit::national::kB4Card), -6)),
    kit::Joined(std::to_array<Field>({{nullptr, kB4File0019, 43, Print::Bytes, B4Record::file0019}}),
                kit::Shifted(guizhou::kHeaded0019, kB4File0019)));
inline constexpr kit::Reply kB4{kit::national::kReplyHead, kB4Body, 102};

}  // namespace guangxi
