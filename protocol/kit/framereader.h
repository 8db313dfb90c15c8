#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/frameview.h"

namespace kit {

// Reads a received frame by offsets counted for two start bytes (FF FF),
// whatever start bytes the frame carries, so a layout is written once for
// both forms. A read past the received length gives 0 and marks the frame
// short; the mark stays.
class FrameReader {
public:
    FrameReader(const unsigned char* frame, int length)
        : view_(frame, length), length_(length > 0 ? length : 0),
          // The link collapses repeated start bytes, so an RSCTL of FF never
          // follows a single start byte.
          startBytes_(view_[0] == 0xFF && view_[1] != 0xFF ? 1 : 2)
    {
    }

    int StartBytes() const { return startBytes_; }
    int Length() const { return length_; }

    // The byte at an offset counted for two start bytes.
    unsigned char operator[](size_t offset) const
    {
        const int64_t position = static_cast<int64_t>(offset) + startBytes_ - 2;
        if (position < 0)
            return 0;
        if (position >= length_) {
            short_ = true;
            return 0;
        }
        return view_[static_cast<size_t>(position)];
    }

    // The big-endian value of count bytes (at most 4) at offset.
    uint32_t BigEndian(size_t offset, size_t count) const
    {
        uint32_t value = 0;
        for (size_t i = 0; i < count && i < 4; ++i)
            value = (value << 8) | (*this)[offset + i];
        return value;
    }

    // A whole-frame length counted for two start bytes, as this frame has it.
    int LengthOf(int twoStartLength) const { return twoStartLength + startBytes_ - 2; }
    // Whether the frame has exactly that length.
    bool HasLength(int twoStartLength) const { return length_ == LengthOf(twoStartLength); }

    // Whether a read ran past the received bytes.
    bool WentShort() const { return short_; }

    const FrameView& Raw() const { return view_; }

private:
    FrameView view_;
    int length_;
    int startBytes_;
    mutable bool short_ = false;
};

}  // namespace kit
