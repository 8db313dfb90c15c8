#include "serialframe.h"

namespace rsulink {
namespace {

// Appends one body or BCC byte in its escaped form; false when it does not fit.
bool PutEscaped(OutgoingFrame& out, unsigned char byte)
{
    const bool escaped = byte == kFrameMark || byte == kEscapeMark;
    if (out.wireLength + (escaped ? 2 : 1) > kMaxFrameBytes)
        return false;
    if (escaped) {
        out.wire[out.wireLength++] = kEscapeMark;
        out.wire[out.wireLength++] = byte == kFrameMark ? 0x01 : 0x00;
    } else {
        out.wire[out.wireLength++] = byte;
    }
    return true;
}

}  // namespace

unsigned char FrameBcc(unsigned char rsctl, const unsigned char* body, int length)
{
    unsigned char bcc = rsctl;
    for (int i = 0; i < length; ++i)
        bcc ^= body[i];
    return bcc;
}

bool BuildSerialFrame(const unsigned char* body, int length, unsigned char rsctl, bool singleByteStx,
                      OutgoingFrame& out)
{
    out.wireLength = 0;
    out.imageLength = 0;
    const int starts = singleByteStx ? 1 : 2;
    // Start bytes, RSCTL, body, BCC and end byte before any escape.
    if (length < 0 || (length > 0 && !body) || starts + length + 3 > kMaxFrameBytes)
        return false;

    for (int i = 0; i < starts; ++i)
        out.wire[out.wireLength++] = kFrameMark;
    out.wire[out.wireLength++] = rsctl;
    for (int i = 0; i < length; ++i)
        if (!PutEscaped(out, body[i]))
            return false;
    const unsigned char bcc = FrameBcc(rsctl, body, length);
    if (!PutEscaped(out, bcc) || out.wireLength + 1 > kMaxFrameBytes)
        return false;
    out.wire[out.wireLength++] = kFrameMark;

    for (int i = 0; i < starts; ++i)
        out.image[out.imageLength++] = kFrameMark;
    out.image[out.imageLength++] = rsctl;
    for (int i = 0; i < length; ++i)
        out.image[out.imageLength++] = body[i];
    out.image[out.imageLength++] = bcc;
    out.image[out.imageLength++] = kFrameMark;
    return true;
}

int SerialUnpackFrame(const unsigned char* frame, int length, unsigned char* out, int* outLength, bool singleByteStx)
{
    if (!frame || !out || !outLength || length < 3 || frame[0] != kFrameMark || frame[length - 1] != kFrameMark)
        return -1;
    const int first = frame[1] == kFrameMark ? 2 : 1;  // RSCTL in the input
    const int starts = singleByteStx ? 1 : 2;           // RSCTL in the output

    int o = 0;
    for (int i = 0; i < starts; ++i)
        out[o++] = kFrameMark;
    const int contentStart = o;
    // Everything between the start bytes and the end byte: RSCTL, body, BCC.
    for (int i = first; i < length - 1; ++i) {
        unsigned char byte = frame[i];
        if (byte == kFrameMark)
            return -1;
        if (byte == kEscapeMark) {
            // The escape's second byte must be there before the end byte.
            if (i + 1 >= length - 1)
                return -1;
            const unsigned char code = frame[++i];
            if (code != 0x00 && code != 0x01)
                return -1;
            byte = code == 0x01 ? kFrameMark : kEscapeMark;
        }
        // One start byte more than the input had can need one byte more room.
        if (o + 1 >= kMaxFrameBytes)
            return -1;
        out[o++] = byte;
    }

    const int content = o - contentStart;
    if (content < 2)  // RSCTL and BCC at least
        return -1;
    const unsigned char bcc = FrameBcc(out[contentStart], out + contentStart + 1, content - 2);
    if (bcc != out[o - 1])
        return -1;
    out[o++] = kFrameMark;
    *outLength = o;
    return 0;
}

bool SerialFrameAssembler::Feed(unsigned char byte, bool singleByteStx)
{
    completed_ = 0;
    const int rsctlAt = singleByteStx ? 1 : 2;

    if (position_ >= kMaxFrameBytes) {
        // This byte would be the 1025th: the frame is dropped with it.
        position_ = 0;
        return false;
    }
    if (position_ == 0) {
        if (byte == kFrameMark)
            buffer_[position_++] = byte;
        return false;
    }
    if (position_ < rsctlAt) {
        // The second start byte; anything else spoils the frame.
        if (byte == kFrameMark)
            buffer_[position_++] = byte;
        else
            position_ = 0;
        return false;
    }
    if (position_ == rsctlAt) {
        if (byte != kFrameMark)  // repeated start bytes collapse
            buffer_[position_++] = byte;
        return false;
    }
    buffer_[position_++] = byte;
    if (byte != kFrameMark)
        return false;
    completed_ = position_;
    position_ = 0;
    return true;
}

}  // namespace rsulink
