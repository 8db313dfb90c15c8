#pragma once

#include <array>

namespace rsulink {

// No frame the bench sends or hands on is longer than this.
inline constexpr int kMaxFrameBytes = 1024;

inline constexpr unsigned char kFrameMark = 0xFF;  // start and end byte
inline constexpr unsigned char kEscapeMark = 0xFE;

// A frame as it leaves: the bytes for the wire and the unescaped image that
// the frame log shows.
struct OutgoingFrame {
    std::array<unsigned char, kMaxFrameBytes> wire{};
    int wireLength = 0;
    std::array<unsigned char, kMaxFrameBytes> image{};
    int imageLength = 0;
};

// A sent frame answers with the nibbles of the last RSCTL received swapped.
inline unsigned char SwapNibbles(unsigned char value)
{
    return static_cast<unsigned char>((value << 4) | (value >> 4));
}

// XOR of RSCTL and every body byte.
unsigned char FrameBcc(unsigned char rsctl, const unsigned char* body, int length);

// Frames a body (type byte first) for the serial link: start bytes, RSCTL,
// body and BCC with FF sent as FE 01 and FE as FE 00, end byte. False when
// the escaped frame would not fit into kMaxFrameBytes.
bool BuildSerialFrame(const unsigned char* body, int length, unsigned char rsctl, bool singleByteStx,
                      OutgoingFrame& out);

// Undoes the escapes of one assembled frame (start bytes to end byte) and
// checks its BCC. out (kMaxFrameBytes) receives the frame with the start
// bytes of the installed variant. 0, or -1 for a bad frame: no start byte,
// no end byte, a bare FF inside, FE followed by anything but 00 or 01 or by
// nothing, no room for a BCC, or a BCC that does not match.
int SerialUnpackFrame(const unsigned char* frame, int length, unsigned char* out, int* outLength, bool singleByteStx);

// Cuts the trade port's byte stream into frames, one byte at a time; runs of
// start bytes collapse. A frame that grows past kMaxFrameBytes is dropped.
class SerialFrameAssembler {
public:
    // True when byte completed a frame, which frame() and length() then show
    // until the next call.
    bool Feed(unsigned char byte, bool singleByteStx);
    void Reset() { position_ = 0; }

    const unsigned char* frame() const { return buffer_.data(); }
    int length() const { return completed_; }

private:
    std::array<unsigned char, kMaxFrameBytes> buffer_{};
    int position_ = 0;  // 0: waiting for a start byte
    int completed_ = 0;
};

}  // namespace rsulink
