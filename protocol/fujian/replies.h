#pragma once

#include "protocol/guizhou/replies.h"

// The B2 both 福建 variants read alike (their B7 is the shared one).
// Offsets count for two start bytes like every table; their frames carry
// one, and the readers move them back.

namespace fujian {

// 贵州's B2: the national one without contract type, contract version and
// OBU type, the serial number being the application serial number. Only the
// length marks the short form, which ends after the status: a full B2 with
// an error status is copied in full, and the engine stops on the status.
inline constexpr const kit::Reply& kB2 = guizhou::kB2;
inline constexpr auto& kB2Body = guizhou::kB2Body;

}  // namespace fujian
