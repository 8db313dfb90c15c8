#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "linequeue.h"

// Between the logging threads and the line queue; not for callers outside
// the frame log.
namespace framelog::detail {

// Where a logging thread hands its lines over: a stage of its own, with the
// line's place in the order of all lines taken from one counter. Logging
// threads thus share one counter instead of one lock; whoever reads the
// lines first gathers every stage into the one ordered queue. A thread's
// stage outlives it until its lines are gathered.
//
// Called by the logging thread; the brief text, when there is one, follows
// the line as a line of its own. True when the line is the first since the
// queue was left empty: the caller tells the window.
bool StageLine(std::string_view line, int kind, const std::string* brief);

// Moves every line staged so far to queue (its texts) and pending (each
// line with its "\n"; brief texts do not go there), in the order they were
// handed over. A queue then holding at most armWhenAtMost lines (which the
// caller takes now) makes the next staged line report that it is the first.
// When a drop was asked for since the last gathering, pending is emptied
// first and takes only the lines staged after the drop; a pending buffer
// larger than keepAtMost then goes to released, for the caller to free
// after its lock.
void GatherStagedLines(LineQueue& queue, std::string& pending, size_t armWhenAtMost, size_t keepAtMost,
                       std::string& released);

// Asks the next gathering to empty the pending text and to leave out of it
// every line staged before this call, so that the caller (a trade thread
// ending a transaction) neither gathers nor waits for a lock. A line staged
// after the call by the calling thread is never left out.
void DropPendingLines();

// Drops every staged line, of threads alive or gone; the next line is the
// first.
void ResetStagedLines();

}  // namespace framelog::detail
