#pragma once

#include <array>

#include "protocol/kit/field.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"

// B0 layouts several variants share instead of the national one, which
// walks the PSAM entries the count names.
namespace kit {

// The B0 of several variants carries no PSAM count: its PSAM terminal
// numbers follow the main status, and these rows about the RSU follow them,
// offsets from the end of the last terminal number. A variant shifts them
// there and takes as many as its B0 shows.
inline constexpr auto kB0RsuRows = std::to_array<Field>({
    {"算法标识:", 0, 1, Print::Byte},
    {"厂商代码:", 1, 1, Print::Byte},
    {"RSU编号:", 2, 3},
    {"RSU软件版本号:", 5, 2},
    {"保留字节:", 7, 5},
});

// The B0 whose PSAM count is printed, not walked: two PSAM terminal numbers
// at fixed places, whatever the count says, then the RSU's rows.
inline constexpr auto kB0TwoTerminals = Joined(national::kB0Head, std::to_array<Field>({
                                                                      {"PSAM卡1终端机编号：", 6, 6},
                                                                      {"PSAM卡2终端机编号：", 12, 6},
                                                                      {"算法标识：", 18, 1, Print::Byte},
                                                                      {"RSU厂商代码：", 19, 2},
                                                                      {"RSU编号：", 21, 2},
                                                                      {"RSU软件版本号：", 23, 2},
                                                                  }));

}  // namespace kit
