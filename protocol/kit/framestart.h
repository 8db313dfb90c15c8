#pragma once

#include "protocol/frameview.h"

namespace kit {

// Start bytes of a frame held in serial form: two (FF FF) unless the frame
// opens with one FF followed by its RSCTL. The link collapses repeated start
// bytes, so an RSCTL of FF never follows a single start byte.
inline int StartBytesOf(const FrameView& frame)
{
    return frame[0] == 0xFF && frame[1] != 0xFF ? 1 : 2;
}

// What to add to an offset counted for two start bytes to reach the same
// field in this frame: 0, or -1 for a frame with one start byte.
inline int StartByteOffsetOf(const FrameView& frame)
{
    return StartBytesOf(frame) - 2;
}

}  // namespace kit
