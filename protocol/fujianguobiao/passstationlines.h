#pragma once

#include "protocol/kit/decodetext.h"

namespace fujianguobiao {

using kit::FieldLine;
using kit::Print;

// The 36-byte pass-station body as this variant's decoders print it,
// offsets from its first byte.
inline constexpr FieldLine kPassStationLines[] = {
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
};

inline constexpr const char* kFile0019Heading = "/*******过站信息(0019文件)*******/\n";
inline constexpr const char* kPassStationHeading = "/**********过站信息***********/\n";

}  // namespace fujianguobiao
