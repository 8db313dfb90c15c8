#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// Every received frame lives in a zero-filled buffer of this size.
inline constexpr size_t kRecvBufferSize = 1024;

struct RecvBuffer {
    std::array<unsigned char, kRecvBufferSize> bytes{};
    int length = 0;

    void Clear()
    {
        bytes.fill(0);
        length = 0;
    }
};

// A bounded reader over a received frame: positions at or past the received
// length read 0, so decoders and parsers can read fixed offsets straight
// through a short frame; copies never leave the destination.
class FrameView {
public:
    FrameView(const unsigned char* data, int length)
        : data_(data), length_(data && length > 0 ? static_cast<size_t>(length) : 0)
    {
    }

    size_t size() const { return length_; }
    // True when the frame ends before position + count.
    bool IsShorterThan(size_t position, size_t count = 1) const { return position + count > length_; }

    unsigned char operator[](size_t position) const { return position < length_ ? data_[position] : 0; }

    uint32_t BigEndian(size_t position, size_t count) const
    {
        uint32_t value = 0;
        for (size_t i = 0; i < count && i < 4; ++i)
            value = (value << 8) | (*this)[position + i];
        return value;
    }

    // Copies count frame bytes from position into destination[offset...],
    // dropping whatever would fall outside destination's capacity.
    void CopyTo(unsigned char* destination, size_t capacity, size_t offset, size_t position, size_t count) const
    {
        for (size_t i = 0; i < count && offset + i < capacity; ++i)
            destination[offset + i] = (*this)[position + i];
    }

    template <size_t N>
    void CopyTo(unsigned char (&destination)[N], size_t offset, size_t position, size_t count) const
    {
        CopyTo(destination, N, offset, position, count);
    }

    // The bytes from position on, at most count of them.
    FrameView Sub(size_t position, size_t count) const
    {
        if (position >= length_)
            return FrameView(nullptr, 0);
        const size_t available = length_ - position;
        return FrameView(data_ + position, static_cast<int>(count < available ? count : available));
    }

private:
    const unsigned char* data_;
    size_t length_;
};
