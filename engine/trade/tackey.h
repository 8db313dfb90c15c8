#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "engine/settings/settings.h"

namespace engine::trade {

// The 16-byte TAC key shared by the TAC check, the TAC test and the TAC
// calculator: two 8-byte halves, a setting of the bench in Config.ini,
// section [TAC], key "tac_key", as 32 hex digits. It has no value in the
// source, and is never logged or shown.
inline constexpr size_t kTacKeySize = 16;
using TacKey = std::array<unsigned char, kTacKeySize>;

// The key as the file holds it now; nothing when the file, the key or a
// well-formed value (exactly 32 hex digits) is missing.
std::optional<TacKey> ReadTacKey(const std::string& iniPath = engine::settings::kConfigIniPath);

// Overwrites a key that is no longer needed.
void WipeTacKey(TacKey& key);

}  // namespace engine::trade
