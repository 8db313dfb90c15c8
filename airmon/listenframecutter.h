#pragma once

#include <array>
#include <functional>

namespace airmon {

// Cuts the air frames out of the bytes the listen port captured: a frame
// runs from an FF to the next FF, escapes left in place.
class ListenFrameCutter {
public:
    // Room for one frame, opening and closing FF included.
    static constexpr int kFrameBytes = 252;

    // Gets each whole frame, opening FF to closing FF; the bytes are valid
    // during the call only.
    using FrameHandler = std::function<void(const unsigned char* frame, int length)>;

    explicit ListenFrameCutter(FrameHandler handler) : handler_(std::move(handler)) {}

    // One captured byte. The partial frame carries over from one call to the
    // next, so a frame split across two scans is handed over once whole.
    void Feed(unsigned char byte);

    // Forgets the frame being cut, so the next FF starts a new one.
    void DropPartialFrame();

    bool InFrame() const { return inFrame_; }

private:
    FrameHandler handler_;
    std::array<unsigned char, kFrameBytes> frame_{};
    int length_ = 0;
    bool inFrame_ = false;
    // The frame outgrew the buffer: it is dropped at its closing FF, so the
    // cutter stays in step with the frames that follow.
    bool overflow_ = false;
};

// Feeds the bytes the listen ring holds from its read position up to its
// write position to the cutter, wrapping at the ring's last usable byte, and
// moves the read position up. Once a connect has emptied the ring, the
// cutter first drops the partial frame the old link left. Positions out of
// the ring (never expected) are reported with one log line "error" and the
// read position catches up.
void ScanListenRing(ListenFrameCutter& cutter);

}  // namespace airmon
