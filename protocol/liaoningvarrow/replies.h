#pragma once

#include <array>
#include <cstddef>

#include "protocol/guangxi/replies.h"
#include "protocol/guizhou/replies.h"
#include "protocol/kit/fieldcopy.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"
#include "protocol/records.h"

// The 辽宁Varrow replies as its parsers read them and its decoders show
// them. The B2 is 贵州's; the others are the layouts of its neighbours with
// this variant's labels, most of which end in a plain ":". Offsets count for
// two start bytes.

namespace liaoningvarrow {

using kit::Field;
using kit::Print;

inline constexpr auto kReplyHead = kit::Relabelled(kit::national::kReplyHead, 0, "OBU号:");

// 广西's B3 (the national fields, then vehicle data shown and not kept).
inline constexpr auto kB3Body =
    kit::Relabelled(kit::Relabelled(guangxi::kB3Body, 0, "OBU记载的车牌号:"), 1, "车牌颜色:");
inline constexpr kit::Reply kB3{kReplyHead, kB3Body, 70};

// 广西's B4 without the card type: balance, the 0015 file, and the 0019 file
// in its headed form. Card type, physical card type, trade type and
// physical card number are not in the frame; the card type stays as the
// trade thread set it.
inline constexpr auto kB4Body = kit::Relabelled(
    kit::ShiftedFrom(kit::Removed(guangxi::kB4Body, kit::IndexOf(guangxi::kB4Body, 13)), 1, -1), 0, "卡余额:");
inline constexpr kit::Reply kB4{kReplyHead, kB4Body, 101};

// The national B5 four bytes later, after the card write time, up to the
// balance, which shows as bare bytes.
inline constexpr auto kB5Moved =
    kit::Inserted(kit::ShiftedFrom(kit::Joined(kit::national::kB5Head, kit::Head<6>(kit::national::kB5Rest)), 2, 4), 2,
                  std::to_array<Field>({{nullptr, 9, 4, Print::Bytes, B5Record::writeTime}}));
inline constexpr auto kB5Rows = kit::Labelled(
    kit::Replaced(kB5Moved, kit::IndexOf(kB5Moved, 37), {nullptr, 37, 4, Print::Bytes, B5Record::balanceAfter}),
    {"OBU号:", "执行状态码:", "写文件时间:", "PSAM卡终端机编号:", "交易时间:", "交易类型:", "TAC码:", "CPU卡交易序号:",
     "PSAM交易序号:", "交易后余额:"});
inline constexpr kit::Reply kB5{{}, kB5Rows, 43};

}  // namespace liaoningvarrow
