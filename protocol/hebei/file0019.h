#pragma once

#include <array>

#include "protocol/kit/field.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"

namespace hebei {

// The 43-byte pass-station file 0019 as this variant's B4 and C6 carry it:
// a three-byte header, the national pass-station body, four reserved bytes.
// Offsets from its first byte.
inline constexpr auto kFile0019 = kit::Joined(
    kit::Joined(std::to_array<kit::Field>({
                    {"/*******过站信息(0019文件)*******/\n", 0, 0, kit::Print::Heading},
                    {"复合应用类型标识符:", 0, 1, kit::Print::Byte},
                    {"记录长度:", 1, 1, kit::Print::Byte},
                    {"应用锁定标志:", 2, 1, kit::Print::Byte},
                }),
                kit::Shifted(kit::national::kPassStationLines, 3)),
    std::to_array<kit::Field>({{"预留:", 39, 4, kit::Print::Bytes}}));
inline constexpr size_t kFile0019Size = 43;

}  // namespace hebei
