#pragma once

#include <array>
#include <cstddef>

#include "protocol/beijing/replies.h"
#include "protocol/kit/field.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"
#include "protocol/records.h"

// The replies of the 四川 variant that are its own, B3, B4 and the B7
// heartbeat, as its parsers copy them and its decoders print them, and the
// pass-station lines its B4, C3 and C6 decoders share. B2 and B5 are 北京's,
// the B2 taken in its short form only when that reports an error. Offsets
// count for two start bytes.

namespace sichuan {

using kit::Field;
using kit::Print;
namespace national = kit::national;

// An 11-byte B2 that reports success is no short form: the trade fails on
// its length instead of going on with the previous B2's fields.
inline constexpr kit::Reply kB2{beijing::kB2.head, beijing::kB2.body, beijing::kB2.length,
                                kit::ShortForm::ByLengthWithError, beijing::kB2.shortLength};

// The national B3, then the engine number.
inline constexpr auto kB3Body = kit::Joined(
    national::kB3Body, std::to_array<Field>({{"车辆发动机号：", 25, 16, Print::Bytes, B3Record::engineNo}}));
inline constexpr kit::Reply kB3{national::kReplyHead, kB3Body, 70};

// The national card rows with a 49-byte issue file (0015): its last six
// bytes are shown as fields of their own. The 0019 file follows at 69.
inline constexpr size_t kB4File0015Size = 49;
inline constexpr size_t kB4File0019 = 69;
inline constexpr size_t kB4File0019Size = 43;
inline constexpr auto kB4Body = kit::Joined(
    kit::Replaced(national::kB4Card, kit::IndexOf(national::kB4Card, 20),
                  {nullptr, 20, kB4File0015Size, Print::Bytes, B4Record::file0015}),
    std::to_array<Field>({
        {"卡片状态:", 63, 1, Print::Byte},
        {"折扣率/管理员级别:", 64, 1, Print::Byte},
        {"公司编码:", 65, 2, Print::Bytes},
        {"优惠类型:", 67, 1, Print::Byte},
        {"优惠信息记录长度：", 68, 1, Print::Byte},
        {nullptr, kB4File0019, kB4File0019Size, Print::Bytes, B4Record::file0019},
    }));
inline constexpr kit::Reply kB4{national::kReplyHead, kB4Body, 114};

// The heartbeat: FF FF, RSCTL, B7, status, BCC, FF.
inline constexpr auto kB7Body = std::to_array<Field>({{"执行状态码:", 4, 1, Print::Byte, B7Record::status}});
inline constexpr kit::Reply kB7{{}, kB7Body, 7};

// How the decoders show a pass-station body: the national lines up to the
// staff number, then a 10-byte plate and four fields of a layout of their
// own, where the builders write the shift and a 12-byte plate. Offsets from
// the body's first byte.
inline constexpr auto kPassStationLines = kit::Joined(kit::Head<8>(national::kPassStationLines),
                                                      std::to_array<Field>({
                                                          {"车牌号码:", 23, 10, Print::Bytes},
                                                          {"客货标志:", 33, 1, Print::Byte},
                                                          {"车情:", 34, 1, Print::Byte},
                                                          {"顺序号:", 35, 2, Print::Bytes},
                                                          {"扣减金额:", 37, 2, Print::Bytes},
                                                      }));
// The bytes those lines cover.
inline constexpr size_t kPassStationShown = 39;

}  // namespace sichuan
