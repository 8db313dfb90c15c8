#pragma once

#include <optional>
#include <string>

namespace platform {

// The whole of a file the operator can replace, or nullopt when the path is
// not a regular file that reads to its end: missing, a folder, no read
// permission, a read error part of the way. A pipe or a device could block
// or never end, so it gives nullopt too.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace platform
