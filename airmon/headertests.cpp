#include "headertests.h"

namespace airmon {

namespace {

constexpr int kMatch = 0;
constexpr int kNoMatch = 1;

// True when the bits from the most significant one down fit pattern, a text
// of '0' and '1' such as "00011"; checked bit by bit, stopping at the first
// that differs.
bool HighBitsAre(unsigned char value, const char* pattern)
{
    int bit = 7;
    for (const char* p = pattern; *p; ++p, --bit) {
        if (GetBit(value, bit) != (*p == '1'))
            return false;
    }
    return true;
}

int Result(bool matches) { return matches ? kMatch : kNoMatch; }

}  // namespace

int GetBit(unsigned char value, int bit)
{
    if (bit < 0 || bit > 7)
        return 0;
    return (value >> bit) & 1;
}

int TestBstHeader(const FrameView& frame)
{
    for (size_t i = 0; i < 4; ++i) {
        if (frame[i] != 0xFF)
            return kNoMatch;
    }
    return kMatch;
}

int TestVstHeader(const FrameView& frame)
{
    // A MAC control field E0 carries a status subfield before the segment
    // header, which moves the VST flag byte on by one.
    const size_t flagByte = frame[4] == 0xE0 ? 8 : 7;
    return Result(HighBitsAre(frame[flagByte], "1101"));
}

int TestSpecialRqHeader(const FrameView& frame)
{
    return Result(frame[7] == 0x04 && frame[8] == 0x01 && frame[9] == 0x02 && frame[10] == 0x08);
}

int TestSpecialRsHeader(const FrameView& frame)
{
    return Result(frame[10] == 0x1D && frame[11] == 0x8F && frame[12] == 0x7F && frame[13] == 0x7D);
}

int TestGetSecureRqHeader(const FrameView& frame)
{
    return Result(HighBitsAre(frame[7], "0000") && frame[9] == 0x00);
}

int TestGetSecureRsHeader(const FrameView& frame)
{
    return Result(HighBitsAre(frame[8], "00011") && frame[10] == 0x15);
}

int TestTransferChannelRqHeader(const FrameView& frame, int second)
{
    const size_t head = second ? 1 : 7;
    return Result(HighBitsAre(frame[head], "0000") && frame[head + 2] == 0x03);
}

int TestTransferChannelRsHeader(const FrameView& frame, int second)
{
    const size_t head = second ? 1 : 8;
    return Result(HighBitsAre(frame[head], "00011") && frame[head + 2] == 0x19);
}

int TestSetMmiRqHeader(const FrameView& frame, int second)
{
    const size_t head = second ? 1 : 7;
    return Result(HighBitsAre(frame[head], "0000") && frame[head + 2] == 0x04);
}

int TestSetMmiRsHeader(const FrameView& frame, int second)
{
    if (second)
        return Result(HighBitsAre(frame[1], "0001"));
    return Result(HighBitsAre(frame[8], "0001") && (GetBit(frame[8], 3) == 0 || frame[10] == 0x1B));
}

int TestEventReportHeader(const FrameView& frame)
{
    return Result(HighBitsAre(frame[7], "0110") && frame[9] == 0x00);
}

}  // namespace airmon
