#pragma once

#include "protocol/kit/decodetext.h"

namespace hebei {

using kit::FieldLine;
using kit::Print;

// The 43-byte pass-station file 0019 as this variant's B4 and C6 decoders
// print it (header, body, four reserved bytes), offsets from its first byte.
inline constexpr FieldLine kFile0019Lines[] = {
    {"/*******过站信息(0019文件)*******/\n", 0, 0, Print::Heading},
    {"复合应用类型标识符:", 0, 1, Print::Byte},
    {"记录长度:", 1, 1, Print::Byte},
    {"应用锁定标志:", 2, 1, Print::Byte},
    {"入口收费路网号:", 3, 2, Print::Bytes},
    {"入口收费站号:", 5, 2, Print::Bytes},
    {"入口收费车道号:", 7, 1, Print::Byte},
    {"入口时间:", 8, 4, Print::Bytes},
    {"车型:", 12, 1, Print::Byte},
    {"流通状态:", 13, 1, Print::Byte},
    {"标识站:", 14, 9, Print::Bytes},
    {"收费员工号:", 23, 3, Print::Bytes},
    {"入口班次:", 26, 1, Print::Byte},
    {"车牌号码:", 27, 12, Print::Bytes},
    {"预留:", 39, 4, Print::Bytes},
};

}  // namespace hebei
