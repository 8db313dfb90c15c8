#pragma once

#include <array>

#include "protocol/kit/field.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"

namespace hebei {

// The 43-byte pass-station file 0019 as this variant's B4 and C6 carry it:
// the national three-byte head, the national pass-station body, four
// reserved bytes.
// Offsets from its first byte.
inline constexpr auto kFile0019 = kit::Joined(
    kit::Joined(kit::Joined(kit::national::kFile0019Heading, kit::national::kFile0019HeadLines),
                kit::Shifted(kit::national::kPassStationLines, 3)),
    std::to_array<kit::Field>({{"预留:", 39, 4, kit::Print::Bytes}}));
inline constexpr size_t kFile0019Size = 43;

}  // namespace hebei
