#include "logdisplay.h"

namespace framelog {

FrameListUpdate PlanFrameListUpdate(size_t linesInList, size_t newLines, bool tradeIdle)
{
    FrameListUpdate update;
    if (!tradeIdle || newLines == 0 || linesInList + newLines < kFrameListClearAt)
        return update;
    // Index in the batch of the first line that finds the list at the limit.
    size_t clearAt = linesInList + 1 >= kFrameListClearAt ? 0 : kFrameListClearAt - 1 - linesInList;
    // Each emptying starts the count afresh, so a long batch may empty the
    // list again every kFrameListClearAt lines; only the last one matters.
    clearAt += (newLines - 1 - clearAt) / kFrameListClearAt * kFrameListClearAt;
    update.clear = true;
    update.firstLine = clearAt + 1;
    return update;
}

}  // namespace framelog
