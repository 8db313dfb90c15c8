/*
 * Frames bodies for the TCP link, turns a received frame into the serial form and recovers whole
 * frames from a byte stream. Building and checking share one table-driven CRC, taken over
 * everything between the two marks and the CRC itself. On receipt, NetFrameReassembler::Append
 * calls NextFrame until it returns false and then erases all bytes before the position it left, so
 * that position decides what survives to the next read. NetFrameToSerial works on a single buffer
 * and keeps no state.
 */
#include "netframe.h"

#include <array>

namespace rsulink {
namespace {

// Evaluated at compile time. Entry i is the CRC register after byte i has been shifted out low bit
// first; 0x8408 is 0x1021 with its bits reversed, as the right shift needs.
constexpr std::array<uint16_t, 256> MakeCrcTable()
{
    std::array<uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        uint16_t crc = static_cast<uint16_t>(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0x8408) : static_cast<uint16_t>(crc >> 1);
        table[i] = crc;
    }
    return table;
}

constexpr std::array<uint16_t, 256> kCrcTable = MakeCrcTable();

// Big-endian. Each byte is widened before its shift, so a top byte of 0x80 or more cannot overflow
// a signed int. Eight bytes must be there.
uint32_t BodyLength(const unsigned char* frame)
{
    return (uint32_t{frame[4]} << 24) | (uint32_t{frame[5]} << 16) | (uint32_t{frame[6]} << 8) | uint32_t{frame[7]};
}

// True when the whole frame of the given body length at frame has its CRC.
bool CrcMatches(const unsigned char* frame, uint32_t bodyLength)
{
    // The 6 stands for the 00, RSCTL and four length bytes. The caller has already checked that
    // bodyLength + 10 bytes are there.
    const uint16_t crc = Crc16X25(0xFFFF, frame + 2, bodyLength + 6);
    return frame[8 + bodyLength] == (crc >> 8) && frame[9 + bodyLength] == (crc & 0xFF);
}

}  // namespace

uint16_t Crc16X25(uint16_t initial, const unsigned char* data, size_t count)
{
    uint16_t crc = initial;
    for (size_t i = 0; i < count; ++i)
        crc = static_cast<uint16_t>((crc >> 8) ^ kCrcTable[(crc ^ data[i]) & 0xFF]);
    return static_cast<uint16_t>(crc ^ 0xFFFF);
}

bool BuildNetFrame(const unsigned char* body, int length, unsigned char rsctl, OutgoingFrame& out)
{
    out.wireLength = 0;
    out.imageLength = 0;
    // An empty body may be null; it gives a wire frame of ten bytes.
    if (length < 0 || length > kMaxNetBody || (length > 0 && !body))
        return false;

    unsigned char* wire = out.wire.data();
    wire[0] = kFrameMark;
    wire[1] = kFrameMark;
    wire[2] = 0x00;
    wire[3] = rsctl;
    wire[4] = static_cast<unsigned char>(length >> 24);
    wire[5] = static_cast<unsigned char>(length >> 16);
    wire[6] = static_cast<unsigned char>(length >> 8);
    wire[7] = static_cast<unsigned char>(length);
    for (int i = 0; i < length; ++i)
        wire[8 + i] = body[i];
    const uint16_t crc = Crc16X25(0xFFFF, wire + 2, static_cast<size_t>(length) + 6);
    wire[8 + length] = static_cast<unsigned char>(crc >> 8);
    wire[9 + length] = static_cast<unsigned char>(crc);
    out.wireLength = length + kNetFrameOverhead;

    unsigned char* image = out.image.data();
    image[0] = kFrameMark;
    image[1] = kFrameMark;
    image[2] = rsctl;
    for (int i = 0; i < length; ++i)
        image[3 + i] = body[i];
    image[3 + length] = wire[8 + length];
    image[4 + length] = wire[9 + length];
    // The image leaves out the 00 and the length field: three body bytes make 13 bytes on the wire
    // and 8 here.
    out.imageLength = length + 5;
    return true;
}

int NetFrameToSerial(const unsigned char* frame, int length, unsigned char* out, int* outLength, bool singleByteStx)
{
    if (!frame || !out || !outLength)
        return -1;
    for (int p = 0; p + 1 < length; ++p) {
        if (frame[p] != kFrameMark || frame[p + 1] != kFrameMark)
            continue;
        // Only the first start counts; what it announces must have arrived.
        if (length - p < kNetFrameOverhead)
            return -1;
        const uint32_t bodyLength = BodyLength(frame + p);
        // The limit is tested first, so the sum cannot wrap on a huge announced length, and
        // CrcMatches runs only once its bytes are known to be there.
        if (bodyLength > static_cast<uint32_t>(kMaxNetBody) ||
            static_cast<uint32_t>(length - p) < bodyLength + kNetFrameOverhead || !CrcMatches(frame + p, bodyLength))
            return -1;

        const unsigned char rsctl = frame[p + 3];
        const unsigned char* body = frame + p + 8;
        // At most 1014 + 5 bytes follow, which fits out. The body goes in unescaped, as in the
        // output of SerialUnpackFrame.
        int o = 0;
        out[o++] = kFrameMark;
        if (!singleByteStx)
            out[o++] = kFrameMark;
        out[o++] = rsctl;
        for (uint32_t i = 0; i < bodyLength; ++i)
            out[o++] = body[i];
        out[o++] = FrameBcc(rsctl, body, static_cast<int>(bodyLength));
        out[o++] = kFrameMark;
        *outLength = o;
        return 0;
    }
    return -1;
}

size_t NetFrameReassembler::GoodFrameAt(size_t position) const
{
    const size_t available = pending_.size() - position;
    if (available < static_cast<size_t>(kNetFrameOverhead))
        return 0;
    const unsigned char* frame = pending_.data() + position;
    if (frame[0] != kFrameMark || frame[1] != kFrameMark)
        return 0;
    const uint32_t bodyLength = BodyLength(frame);
    if (bodyLength > static_cast<uint32_t>(kMaxNetBody) || available < bodyLength + kNetFrameOverhead ||
        !CrcMatches(frame, bodyLength))
        return 0;
    return bodyLength + kNetFrameOverhead;
}

bool NetFrameReassembler::NextFrame(size_t& position, size_t& frameLength) const
{
    const size_t n = pending_.size();
    size_t p = position;
    for (;;) {
        while (p + 1 < n && !(pending_[p] == kFrameMark && pending_[p + 1] == kFrameMark))
            ++p;
        if (p + 1 >= n) {
            // No start here; a last FF may be the first half of one.
            position = (p < n && pending_[p] == kFrameMark) ? p : n;
            return false;
        }
        if (n - p < 8) {  // the length field has not all arrived
            position = p;
            return false;
        }
        const uint32_t bodyLength = BodyLength(pending_.data() + p);
        if (bodyLength > static_cast<uint32_t>(kMaxNetBody)) {
            // A stray FF before a frame with RSCTL 0x18 puts 0x18 at the top of the length, far
            // over the limit; one step on, the real start lines up.
            ++p;  // no frame of ours is that long: resynchronise
            continue;
        }
        const size_t total = bodyLength + kNetFrameOverhead;
        if (n - p < total) {
            // Not all there yet, unless a whole good frame further on shows
            // that this start was noise; then that frame is next.
            for (size_t q = p + 1; q + 1 < n; ++q) {
                // If noise announces 500 body bytes and a good 12-byte frame follows it, that
                // frame is delivered now instead of after 510 bytes.
                const size_t later = GoodFrameAt(q);
                if (later) {
                    position = q;
                    frameLength = later;
                    return true;
                }
            }
            // The frame announced here has at most 1024 bytes and is incomplete, so no more than
            // 1023 bytes are carried over.
            position = p;
            return false;
        }
        if (CrcMatches(pending_.data() + p, bodyLength)) {
            position = p;
            frameLength = total;
            return true;
        }
        // Only one byte is passed over, since a real frame may begin inside the one that failed.
        ++p;
    }
}

}  // namespace rsulink
