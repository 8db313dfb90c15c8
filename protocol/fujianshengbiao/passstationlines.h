#pragma once

#include "protocol/kit/decodetext.h"

namespace fujianshengbiao {

using kit::FieldLine;
using kit::Print;

// The head of a pass-station body as this variant's decoders print it,
// offsets from its first byte.
inline constexpr FieldLine kPassStationHeadLines[] = {
    {"入口收费路网号:", 0, 2, Print::Bytes},
    {"入口收费站号:", 2, 2, Print::Bytes},
    {"入口收费车道号:", 4, 1, Print::Byte},
    {"入口时间:", 5, 4, Print::Bytes},
    {"车型:", 9, 1, Print::Byte},
    {"流通状态:", 10, 1, Print::Byte},
    {"标识站:", 11, 9, Print::Bytes},
};

// The rest of the card's file 0012 body after the head: a 14-byte plate and
// the entry terminal number.
inline constexpr FieldLine kFile0012TailLines[] = {
    {"收费员工号:", 20, 3, Print::Bytes},
    {"入口班次:", 23, 1, Print::Byte},
    {"车牌号码:", 24, 14, Print::Bytes},
    {"入口终端机编号:", 38, 6, Print::Bytes},
};

inline constexpr const char* kFile0012Heading = "/*******过站信息(0012文件)*******/\n";

}  // namespace fujianshengbiao
