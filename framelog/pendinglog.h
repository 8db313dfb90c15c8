#pragma once

#include <string>

// Between the line queue and the log files; not for callers outside the
// frame log.
namespace framelog::detail {

// Takes the pending log text, leaving it empty.
std::string TakePendingLog();
// Empties the pending log text, which nobody wants; its buffer stays.
void DropPendingLog();
// Empties the display queue and the pending text, removes the hooks.
void ResetLines();

}  // namespace framelog::detail
