#pragma once

#include <string>

// Between the line queue and the log files; not for callers outside the
// frame log.
namespace framelog::detail {

// Takes the pending log text, leaving it empty.
std::string TakePendingLog();
// Drops the pending log text, which nobody wants: the lines logged so far
// leave it at the next gathering, and the caller takes no lock. Its buffer
// stays.
void DropPendingLog();
// Empties the display queue and the pending text, removes the hooks.
void ResetLines();

}  // namespace framelog::detail
