#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/bcddatetime.h"

namespace kit {

// Every builder writes into a frame-body buffer of this size.
inline constexpr size_t kFrameBodySize = 1024;

// Writes a frame body from its type byte on. Bytes that would not fit the
// buffer are dropped, so a layout can never run past it.
class FrameWriter {
public:
    explicit FrameWriter(unsigned char* out, size_t capacity = kFrameBodySize) : out_(out), capacity_(capacity) {}

    FrameWriter& Byte(unsigned char value)
    {
        if (position_ < capacity_)
            out_[position_] = value;
        ++position_;
        return *this;
    }
    FrameWriter& Bytes(const unsigned char* bytes, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            Byte(bytes[i]);
        return *this;
    }
    FrameWriter& Zeros(size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            Byte(0);
        return *this;
    }
    FrameWriter& BigEndian32(uint32_t value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            Byte(static_cast<unsigned char>((value >> shift) & 0xFF));
        return *this;
    }
    FrameWriter& Time(const BcdDateTime& time) { return Bytes(time.bytes, BcdDateTime::kSize); }

    // The body length written so far, never more than the buffer holds.
    int Length() const { return static_cast<int>(position_ < capacity_ ? position_ : capacity_); }
    void Finish(int* length) const
    {
        if (length)
            *length = Length();
    }

private:
    unsigned char* out_;
    size_t capacity_;
    size_t position_ = 0;
};

// Four big-endian bytes of value at destination.
inline void StoreBigEndian32(unsigned char* destination, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        destination[i] = static_cast<unsigned char>((value >> (24 - 8 * i)) & 0xFF);
}

}  // namespace kit
