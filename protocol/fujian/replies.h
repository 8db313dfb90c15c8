#pragma once

#include "protocol/guizhou/replies.h"

// The B2 both 福建 variants read alike (their B7 is the shared one).
// Offsets count for two start bytes like every table; their frames carry
// one, and the readers move them back.

namespace fujian {

// 贵州's B2: the national one without contract type, contract version and
// OBU type, the serial number being the application serial number.
inline constexpr auto& kB2Body = guizhou::kB2Body;
inline constexpr int kB2Length = guizhou::kB2.length;
// The short form ends after the status.
inline constexpr int kB2ShortLength = guizhou::kB2.shortLength;

}  // namespace fujian
