#pragma once

#include <array>

#include "protocol/kit/field.h"
#include "protocol/kit/national/replies.h"
#include "protocol/kit/tableedit.h"
#include "protocol/records.h"

// The B2 both 福建 variants read alike (their B7 is the shared one).
// Offsets count for two start bytes like every table; their frames carry
// one, and the readers move them back.

namespace fujian {

// The national B2 without contract type, contract version and OBU type; the
// serial number is the application serial number and moves up into the gap.
inline constexpr auto kB2Body = kit::ShiftedFrom(
    kit::Relabelled(kit::Removed(kit::Removed(kit::Removed(kit::national::kB2Body, 8), 2), 1), 1, "应用序列号："), 1,
    -2);
inline constexpr int kB2Length = 38;
// The short form ends after the status.
inline constexpr int kB2ShortLength = 11;

}  // namespace fujian
