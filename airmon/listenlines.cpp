/*
 * Turns a captured listen frame into at most one coloured line of the air-frame list. The downlink
 * and uplink entry points share ShowAirFrame, which removes the escapes, splits the content by
 * position, classes the air frame through the header tests, hands it to the sampler and only then
 * formats the line. Channel and time of the last accepted frame stay in globals, since a line also
 * shows the time passed since the frame before it. Frames of unknown direction skip all this and
 * are listed as raw bytes.
 */
#include "listenlines.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "airmon/airsamples.h"
#include "airmon/headertests.h"
#include "platform/textcodec.h"

namespace airmon {

int g_nListenChannel = -1;
int g_nLastListenTime = 0;

namespace {

// Content positions of a listen frame of n bytes.
constexpr int kAirStart = 5;
// Bytes of the content that are not the air frame.
constexpr int kContentOverhead = 9;
// The left part of a line is padded to this display width.
constexpr size_t kLeftPartWidth = 30;

enum class Direction { Down, Up };

// Marks 00 and FF give 0 and 1 and every other value gives 2, so the result is a valid index into
// the three-entry mark tables.
int ChannelNumber(unsigned char mark)
{
    if (mark == 0x00)
        return 0;
    return mark == 0xFF ? 1 : 2;
}

// The first test that fits wins. BST is asked first because it looks only at the four leading FF
// bytes, while the other downlink tests look from byte 7 on and could fit such a frame too.
AirFrameKind FindKind(Direction direction, const FrameView& air)
{
    if (direction == Direction::Down) {
        if (TestBstHeader(air) == 0)
            return kAirBst;
        if (TestGetSecureRqHeader(air) == 0)
            return kAirGetSecureRq;
        if (TestTransferChannelRqHeader(air, 0) == 0)
            return kAirTransferChannelRq;
        if (TestSetMmiRqHeader(air, 0) == 0)
            return kAirSetMmiRq;
        if (TestEventReportHeader(air) == 0)
            return kAirEventReport;
        return kAirNone;
    }
    if (TestVstHeader(air) == 0)
        return kAirVst;
    if (TestGetSecureRsHeader(air) == 0)
        return kAirGetSecureRs;
    if (TestTransferChannelRsHeader(air, 0) == 0)
        return kAirTransferChannelRs;
    // With bit 3 of byte 8 clear this test looks no further, so a response byte of 0x10, which the
    // two tests above refuse, is classed as SetMMI.
    if (TestSetMmiRsHeader(air, 0) == 0)
        return kAirSetMmiRs;
    return kAirNone;
}

AirLineColour KindColour(AirFrameKind kind)
{
    switch (kind) {
    case kAirGetSecureRq:
    case kAirGetSecureRs:
        return AirLineColour::GetSecure;
    case kAirTransferChannelRq:
    case kAirTransferChannelRs:
        return AirLineColour::TransferChannel;
    case kAirSetMmiRq:
    case kAirSetMmiRs:
        return AirLineColour::SetMmi;
    case kAirEventReport:
        return AirLineColour::EventReport;
    default:
        return AirLineColour::BstVst;
    }
}

void AppendHex(std::string& text, unsigned char byte)
{
    // Two digits, a space and the closing zero fill the four bytes exactly: 0x0A gives "0a ".
    char pair[4];
    std::snprintf(pair, sizeof pair, "%2.2x ", byte);
    text += pair;
}

// At the limit the list goes to the listen log and starts again with its
// header, also when the frame at hand gets no line of its own.
void MakeRoom(AirFrameList& list)
{
    if (list.GetCount() < kAirListLimit)
        return;
    // Saving comes before the reset, which would lose the rows. With the two headers back in, 498
    // more lines fit before the next save.
    SaveListenLog(list);
    list.ResetContent();
    list.AddItem(kAirListHeader1, AirLineColour::Header);
    list.AddItem(kAirListHeader2, AirLineColour::Header);
}

void ShowAirFrame(Direction direction, const unsigned char* frame, int count, AirFrameList& list)
{
    // The limit also bounds the content: 252 bytes less the two FF leave at most 250, which the
    // buffer holds. A count below 1 is refused by UnescapeListenFrame.
    if (!frame || count > kListenFrameBytes)
        return;
    std::array<unsigned char, kListenFrameBytes> content{};
    int n = count;
    if (UnescapeListenFrame(frame, content.data(), static_cast<int>(content.size()), &n) != 0 ||
        n < kListenContentMin)
        return;

    const int channel = ChannelNumber(content[n - 2]);
    g_nListenChannel = channel;
    // For n = 14 the air frame is the 5 bytes at 5 to 9, followed by the check bytes at 10 and 11,
    // the channel mark at 12 and the last byte at 13.
    const int airLength = n - kContentOverhead;
    // The device's stamp is an unsigned count, so stamps from 0x80000000 on
    // stay positive.
    const uint32_t stamp = (uint32_t{content[1]} << 24) | (uint32_t{content[2]} << 16) |
                           (uint32_t{content[3]} << 8) | content[4];
    // The largest stamp gives 4294967, so the cast to int further down keeps the value.
    const uint32_t time = stamp / 1000;

    const unsigned char* air = content.data() + kAirStart;
    const AirFrameKind kind = FindKind(direction, FrameView(air, airLength));
    TakeAirFrameSamples(kind, air, airLength);

    // Must be taken before the global is overwritten. With 97 stored, a stamp of 100000 shows as
    // "100:3"; a stamp that went back shows a negative difference.
    const long long delta = static_cast<long long>(time) - g_nLastListenTime;
    g_nLastListenTime = static_cast<int>(time);

    static const char* const kDownMarks[3] = {"↓A ", "↓B ", "↓C "};
    static const char* const kUpMarks[3] = {"↑A", "↑B", "↑C"};
    char left[96];
    std::snprintf(left, sizeof left, direction == Direction::Down ? "%s   %d %u:%lld" : " %s   %d %u:%lld",
                  direction == Direction::Down ? kDownMarks[channel] : kUpMarks[channel], airLength,
                  static_cast<unsigned>(time), delta);
    std::string line = left;
    // The arrow takes several bytes in the string, so padding by the byte count would put the
    // columns out of step.
    const size_t width = platform::DisplayWidth(line);
    if (width < kLeftPartWidth)
        line.append(kLeftPartWidth - width, ' ');

    for (int i = 0; i < airLength; ++i)
        AppendHex(line, air[i]);
    line += " CRC ";
    AppendHex(line, content[n - 4]);
    AppendHex(line, content[n - 3]);
    char channelText[8];
    std::snprintf(channelText, sizeof channelText, "%2.2d ", channel);
    line += channelText;

    MakeRoom(list);
    // A frame of no known kind has still updated the channel and the time, so the next line's
    // difference counts from it.
    if (kind != kAirNone)
        list.AddItem(line, KindColour(kind));
}

}  // namespace

int UnescapeListenFrame(const unsigned char* received, unsigned char* target, int targetSize, int* length)
{
    if (!received || !target || !length || *length < 1 || received[0] != 0xFF)
        return 1;
    // The content lies between the opening byte and the last one.
    const int end = *length - 1;
    // Compares the length with escapes still in, the most the loop can write, so the loop needs no
    // bounds test of its own.
    if (end - 1 > targetSize)
        return 1;
    int written = 0;
    for (int i = 1; i < end; ++i) {
        unsigned char byte = received[i];
        // ORing in the second byte undoes both escapes: FE 01 gives FF and FE 00 gives FE. The
        // bound keeps the closing byte from being taken as the second half of an escape.
        if (byte == 0xFE && i + 1 < end)
            byte |= received[++i];
        target[written++] = byte;
    }
    *length = written;
    return 0;
}

void ShowDownlinkAirFrame(const unsigned char* frame, int count, AirFrameList& list)
{
    ShowAirFrame(Direction::Down, frame, count, list);
}

void ShowUplinkAirFrame(const unsigned char* frame, int count, AirFrameList& list)
{
    ShowAirFrame(Direction::Up, frame, count, list);
}

void ShowUnknownAirFrame(const unsigned char* frame, int count, AirFrameList& list)
{
    if (!frame || count < 0 || count > kListenFrameBytes)
        return;
    std::string line = "******   ";
    // The bytes are shown as received, escapes included, and the stored channel and time stay as
    // they were.
    for (int i = 0; i < count; ++i)
        AppendHex(line, frame[i]);
    line += '\n';
    MakeRoom(list);
    list.AddItem(line, AirLineColour::Other);
}

}  // namespace airmon
