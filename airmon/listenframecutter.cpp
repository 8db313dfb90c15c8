#include "listenframecutter.h"

#include <utility>
#include <vector>

#include "framelog/logmessage.h"
#include "link/listenring.h"

namespace airmon {

void ListenFrameCutter::Feed(unsigned char byte)
{
    if (byte != 0xFF) {
        if (!inFrame_)
            return;  // bytes between frames are dropped
        if (length_ < kFrameBytes - 1)
            frame_[length_++] = byte;
        else
            overflow_ = true;  // the last place is kept for the closing FF
        return;
    }
    if (!inFrame_ || length_ == 1) {
        // A run of FF bytes is one start.
        frame_[0] = 0xFF;
        length_ = 1;
        inFrame_ = true;
        overflow_ = false;
        return;
    }
    frame_[length_++] = 0xFF;
    inFrame_ = false;
    const bool complete = !overflow_;
    overflow_ = false;
    if (complete && handler_)
        handler_(frame_.data(), length_);
}

void ListenFrameCutter::DropPartialFrame()
{
    length_ = 0;
    inFrame_ = false;
    overflow_ = false;
}

void ScanListenRing(ListenFrameCutter& cutter)
{
    std::vector<unsigned char> bytes;
    bool positionsBad = false;
    bool emptied = false;
    {
        // Copy out under the lock and feed outside it: the listen port's
        // watch thread never waits for the air monitor.
        rsulink::ListenRing& ring = rsulink::g_listenRing;
        std::lock_guard lock(ring.mutex);
        emptied = std::exchange(ring.emptied, false);
        const int read = ring.readPos;
        const int write = ring.writePos;
        const auto inRing = [](int pos) { return pos >= 0 && pos < rsulink::kListenRingUsable; };
        if (!inRing(read) || !inRing(write)) {
            positionsBad = true;
            ring.readPos = inRing(write) ? write : 0;
            if (!inRing(write))
                ring.writePos = 0;
        } else if (read != write) {
            const auto* data = ring.bytes.data();
            if (write > read) {
                bytes.assign(data + read, data + write);
            } else {
                bytes.assign(data + read, data + rsulink::kListenRingUsable);
                bytes.insert(bytes.end(), data, data + write);
            }
            ring.readPos = write;
        }
    }
    if (positionsBad)
        LogMessage("error", nullptr, 0, kLogText);
    if (emptied)
        cutter.DropPartialFrame();
    for (unsigned char byte : bytes)
        cutter.Feed(byte);
}

}  // namespace airmon
