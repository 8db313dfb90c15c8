#pragma once

#include <array>

#include "protocol/kit/field.h"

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

}  // namespace kit
