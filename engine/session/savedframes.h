#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine::session {

// The lines of a text file of saved frames, as the frame list shows them:
// each line cut at its line end ("\n" or "\r\n") and read whole whatever its
// length, empty lines skipped, UTF-8 or GBK text given as UTF-8. nullopt
// when the file cannot be opened or read.
std::optional<std::vector<std::string>> ReadSavedFrameLines(const std::string& path);

// The message shown when that happens.
inline constexpr const char* kCannotOpenSavedFrames = "cannot open file src\n";

}  // namespace engine::session
