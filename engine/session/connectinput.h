#pragma once

#include <optional>
#include <string_view>

namespace engine::session {

// The TCP port the operator typed: digits 0 to 9 only, with a value from 1
// to 65535. Anything else (an empty text, a blank, a sign, a letter, 0, a
// number too large for a port) gives nothing, and the connect command asks
// for a positive whole number.
std::optional<int> ParseTcpPortText(std::string_view text);

}  // namespace engine::session
