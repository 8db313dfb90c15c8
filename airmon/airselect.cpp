#include "airselect.h"

#include <array>

#include "airmon/airpairs.h"
#include "airmon/bstvst.h"
#include "airmon/eventspecial.h"
#include "airmon/headertests.h"
#include "platform/bytehelpers.h"

namespace airmon {

namespace {

constexpr std::string_view kDownArrow = "↓";
constexpr std::string_view kUpArrow = "↑";

struct ByteText {
    bool found = false;    // a length and a byte text were both there
    long long length = 0;  // the line's length field
    std::string_view bytes;
};

// Walks the left part of the line: a mark, blanks, the length, a blank, the
// time and delta, blanks; the byte text starts at the next non-blank. A
// left part that was too wide for its padding has no blank before the
// first byte, so the walk then takes that byte with the time.
ByteText FindByteText(std::string_view line)
{
    ByteText result;
    int state = 0;
    bool lengthSeen = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const bool blank = line[i] == ' ';
        if (state == 0 && blank) {
            state = 1;
        } else if (state == 1 && !blank) {
            for (size_t j = i; j < line.size() && line[j] >= '0' && line[j] <= '9'; ++j) {
                lengthSeen = true;
                // Beyond the frame buffer any length is as bad as the next.
                if (result.length <= kAirFrameBufferBytes)
                    result.length = result.length * 10 + (line[j] - '0');
            }
            state = 2;
        } else if (state == 2 && blank) {
            state = 3;
        } else if (state == 3 && !blank) {
            state = 4;
        } else if (state == 4 && blank) {
            state = 5;
        } else if (state == 5 && !blank) {
            result.found = lengthSeen;
            result.bytes = line.substr(i);
            return result;
        }
    }
    return result;
}

std::string DecodeAirFrame(const FrameView& air)
{
    if (TestBstHeader(air) == 0) {
        BstRecord record;
        ParseBst(air, record);
        return DecodeBstText(record);
    }
    if (TestVstHeader(air) == 0) {
        VstRecord record;
        ParseVst(air, record);
        return DecodeVstText(record);
    }
    if (TestSpecialRqHeader(air) == 0) {
        SpecialRqRecord record;
        ParseSpecialRq(air, record);
        return DecodeSpecialRqText(record);
    }
    if (TestSpecialRsHeader(air) == 0) {
        SpecialRsRecord record;
        ParseSpecialRs(air, record);
        return DecodeSpecialRsText(record);
    }
    // A GetSecure or TransferChannel frame may have a second frame behind it.
    if (TestGetSecureRqHeader(air) == 0)
        return DecodeGetSecureRqAirFrame(air);
    if (TestGetSecureRsHeader(air) == 0)
        return DecodeGetSecureRsAirFrame(air);
    if (TestTransferChannelRqHeader(air, 0) == 0)
        return DecodeTransferChannelRqAirFrame(air);
    if (TestTransferChannelRsHeader(air, 0) == 0)
        return DecodeTransferChannelRsAirFrame(air);
    if (TestSetMmiRqHeader(air, 0) == 0) {
        SetMmiRqRecord record;
        ParseSetMmiRq(air, record, 0);
        return DecodeSetMmiRqText(record);
    }
    if (TestSetMmiRsHeader(air, 0) == 0) {
        SetMmiRsRecord record;
        ParseSetMmiRs(air, record, 0);
        return DecodeSetMmiRsText(record);
    }
    if (TestEventReportHeader(air) == 0) {
        EventReportRecord record;
        ParseEventReport(air, record);
        return DecodeEventReportText(record);
    }
    return {};
}

}  // namespace

std::string DecodeAirFrameLine(std::string_view line)
{
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return {};
    line.remove_prefix(start);
    if (!line.starts_with(kDownArrow) && !line.starts_with(kUpArrow))
        return {};

    const ByteText text = FindByteText(line);
    // Every pair the length asks for must be in the line: a line cut short
    // or a length past the frame buffer is not guessed at.
    if (!text.found || text.length < 1 || text.length > kAirFrameBufferBytes ||
        text.bytes.size() + 1 < 3 * static_cast<size_t>(text.length))
        return kMalformedAirLine;

    std::array<unsigned char, kAirFrameBufferBytes> frame{};
    const int length = static_cast<int>(text.length);
    for (int k = 0; k < length; ++k)
        HexPairToByte(&frame[k], text.bytes.data() + 3 * k);
    return DecodeAirFrame(FrameView(frame.data(), length));
}

}  // namespace airmon
