#pragma once

#include <functional>
#include <string>

namespace framelog {

// The brief decode a received B2 (not a heartbeat), B5 or B6 gets in the
// frame list. The protocol library installs it at start-up; it runs on the
// logging thread before LogMessage returns.
struct BriefDecodeHook {
    // Writes the extra text line for the frame (frame bytes in serial form).
    std::function<void(std::string& text, const unsigned char* frame, int length)> decode;
    // Start bytes of the frames the link delivers now: 2, or 1 for variants
    // with a single FF. Without it, frames are taken to have two.
    std::function<int()> startBytes;
};

// An empty decode removes the hook.
void SetBriefDecodeHook(BriefDecodeHook hook);

// True when a received frame gets a brief decode: the type byte follows the
// start bytes and RSCTL; a B2 whose status byte (five after the type) is 80
// is a heartbeat and gets none. Positions the frame does not reach read 0.
bool WantsBriefDecode(const unsigned char* frame, int length, int startBytes);

}  // namespace framelog
