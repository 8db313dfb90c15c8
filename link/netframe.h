#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "serialframe.h"

namespace rsulink {

// FF FF 00 RSCTL LEN(4) body CRC(2): ten bytes around the body.
inline constexpr int kNetFrameOverhead = 10;
// Longest body whose frame still fits into kMaxFrameBytes.
inline constexpr int kMaxNetBody = kMaxFrameBytes - kNetFrameOverhead;

// CRC-16/X-25 (reflected 0x1021, final XOR 0xFFFF); both callers start
// from 0xFFFF. "123456789" gives 0x906E.
uint16_t Crc16X25(uint16_t initial, const unsigned char* data, size_t count);

// Frames a body for the TCP link; the image for the frame log is FF FF,
// RSCTL, body and the two CRC bytes. False for a body over kMaxNetBody.
bool BuildNetFrame(const unsigned char* body, int length, unsigned char rsctl, OutgoingFrame& out);

// Rewrites the first whole NetFrame of frame[0..length) with a good CRC into
// out (kMaxFrameBytes) in the serial form of the installed variant: start
// bytes, RSCTL, body, BCC, FF. 0, or -1 when there is none.
int NetFrameToSerial(const unsigned char* frame, int length, unsigned char* out, int* outLength, bool singleByteStx);

// Collects what the socket delivers and hands on whole frames only, however
// the stream was cut: a frame split over several reads waits for its tail,
// several frames in one read come out one by one, bytes between frames are
// passed over. A start whose length cannot be a frame of ours, or whose CRC
// fails, is dropped one byte at a time so the next real frame is found.
class NetFrameReassembler {
public:
    template <typename OnFrame>
    void Append(const unsigned char* data, size_t count, OnFrame&& onFrame)
    {
        pending_.insert(pending_.end(), data, data + count);
        size_t position = 0;
        size_t frameLength = 0;
        while (NextFrame(position, frameLength)) {
            onFrame(pending_.data() + position, static_cast<int>(frameLength));
            position += frameLength;
        }
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(position));
    }

    void Reset() { pending_.clear(); }
    // Bytes held back while waiting for the rest of a frame.
    size_t pending() const { return pending_.size(); }

private:
    // From position on: true with position and frameLength set to the next
    // whole, good frame; false with position at the first byte worth keeping.
    bool NextFrame(size_t& position, size_t& frameLength) const;
    // Length of a whole frame with a good CRC at position, else 0.
    size_t GoodFrameAt(size_t position) const;

    std::vector<unsigned char> pending_;
};

}  // namespace rsulink
