#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace framelog {

// A line for the frame list with the kind that picks its colour.
struct DisplayLine {
    std::string text;
    int kind = 0;
};

// Takes the oldest queued lines, at most maxLines of them, in the order they
// were logged. The window calls it from its thread (a timer tick or a queued
// call); lines wait in the queue however long the window takes.
std::vector<DisplayLine> TakeDisplayLines(size_t maxLines = std::numeric_limits<size_t>::max());

// Called on the logging thread, outside every log lock, when a line lands in
// an empty queue: the window installs a hook that schedules a queued drain.
// It must not block. An empty function removes it.
void SetDisplayLinesReadyHook(std::function<void()> hook);

// A line added to the frame list while it then holds this many lines or
// more, with the bench idle, empties the list, that line included.
inline constexpr size_t kFrameListClearAt = 1000;

// What the window does with a batch of new lines: empty the list first when
// clear is set, then add the batch's lines from firstLine on.
struct FrameListUpdate {
    bool clear = false;
    size_t firstLine = 0;
};

// The clearing rule applied to a batch of newLines lines for a list holding
// linesInList lines, with the trade state read once for the batch. A list that
// grew past the limit during a transaction is emptied with the first line
// added while idle.
FrameListUpdate PlanFrameListUpdate(size_t linesInList, size_t newLines, bool tradeIdle);

}  // namespace framelog
